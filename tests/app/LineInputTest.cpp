/*
 * Checks that input arriving in arbitrary pieces comes out as whole lines, with silence, refusal
 * and end told apart by status. Pipe leaves its write end with the test, which so decides when
 * bytes arrive and when input ends. While that end is open a drained pipe answers Timeout; once it
 * is closed, the held text comes first and then End.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "app/LineInput.h"

namespace {

using app::LineInput;
using Status = LineInput::Status;

// A pipe whose write end the test holds.
struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    CloseWrite();
    close(fds[0]);
  }
  void Write(const std::string& s) { ASSERT_EQ(write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  void CloseWrite() {
    if (fds[1] >= 0) close(fds[1]);
    // The destructor calls this again, so the closed descriptor is forgotten; a second close could
    // hit a number reused since.
    fds[1] = -1;
  }
};

// Reads until something other than a timeout comes.
Status NextReady(LineInput& in, std::string& line) {
  Status s;
  // Spins with a zero wait, so call it only when a line, a refusal or the end is due; on an open,
  // silent pipe it never returns.
  do s = in.Next(line, 0);
  while (s == Status::Timeout);
  return s;
}

TEST(LineInput, PipeLinesArriveWholeAndSilenceTimesOut) {
  Pipe p;
  app::FdLineInput in(p.fds[0]);
  std::string line;
  EXPECT_EQ(in.Next(line, 0), Status::Timeout);
  p.Write("wait ");
  EXPECT_EQ(in.Next(line, 0), Status::Timeout);  // half a line is not a line
  p.Write("2\r\nquit");
  EXPECT_EQ(NextReady(in, line), Status::Line);
  EXPECT_EQ(line, "wait 2");
  p.CloseWrite();
  EXPECT_EQ(NextReady(in, line), Status::Line);  // the last line needs no newline
  EXPECT_EQ(line, "quit");
  EXPECT_EQ(NextReady(in, line), Status::End);
}

TEST(LineInput, ALineOverTheLimitIsRefusedOnceAndTheNextOneIsRead) {
  const std::string longLine(LineInput::kMaxLineBytes + 1, 'x');
  const std::string atLimit(LineInput::kMaxLineBytes, 'y');
  // The first line is twice the limit plus 2 bytes and must give one refusal, not two; the second
  // is exactly at the limit and still accepted.
  const std::string text = longLine + longLine + "\n" + atLimit + "\nquit\n";

  std::istringstream stream(text);
  app::StreamLineInput fromStream(stream);
  Pipe p;
  app::FdLineInput fromPipe(p.fds[0]);
  std::string written;
  for (LineInput* in : {static_cast<LineInput*>(&fromStream), static_cast<LineInput*>(&fromPipe)}) {
    std::string line;
    if (in == &fromPipe) {
      // Fed in pieces, as a terminal paste comes.
      for (size_t at = 0; at < text.size(); at += 10000) {
        p.Write(text.substr(at, 10000));
        // Draining after each piece keeps the pipe from filling up, where a blocking write would
        // hang the test.
        for (Status s = in->Next(line, 0); s != Status::Timeout; s = in->Next(line, 0)) written += "|" + line;
      }
      p.CloseWrite();
      EXPECT_EQ(written, "||" + atLimit + "|quit");  // the refusal carries no text
      continue;
    }
    EXPECT_EQ(NextReady(*in, line), Status::TooLong);
    EXPECT_EQ(NextReady(*in, line), Status::Line);
    EXPECT_EQ(line, atLimit);
    EXPECT_EQ(NextReady(*in, line), Status::Line);
    EXPECT_EQ(line, "quit");
    EXPECT_EQ(NextReady(*in, line), Status::End);
  }
}

TEST(LineInput, AnEndlessLineIsRefusedWithoutHoldingIt) {
  Pipe p;
  app::FdLineInput in(p.fds[0]);
  const std::string chunk(8192, '\0');
  std::string line;
  int refusals = 0;
  for (int i = 0; i < 64; ++i) {  // half a megabyte without a newline
    p.Write(chunk);
    for (Status s = in.Next(line, 0); s != Status::Timeout; s = in.Next(line, 0)) refusals += s == Status::TooLong;
  }
  EXPECT_EQ(refusals, 1);
  // Ends the refused line, whose tail must give neither a second refusal nor an empty line before
  // "look".
  p.Write("\nlook\n");
  EXPECT_EQ(NextReady(in, line), Status::Line);
  EXPECT_EQ(line, "look");
}

}  // namespace
