/*
 * Runs the layer check on the real source tree, then on a small tree whose breaches are known
 * beforehand. The first test reads the three rules files, passes the rules to Check and wants no
 * breach. The fixture writes its tree into a temporary folder and fills the rules in memory, so
 * the second test needs only to compare the report with a table. The last test writes short good
 * and bad rules files into that same folder and feeds them to the three readers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "LayerCheck.h"

namespace layers {
namespace {

namespace fs = std::filesystem;

// The environment variable wins over the folder fixed at build time, so one binary can check
// another tree. A variable that is set but empty still wins, and the paths then start at the
// working directory.
fs::path SourceRoot() {
  const char* root = std::getenv("SECT_SOURCE");
  return root != nullptr ? fs::path(root) : fs::path(SECT_SOURCE_DIR);
}

// Gives a failing test the whole list at once, one breach a line; an empty report gives an empty
// text.
std::string Listing(const Report& report) {
  std::string text;
  for (const Breach& b : report.breaches) text += b.ToString() + "\n";
  return text;
}

TEST(LayersTest, EveryIncludeUnderSrcKeepsTheLayers) {
  // ReadRules has to come first: it returns a new Rules, and the two readers below only add to it.
  Rules rules = ReadRules(SourceRoot() / "tests/layers/screens.txt");
  ReadCoreIncludes(SourceRoot() / "tests/layers/core-includes.txt", rules);
  ReadUpwardArrows(SourceRoot() / "tests/layers/upward-arrows.txt", rules);
  const Report report = Check(SourceRoot(), rules);
  EXPECT_TRUE(report.breaches.empty()) << Listing(report);
  // The pairs of folders still calling upward stay few: a new one is a seam to build, not a line to add.
  EXPECT_LE(rules.upwardArrows.size(), 10u);

  // The scan must see the screens it guards against, or an empty report proves nothing.
  for (const char* screen : {"BagPanel", "TaskLayout", "CityMapPanel", "BtlUIHandle", "PointsExchangePanel"}) {
    // EXPECT rather than ASSERT, so one run names every screen of the list that is missing.
    EXPECT_TRUE(report.screenClasses.count(screen)) << screen << " was not found as a screen";
  }
}

// A small tree with one breach of each kind and the includes that are allowed.
class LayerCheckTreeTest : public ::testing::Test {
 protected:
  // The wanted table of the next test names lines of these files by number, so a line added to or
  // removed from a text here moves its entries.
  void SetUp() override {
    // Its own folder: CTest runs the cases of this binary side by side.
    std::string pattern = (fs::temp_directory_path() / "layer-check-XXXXXX").string();
    // mkdtemp replaces the X's inside the string it is given, hence the writable buffer; root is
    // set only once the folder exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    Write("src/engine/Object.h", "#pragma once\n#include <vector>\n#include \"engine/Ref.h\"\n");
    Write("src/engine/Ref.h", "#pragma once\n");
    Write("src/engine/Tween.cpp", "#include \"engine/Ref.h\"\n\n#include \"core/Utils.h\"\n");
    Write("src/core/Utils.h", "#pragma once\n");
    Write("src/core/PanelBase.h", "#pragma once\nclass PanelBase : public engine::Behaviour {};\n");
    Write("src/core/ChoiceDlg.h", "#pragma once\nclass ChoiceDlg : public PanelBase {};\n");
    Write("src/core/CtlBase.h", "#pragma once\nclass CtlBase {};\n");
    Write("src/core/Hub.cpp",
          "#include \"core/Utils.h\"\n#include \"protocol/Keys.h\"\n#include \"data/Chest.h\"\n#include "
          "\"world/CityMgr.h\"\n");
    // The base class stands on the line after the class name, and the nested enum has a colon too,
    // which must not be read as deriving from a class.
    Write("src/panels/BagPanel.h",
          "#pragma once\n#include \"core/PanelBase.h\"\nclass BagPanel final\n    : public PanelBase {\n  enum "
          "class Tab : int { A };\n};\n");
    // This header includes nothing, so the chain from ShopPanel through BagPanel to PanelBase can
    // be followed only by the class names.
    Write("src/panels/ShopPanel.h", "#pragma once\nclass ShopPanel : public BagPanel {};\n");
    Write("src/data/Chest.cpp",
          "// Chest\n#include \"data/Chest.h\"\n#include \"panels/ShopPanel.h\"\n// #include \"panels/BagPanel.h\"\n"
          "/*\n#include \"panels/BagPanel.h\"\n*/\n#include \"core/ChoiceDlg.h\"\n#include \"core/Utils.h\"\n");
    Write("src/data/Chest.h", "#pragma once\nclass Chest {};\n");
    Write("src/world/MapPanel.h", "#pragma once\nclass MapPanel : public PanelBase {};\n");
    // No breach: the file has to be taken as belonging to a screen, and world to panels is a
    // listed pair.
    Write("src/world/MapPanelNodes.cpp", "#include \"world/MapPanel.h\"\n#include \"panels/BagPanel.h\"\n");
    // The include names no folder, so the check must find it beside the including file before it
    // can tell that it is a screen.
    Write("src/world/CityMgr.cpp", "#include \"world/CityMgr.h\"\n\n#include \"MapPanel.h\"\n");
    Write("src/world/CityMgr.h", "#pragma once\nclass CityMgr {};\n");
    Write("src/battle/BtlCtl.h", "#pragma once\nclass BtlCtl : public CtlBase {};\n");
    // BtlCtl derives from CtlBase, which makes it a controller, so it may include a screen where a
    // record may not.
    Write("src/battle/BtlCtl.cpp", "#include \"battle/BtlCtl.h\"\n#include \"panels/BagPanel.h\"\n");
    Write("src/online/Session.h", "#pragma once\n");
    Write("src/protocol/Keys.h", "#pragma once\n#include \"core/Utils.h\"\n#include \"engine/Ref.h\"\n");
    Write("src/server/Peer.cpp",
          "#include \"server/Peer.h\"\n#include \"protocol/Keys.h\"\n#include \"online/Session.h\"\n#include "
          "<httplib.h>\n");
    rules.screens = {"PanelBase"};
    rules.services = {"ChoiceDlg"};
    rules.controllers = {"CtlBase"};
    // The second entry names a file the tree does not have. Such an entry must be reported, or the
    // list would keep exceptions that nothing uses.
    rules.coreIncludes = {{{"src/core/Hub.cpp", "world/CityMgr.h"}, "listed"},
                          {{"src/core/Gone.cpp", "data/Chest.h"}, "listed, no longer made"}};
    // data -> panels is left unlisted; data -> online is listed but no longer made.
    rules.upwardArrows = {{{"core", "data"}, "listed"},
                          {{"core", "world"}, "listed"},
                          {{"world", "panels"}, "listed"},
                          {{"battle", "panels"}, "listed"},
                          {{"data", "online"}, "listed, no longer made"}};
  }
  void TearDown() override { fs::remove_all(root); }

  // Makes the parent folders and overwrites a file of the same name, which lets the loops below
  // reuse one name for each bad text. The stream is a temporary, closed at the end of its
  // statement, so a reader called next sees the whole text.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }

  fs::path root;
  Rules rules;
};

