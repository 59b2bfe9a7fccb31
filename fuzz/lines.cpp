// The front-end's line reader: bytes from a terminal, pipe or script file. The same bytes
// read from a stream and from a pipe (written in pieces, read while they arrive) must give
// the same lines and refusals of overlong lines, and a line never holds its newline.
//
// A zero byte followed by a count k stands for k KiB of 'x' (up to twice the length limit in
// all), so inputs reach the limit.

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FuzzTarget.h"
#include "app/LineInput.h"

namespace {

using app::LineInput;
using Read = std::vector<std::pair<LineInput::Status, std::string>>;

std::string Expand(const uint8_t* data, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      const size_t room = 2 * LineInput::kMaxLineBytes - std::min(out.size(), 2 * LineInput::kMaxLineBytes);
      out.append(std::min(size_t{data[++i]} * 1024, room), 'x');
    } else {
      out.push_back(static_cast<char>(data[i]));
    }
  }
  return out;
}

void Keep(Read& read, LineInput::Status status, std::string& line) {
  FUZZ_CHECK(line.find('\n') == std::string::npos && line.size() <= LineInput::kMaxLineBytes);
  if (status == LineInput::Status::TooLong) FUZZ_CHECK(line.empty());
  read.emplace_back(status, std::move(line));
}

Read FromStream(const std::string& bytes) {
  std::istringstream in(bytes);
  app::StreamLineInput input(in);
  Read read;
  std::string line;
  for (LineInput::Status s; (s = input.Next(line, 0)) != LineInput::Status::End;) {
    FUZZ_CHECK(s == LineInput::Status::Line || s == LineInput::Status::TooLong);
    Keep(read, s, line);
  }
  return read;
}

// Reads what the pipe holds now; a timeout with bytes still waiting is a partial line.
void Drain(app::FdLineInput& input, int fd, Read& read) {
  std::string line;
  while (true) {
    const LineInput::Status s = input.Next(line, 0);
    if (s == LineInput::Status::Timeout) {
      int waiting = 0;
      FUZZ_CHECK(ioctl(fd, FIONREAD, &waiting) == 0);
      if (waiting == 0) return;
      continue;
    }
    FUZZ_CHECK(s == LineInput::Status::Line || s == LineInput::Status::TooLong);
    Keep(read, s, line);
  }
}

Read FromPipe(const std::string& bytes, size_t piece) {
  int fds[2];
  FUZZ_CHECK(pipe(fds) == 0);
  app::FdLineInput input(fds[0]);
  Read read;
  for (size_t at = 0; at < bytes.size(); at += piece) {
    const size_t n = std::min(piece, bytes.size() - at);
    FUZZ_CHECK(write(fds[1], bytes.data() + at, n) == static_cast<ssize_t>(n));
    Drain(input, fds[0], read);
  }
  close(fds[1]);
  std::string line;
  for (LineInput::Status s; (s = input.Next(line, 0)) != LineInput::Status::End;) {
    FUZZ_CHECK(s == LineInput::Status::Line || s == LineInput::Status::TooLong);
    Keep(read, s, line);
  }
  close(fds[0]);
  return read;
}

int FuzzLines(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte sets how the pipe is fed: 1 to 16 bytes or KiB a write, at most 256 writes.
  const std::string bytes = Expand(data + 1, size - 1);
  const size_t piece =
      std::max((data[0] % 16 + 1) * (data[0] >= 128 ? size_t{1024} : size_t{1}), bytes.size() / 256 + 1);
  const Read stream = FromStream(bytes);
  FUZZ_CHECK(FromPipe(bytes, piece) == stream);
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(lines, FuzzLines)
