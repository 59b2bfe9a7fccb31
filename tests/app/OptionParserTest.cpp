/*
 * Feeds argument lists to the parser in-process and checks the action, the values and the error
 * text it returns. A table covers the accepted and refused forms; a second test bounds the error's
 * length and checks the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/OptionParser.h"

namespace {

using app::LaunchOptions;
using app::OptionParser;
using Action = LaunchOptions::Action;

TEST(OptionParser, ReadsEveryOptionAndRefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    std::string script, dataDir, scene;
    std::string errorNames;  // a part of the error line
  };
  // Options are read to the end even after --help: a later --bogus still turns Help into Fail, and
  // an earlier --data-dir keeps its value. An empty value is refused in both spellings,
  // "--data-dir" with "" and "--data-dir=".
  const Case cases[] = {
      {{}, Action::Play, "", "", "", ""},
      {{"--script", "s.txt", "--data-dir", "d", "--scene", "Game2"}, Action::Play, "s.txt", "d", "Game2", ""},
      {{"--scene=Game2", "--data-dir=/tmp/a b"}, Action::Play, "", "/tmp/a b", "Game2", ""},
      {{"--script", "--data-dir"}, Action::Play, "--data-dir", "", "", ""},  // a value is taken as it stands
      {{"-h"}, Action::Help, "", "", "", ""},
      {{"--data-dir", "d", "--help"}, Action::Help, "", "d", "", ""},
      {{"--bogus"}, Action::Fail, "", "", "", "--bogus"},
      {{"--bogus=1"}, Action::Fail, "", "", "", "--bogus"},
      {{"-x"}, Action::Fail, "", "", "", "-x"},
      {{"extra"}, Action::Fail, "", "", "", "extra"},
      {{"--script"}, Action::Fail, "", "", "", "--script"},
      {{"--data-dir", ""}, Action::Fail, "", "", "", "--data-dir"},
      {{"--data-dir="}, Action::Fail, "", "", "", "--data-dir"},
      {{"--scene", "A", "--scene", "B"}, Action::Fail, "", "", "", "twice"},
      {{"--help", "--bogus"}, Action::Fail, "", "", "", "--bogus"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (auto a : c.args) shown += std::string(a) + " ";
    const LaunchOptions o = OptionParser::Parse(c.args);
    EXPECT_EQ(o.action, c.action) << shown;
    EXPECT_EQ(o.ExitCode(), c.action == Action::Fail ? 2 : 0) << shown;
    // A failed parse is checked by its error alone, which must name the culprit on one line; the
    // other fields are not compared.
    if (c.action == Action::Fail) {
      EXPECT_NE(o.error.find(c.errorNames), std::string::npos) << shown << ": " << o.error;
      EXPECT_EQ(o.error.find('\n'), std::string::npos) << o.error;
      continue;
    }
    EXPECT_EQ(o.script, c.script) << shown;
    EXPECT_EQ(o.dataDir, c.dataDir) << shown;
    EXPECT_EQ(o.scene, c.scene) << shown;
  }
}

TEST(OptionParser, AHugeUnknownOptionIsNamedShortAndTheUsageListsTheScenes) {
  // Kept in a variable because the parser takes string views, which need the text to outlive the
  // call.
  const std::string huge = "--" + std::string(100000, 'x');
  const LaunchOptions o = OptionParser::Parse({huge});
  EXPECT_EQ(o.action, Action::Fail);
  // The option is 100002 bytes long, so an error under 200 has to cut the name short.
  EXPECT_LT(o.error.size(), 200u);

  // Scene names are listed in the order given, parted by one space.
  const std::string usage = OptionParser::Usage({"Boot", "Game2"});
  for (const char* part : {"--script FILE", "--data-dir DIR", "--scene NAME", "-h, --help", "scenes: Boot Game2\n"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
}

}  // namespace