TEST_F(LayerCheckTreeTest, NamesFileAndLineOfEachBreachAndNothingElse) {
  const Report report = Check(root, rules);
  struct Want {
    std::string where;
    std::string names;
  };
  const Want wants[] = {
      {"src/core/Gone.cpp:0", "no longer includes"},               // a stale exception
      {"src/core/Hub.cpp:3", "data/Chest.h"},                      // core includes no subsystem unlisted
      {"src/data/Chest.cpp:3", "panels/ShopPanel.h (ShopPanel)"},  // derived twice over
      {"src/data/Chest.cpp:3", "higher folder src/panels/"},       // an upward pair not listed
      {"src/engine/Tween.cpp:3", "core/Utils.h"},
      {"src/protocol/Keys.h:2", "core/Utils.h"},                   // the protocol stands on the engine alone
      {"src/server/Peer.cpp:3", "online/Session.h"},               // the server shares the protocol only
      {"src/world/CityMgr.cpp:3", "world/MapPanel.h (MapPanel)"},  // written relative to its folder
      {"tests/layers/upward-arrows.txt:0", "data -> online"},      // a stale pair
  };
  // Stops on a different count, since the loop indexes the breaches by the length of the table.
  ASSERT_EQ(report.breaches.size(), std::size(wants)) << Listing(report);
  for (size_t i = 0; i < std::size(wants); ++i) {
    const std::string text = report.breaches[i].ToString();
    EXPECT_EQ(text.rfind(wants[i].where + ": ", 0), 0u) << text;
    EXPECT_NE(text.find(wants[i].names), std::string::npos) << text;
  }
  EXPECT_EQ(report.screenClasses.at("BagPanel"), "panels/BagPanel.h");  // declared over two lines
  EXPECT_FALSE(report.screenClasses.count("Tab"));
}

TEST_F(LayerCheckTreeTest, RulesFileRejectsUnknownWords) {
  // A comment may fill a line or follow the words; the name must come back without it or the
  // spaces before it.
  Write("rules.txt", "# comment\nscreen PanelBase  # trailing\nservice ChoiceDlg\n");
  const Rules read = ReadRules(root / "rules.txt");
  EXPECT_EQ(read.screens, std::set<std::string>{"PanelBase"});
  EXPECT_EQ(read.services, std::set<std::string>{"ChoiceDlg"});
  Write("bad.txt", "screan PanelBase\n");
  EXPECT_THROW(ReadRules(root / "bad.txt"), std::runtime_error);
  EXPECT_THROW(ReadRules(root / "missing.txt"), std::runtime_error);

  Write("core.txt", "# comment\nsrc/core/Hub.cpp world/CityMgr.h  # the hub names a city\n");
  Rules withCore;
  ReadCoreIncludes(root / "core.txt", withCore);
  // The reason is kept without its '#' and the spaces around it.
  EXPECT_EQ(withCore.coreIncludes.at({"src/core/Hub.cpp", "world/CityMgr.h"}), "the hub names a city");
  // In turn: no reason, a reason of spaces only, one word, and three words.
  for (const char* bad : {"src/core/Hub.cpp world/CityMgr.h\n", "src/core/Hub.cpp world/CityMgr.h #  \n",
                          "src/core/Hub.cpp  # no header\n", "a b c  # three words\n"}) {
    Write("core-bad.txt", bad);
    EXPECT_THROW(ReadCoreIncludes(root / "core-bad.txt", withCore), std::runtime_error) << bad;
  }

  Write("up.txt", "# comment\ndata skills  # units own their skills\n");
  Rules withUp;
  ReadUpwardArrows(root / "up.txt", withUp);
  EXPECT_EQ(withUp.upwardArrows.at({"data", "skills"}), "units own their skills");
  // A pair must go strictly upward between two folders that have a layer, so the downward pair,
  // the folder without a layer and the folder paired with itself throw as well as the badly formed
  // lines.
  for (const char* bad : {"data skills\n", "skills data  # downward\n", "data engine  # no layer\n",
                          "data data  # itself\n", "data skills extra  # three words\n"}) {
    Write("up-bad.txt", bad);
    EXPECT_THROW(ReadUpwardArrows(root / "up-bad.txt", withUp), std::runtime_error) << bad;
  }
}

}  // namespace
}  // namespace layers
