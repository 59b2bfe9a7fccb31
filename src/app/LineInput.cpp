/*
 * Turns raw bytes into command lines, from a stream or from a file descriptor. The stream reader
 * takes bytes one at a time until a newline; the descriptor reader gathers chunks in buffer_,
 * which outlives a call, and TakeLine cuts lines from its front. A last line without a newline
 * still counts as a line, and the call after it reports End.
 */
#include "app/LineInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <istream>

namespace app {

namespace {

void DropCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

LineInput::Status StreamLineInput::Next(std::string& line, int /*timeoutMs*/) {
  line.clear();
  bool any = false;
  bool tooLong = false;
  std::streambuf* buf = in_.rdbuf();
  while (true) {
    const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      // Reading through the buffer bypasses the stream's own state, so the end has to be marked by
      // hand.
      in_.setstate(std::ios::eofbit);
      if (tooLong) return Status::TooLong;
      if (!any) return Status::End;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (tooLong) continue;
    if (line.size() >= kMaxLineBytes) {
      tooLong = true;
      line.clear();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  if (tooLong) {
    line.clear();
    return Status::TooLong;
  }
  DropCarriageReturn(line);
  return Status::Line;
}

bool FdLineInput::TakeLine(std::string& line, Status& status) {
  if (skipping_) {
    const size_t nl = buffer_.find('\n');
    if (nl == std::string::npos) {
      buffer_.clear();
      return false;
    }
    buffer_.erase(0, nl + 1);
    skipping_ = false;
  }
  const size_t nl = buffer_.find('\n');
  if (nl == std::string::npos) {
    // Exactly kMaxLineBytes without a newline is still allowed, as the next byte may be the
    // newline; one byte more is refused.
    if (buffer_.size() <= kMaxLineBytes) return false;
    buffer_.clear();
    skipping_ = true;
    status = Status::TooLong;
    return true;
  }
  if (nl > kMaxLineBytes) {
    buffer_.erase(0, nl + 1);
    status = Status::TooLong;
    return true;
  }
  line.assign(buffer_, 0, nl);
  buffer_.erase(0, nl + 1);
  DropCarriageReturn(line);
  status = Status::Line;
  return true;
}

LineInput::Status FdLineInput::Next(std::string& line, int timeoutMs) {
  line.clear();
  Status status = Status::Line;
  // One read can bring several lines. Those left in buffer_ must be served before polling, because
  // poll knows nothing of bytes already read.
  if (TakeLine(line, status)) return status;
  if (ended_) {
    if (buffer_.empty() || skipping_) return Status::End;
    // The last line had no newline.
    line = std::move(buffer_);
    buffer_.clear();
    DropCarriageReturn(line);
    return Status::Line;
  }
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
  if (ready < 0) return errno == EINTR ? Status::Interrupted : Status::End;
  if (ready == 0) return Status::Timeout;
  char chunk[16 * 1024];
  const ssize_t n = read(fd_, chunk, sizeof chunk);
  if (n < 0) {
    if (errno == EINTR) return Status::Interrupted;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Status::Timeout;
    ended_ = true;
  } else if (n == 0) {
    ended_ = true;
  } else {
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  if (TakeLine(line, status)) return status;
  // Goes one level deep at most: with ended_ set, the second call returns before it reaches poll.
  if (ended_) return Next(line, 0);
  // Part of a line: the caller asks again.
  return Status::Timeout;
}

}  // namespace app
