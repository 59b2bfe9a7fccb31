#pragma once

// Where the front-end's command lines come from: a stream (tests) or a file descriptor
// (the terminal, a pipe or a script file), read with a time limit so that the game can run
// while the player types. A line longer than kMaxLineBytes is refused once and its rest
// skipped up to the next newline, so a pasted file or /dev/zero cannot fill the memory.
//
//   app::FdLineInput in(STDIN_FILENO);
//   std::string line;
//   switch (in.Next(line, 16)) { case app::LineInput::Status::Line: ...; }

#include <iosfwd>
#include <string>

namespace app {

class LineInput {
 public:
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  enum class Status {
    Line,         // `line` holds one line, without its newline (and carriage return)
    TooLong,      // a line passed kMaxLineBytes; it is skipped
    Timeout,      // nothing whole arrived in time
    Interrupted,  // a signal came while waiting
    End,          // no more input
  };

  virtual ~LineInput() = default;
  // Waits at most timeoutMs (negative: as long as it takes) for the next line.
  virtual Status Next(std::string& line, int timeoutMs) = 0;
};

// Lines of a stream that is always ready (a string or a file); never times out.
class StreamLineInput : public LineInput {
 public:
  explicit StreamLineInput(std::istream& in) : in_(in) {}
  Status Next(std::string& line, int timeoutMs) override;

 private:
  std::istream& in_;
};

// Lines of a file descriptor, polled. The descriptor is not closed here.
class FdLineInput : public LineInput {
 public:
  explicit FdLineInput(int fd) : fd_(fd) {}
  Status Next(std::string& line, int timeoutMs) override;

 private:
  // Takes a whole line (or the refusal of a long one) out of the buffer.
  bool TakeLine(std::string& line, Status& status);

  int fd_;
  std::string buffer_;
  bool skipping_ = false;  // inside a refused line, until its newline
  bool ended_ = false;
};

}  // namespace app
