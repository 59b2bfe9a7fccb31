/*
 * Runs typed lines through CommandParser::Parse and raw bytes through Printable, comparing the
 * results with tables. One table covers accepted lines field by field, another the lines that must
 * come back as Invalid with an error text. The last test ties the two functions together: what
 * Parse quotes back in an error must already be escaped.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/CommandParser.h"

using app::Command;
using app::CommandParser;

namespace {

struct Case {
  const char* line;
  Command::Kind kind;
  // The defaults are what a Command holds when its line gives no such field, so short rows also
  // check that nothing else was set. With seconds, -1 tells a bare "wait" from "wait 0".
  int number = 0;
  const char* text = "";  // path or value
  double seconds = -1;
};

TEST(CommandParserTest, ReadsEveryCommand) {
  using K = Command::Kind;
  const Case cases[] = {
      {"", K::Look},
      {"   \t", K::Look},
      {"# a comment", K::None},
      {"3", K::Tap, 3},
      {"  12  ", K::Tap, 12},
      {"tap Canvas/Main/btnOk", K::TapPath, 0, "Canvas/Main/btnOk"},
      {"TAP  Canvas/Main/btn Ok ", K::TapPath, 0, "Canvas/Main/btn Ok"},
      {"set 2 50", K::Set, 2, "50"},
      {"set 4 Li Xiaoyao", K::Set, 4, "Li Xiaoyao"},
      {"set 4 \"  padded \"", K::Set, 4, "  padded "},
      {"set 4 \"\"", K::Set, 4, ""},
      {"set 4", K::Set, 4, ""},
      {"wait", K::Wait},
      {"wait 2.5", K::Wait, 0, "", 2.5},
      {"wait 0", K::Wait, 0, "", 0},
      {"help", K::Help},
      {"probe save", K::Probe, 0, "save"},
      {"PROBE Stats", K::Probe, 0, "stats"},
      {"quit", K::Quit},
      {"Exit", K::Quit},
  };
  for (const Case& c : cases) {
    Command got = CommandParser::Parse(c.line);
    EXPECT_EQ(got.kind, c.kind) << c.line;
    EXPECT_EQ(got.number, c.number) << c.line;
    // Only a TapPath carries its text in path; the other kinds are compared by value.
    EXPECT_EQ(got.kind == K::TapPath ? got.path : got.value, c.text) << c.line;
    EXPECT_EQ(got.seconds, c.seconds) << c.line;
  }
}

TEST(CommandParserTest, BadLinesSayWhatIsWrongOnOneLine) {
  for (const char* line : {"fly away", "0", "-1", "3x", "3 4", "99999999", "tap", "set", "set x 1", "set 0 1",
                           "wait -1", "wait soon", "wait nan", "wait inf", "wait 1e9", "wait 2 3"}) {
    Command got = CommandParser::Parse(line);
    EXPECT_EQ(got.kind, Command::Kind::Invalid) << line;
    EXPECT_FALSE(got.error.empty()) << line;
    EXPECT_EQ(got.error.find('\n'), std::string::npos) << line;
  }
  EXPECT_NE(CommandParser::Parse("fly away").error.find("fly"), std::string::npos);
}

// Escaping goes byte by byte: c2 9b is valid UTF-8 but encodes a control character, so both bytes
// are escaped, while c2 a0, just past that range, stays.
TEST(CommandParserTest, PrintableEscapesWhatWouldDriveATerminal) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"tab\tstays", "tab\tstays"},
      {"\x1b[2J", "\\x1b[2J"},
      {"bell\x07 del\x7f nl\n cr\r", "bell\\x07 del\\x7f nl\\x0a cr\\x0d"},
      {"华山派", "华山派"},
      {"c1 \xc2\x9b csi", "c1 \\xc2\\x9b csi"},
      {"nbsp \xc2\xa0", "nbsp \xc2\xa0"},
      {"lone \x9b and cut \xe5\x8d", "lone \\x9b and cut \\xe5\\x8d"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CommandParser::Printable(in), out) << in;
  EXPECT_EQ(CommandParser::Parse("\x1b[31mred").error, "unknown command: \\x1b[31mred (type help)");
  // A bad argument must not leak its raw bytes either, just like an unknown command word.
  EXPECT_EQ(CommandParser::Parse("wait \x1b").error.find('\x1b'), std::string::npos);
}

}  // namespace
