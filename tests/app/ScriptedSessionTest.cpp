#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/SceneBoot.h"
#include "core/CoreKeys.h"
#include "core/RunState.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefs.h"
#include "online/ServerSession.h"
#include "online/WebReportBase.h"
#include "online/WebTextProbe.h"
#include "protocol/GameProtocol.h"
#include "server/ServerConfig.h"
#include "server/ServerStore.h"
#include "story/TaskDefs.h"
#include "support/GameReset.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"
#include "world/HeroRecord.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace fs = std::filesystem;

namespace {

// Whole sessions played through the built front-end from the command files of
// tests/app/sessions/: NAME.txt is what the player types (after the login), NAME.screens the
// screens it must reach. A block of NAME.screens is headed by a command line ("> 12"); it
// matches the first screen after the previous block's that follows that command and holds
// the block's lines in order (a line starting with "~" is a part of a line, such as a
// control's label whatever its number; one starting with "!" must not be on that screen). A crash,
// a hang, an error line NAME.screens does not list or a screen without a control to go on fails
// the session.

// One screen as printed: the command before it ("" for the first) and what it shows.
struct Screen {
  std::string command;
  std::vector<std::string> lines;
  std::string Text() const {
    std::string text = command.empty() ? "" : "> " + command + "\n";
    for (const std::string& l : lines) text += l + "\n";
    return text;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Screen> ScreensOf(const std::string& out) {
  std::vector<Screen> screens(1);
  for (const std::string& line : Lines(out)) {
    if (line.rfind("> ", 0) == 0) {
      screens.push_back({line.substr(2), {}});
    } else if (!line.empty()) {
      screens.back().lines.push_back(line);
    }
  }
  return screens;
}

// The last screen that shows something (quit and comments print none).
std::string LastScreen(const std::vector<Screen>& screens) {
  for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    if (!it->lines.empty()) return it->Text();
  return "(none)";
}

bool Shows(const Screen& s, const std::string& text) {
  for (const std::string& l : s.lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// Empty when the screen holds the block's lines; else the first line it misses.
std::string Missing(const Screen& s, const std::vector<std::string>& block) {
  size_t at = 0;
  for (const std::string& want : block) {
    if (want.rfind("!", 0) == 0) {
      if (Shows(s, want.substr(1))) return want;
      continue;
    }
    const bool part = want.rfind("~", 0) == 0;
    const std::string text = part ? want.substr(1) : want;
    while (at < s.lines.size() && (part ? s.lines[at].find(text) == std::string::npos : s.lines[at] != text)) ++at;
    if (at == s.lines.size()) return want;
    ++at;
  }
  return "";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stored value of key in a data folder's settings, byte for byte; empty when none.
std::string StoredValue(const std::string& dataDir, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2((fs::path(dataDir) / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(q, 0);
        if (bytes != nullptr)
          value.assign(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
      }
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return value;
}

// The level of the arena champion session's player and champion.
constexpr int kChampionLevel = 20;

// On the shared reset: the save's cipher is read in this process too.
class ScriptedSessionTest : public game::test::ResetTest {
 protected:
  static constexpr int kRunLimitMillis = 60000;

  void SetUp() override {
    if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
    if (app::SceneBoot::RegisterScenes() == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
    const char* source = std::getenv("SECT_SOURCE");
    if (source == nullptr) GTEST_SKIP() << "SECT_SOURCE not set";
    sessions_ = fs::path(source) / "tests/app/sessions";
    ASSERT_FALSE(folder_.Path().empty());
  }

  // Plays NAME.txt in the data folder data (kept between runs of one test) and checks its
  // screens against NAME.screens; returns the screens printed.
  std::vector<Screen> Play(const std::string& name, const std::string& data) { return Play(name, data, server_); }
  // The same from the login screen: the session's own commands log in (or do not).
  std::vector<Screen> PlayFromLogin(const std::string& name, const std::string& data) {
    return Play(name, data, server_, false);
  }
  std::vector<Screen> Play(const std::string& name, const std::string& data, testsupport::ReferenceServer& server,
                           bool login = true) {
    const std::string commands = ReadFile(sessions_ / (name + ".txt"));
    EXPECT_FALSE(commands.empty()) << name << ".txt is missing";
    const std::string script = folder_.Path() + "/" + name + ".txt";
    std::ofstream(script) << (login ? testsupport::kLoginScript : "") << commands;
    const std::string dataDir = DataDir(data);
    server.PointDataDir(dataDir);
    testsupport::SectProcess sect({"--data-dir", dataDir, "--script", script}, false, testsupport::SectErrors::Dropped);
    const int code = sect.WaitWithin(kRunLimitMillis);
    const std::vector<Screen> screens = ScreensOf(sect.output);
    // SESSION_DUMP=DIR keeps each session's whole output as DIR/NAME.out (writing sessions).
    if (const char* dump = std::getenv("SESSION_DUMP"))
      std::ofstream(std::string(dump) + "/" + name + ".out") << sect.output;
    const std::string last = LastScreen(screens);
    if (code == testsupport::SectProcess::kTimedOut) {
      ADD_FAILURE() << name << " hung (no end within " << kRunLimitMillis / 1000 << " s); last screen:\n" << last;
      return screens;
    }
    EXPECT_EQ(code, 0) << name << " ended with " << code << "; last screen:\n" << last;
    CheckEveryScreen(name, screens);
    CheckExpected(name, screens);
    return screens;
  }

  std::string DataDir(const std::string& data) const { return folder_.Path() + "/" + data; }

  // The stored save of a data folder, as the store holds it.
  std::string StoredSave(const std::string& data) const {
    return StoredValue(DataDir(data), game::SaveFile::SaveKeyOf(server::ServerConfig{}.serverId));
  }

  // The plain save table a data folder holds, without the entries every save renews (its
  // count and digest).
  nlohmann::json SavedTable(const std::string& data) const {
    const std::string stored = StoredSave(data);
    if (stored.empty()) return nullptr;
    const std::optional<std::string> plain = game::SaveFile::GetInstanceSave().LoadSaveText(stored);
    if (!plain) return nullptr;
    nlohmann::json table = nlohmann::json::parse(*plain, nullptr, false);
    if (table.is_object()) {
      table.erase(std::string(game::SaveFile::kCounterKey));
      table.erase(std::string(game::SaveFile::kDigestKey));
    }
    return table;
  }

  // The same commands twice, each from an empty data folder: the same screens and the same
  // stored save text.
  void Replay(const std::string& name) {
    const std::vector<Screen> first = Play(name, "first");
    testsupport::ReferenceServer again;
    const std::vector<Screen> second = Play(name, "second", again);
    const size_t n = std::min(first.size(), second.size());
    for (size_t i = 0; i < n; ++i) {
      if (first[i].Text() == second[i].Text()) continue;
      ADD_FAILURE() << name << ": the replay parts at screen " << i << " (> " << first[i].command << ")\nfirst:\n"
                    << first[i].Text() << "replay:\n"
                    << second[i].Text();
      return;
    }
    EXPECT_EQ(first.size(), second.size()) << name << ": the replay prints another number of screens";
    const std::string save = StoredSave("first");
    EXPECT_NE(save, "") << name << " stored no save";
    EXPECT_EQ(save, StoredSave("second")) << name << ": the replay stores another save text";
  }

 private:
  // A refusal the session means to show (a tap on a covered control) is an error line that
  // NAME.screens lists as it stands; any other error line fails the session.
  void CheckEveryScreen(const std::string& name, const std::vector<Screen>& screens) const {
    std::set<std::string> refusals;
    for (const std::string& l : Lines(ReadFile(sessions_ / (name + ".screens"))))
      if (l.rfind("error:", 0) == 0) refusals.insert(l);
    for (size_t i = 0; i < screens.size(); ++i) {
      const Screen& s = screens[i];
      bool refusedOnly = !s.lines.empty();
      for (const std::string& l : s.lines) {
        const bool refusal = refusals.count(l) > 0;
        refusedOnly = refusedOnly && refusal;
        if (!refusal) {
          EXPECT_NE(l.rfind("error:", 0), 0u) << name << ", screen " << i << ":\n" << s.Text();
        }
      }
      // A refused tap draws no screen: the one before it stands.
      if (refusedOnly) continue;
      bool control = false;
      for (const std::string& l : s.lines)
        if (l.rfind("  [", 0) == 0 && l.size() > 3 && l[3] >= '0' && l[3] <= '9') control = true;
      // Only the commands that draw a screen: quit draws none, help lists the commands, and a
      // probe prints its own line (a battle's kind, which no screen names).
      if (s.command == "quit" || s.command == "help" || s.command.rfind("probe ", 0) == 0 || s.lines.empty()) continue;
      EXPECT_TRUE(control) << name << ": no control to go on at screen " << i << ":\n" << s.Text();
    }
  }

  void CheckExpected(const std::string& name, const std::vector<Screen>& screens) {
    const std::vector<std::string> lines = Lines(ReadFile(sessions_ / (name + ".screens")));
    ASSERT_FALSE(lines.empty()) << name << ".screens is missing";
    size_t from = 0;
    for (size_t i = 0; i < lines.size();) {
      if (lines[i].empty() || lines[i].rfind("#", 0) == 0) {
        ++i;
        continue;
      }
      ASSERT_EQ(lines[i].rfind("> ", 0), 0u) << name << ".screens: a block begins with \"> COMMAND\": " << lines[i];
      const std::string command = lines[i].substr(2);
      std::vector<std::string> block;
      for (++i; i < lines.size() && lines[i].rfind("> ", 0) != 0; ++i)
        if (!lines[i].empty() && lines[i].rfind("#", 0) != 0) block.push_back(lines[i]);
      size_t nearest = screens.size();
      std::string missing;
      size_t at = from;
      for (; at < screens.size(); ++at) {
        if (screens[at].command != command) continue;
        const std::string miss = Missing(screens[at], block);
        if (miss.empty()) break;
        if (nearest == screens.size()) {
          nearest = at;
          missing = miss;
        }
      }
      if (at == screens.size()) {
        ADD_FAILURE() << name << ": no screen after \"> " << command << "\" (from screen " << from << ") shows \""
                      << missing << "\"; the first such screen:\n"
                      << (nearest < screens.size() ? screens[nearest].Text() : "(none)") << "last screen:\n"
                      << LastScreen(screens);
        return;
      }
      from = at + 1;
    }
  }

  fs::path sessions_;

 protected:
  testsupport::ReferenceServer server_;

 private:
  testsupport::TempFolder folder_{"sect-session"};
};

// Map, a city two or more cities away, its fare, the journey's days, the arrival's event and
// its lines one per tap; twice from an empty folder.
TEST_F(ScriptedSessionTest, AJourneyOpensTheCitysEventAfterItsDays) { Replay("1-journey"); }

// The event of the city the journey reaches (the story's scene at 洛阳) starts a battle, the
// automatic mode fights it to the end, and the event goes on with the hero hurt; twice from
// an empty folder.
TEST_F(ScriptedSessionTest, ACityBattlePlaysItselfToTheEndAndTheEventGoesOn) { Replay("2-battle"); }

// The same battle given up: the hero surrenders through the battle's own button, is asked
// first, and the battle is lost; twice from an empty folder.
TEST_F(ScriptedSessionTest, ACityBattleGivenUpIsLost) { Replay("7-battle-lost"); }

// A session left with quit, then a second one in the same data folder: the same day, city,
// resources, bag and followers on screen, and the same save but for its count and digest.
TEST_F(ScriptedSessionTest, ASecondSessionGoesOnWhereTheFirstLeftOff) {
  Play("5-restart-a", "data");
  const nlohmann::json left = SavedTable("data");
  ASSERT_TRUE(left.is_object()) << "the first session stored no readable save";
  // The hero and its bag (the herb woman's gifts among its items) are in it.
  ASSERT_TRUE(left.contains("hero")) << left.dump();
  Play("5-restart-b", "data");
  const nlohmann::json found = SavedTable("data");
  ASSERT_TRUE(found.is_object()) << "the second session stored no readable save";
  for (const auto& [key, value] : left.items()) {
    EXPECT_EQ(found.value(key, nlohmann::json()), value) << "the save's " << key << " changed";
  }
  EXPECT_EQ(found.size(), left.size());
}

// ---- Sessions that start some way into a game ----

// The stored save of a data folder, read and written as the game does (its settings store
// installed for the while, the reference server's id as the game's).
class StoredSaveAccess {
 public:
  explicit StoredSaveAccess(const std::string& dataDir) : serverId_(game::ServerSession::serverId) {
    engine::Prefs::Install(std::make_unique<engine::SqlitePrefs>((fs::path(dataDir) / "settings.db").string()));
    game::ServerSession::serverId = server::ServerConfig{}.serverId;
  }
  ~StoredSaveAccess() {
    game::SaveFile::ResetInstance();
    game::ServerSession::serverId = serverId_;
    engine::Prefs::Install(nullptr);
  }
  StoredSaveAccess(const StoredSaveAccess&) = delete;
  StoredSaveAccess& operator=(const StoredSaveAccess&) = delete;

  // The save's table; empty when there is none.
  nlohmann::ordered_json Table() const {
    const std::optional<std::string> plain = game::SaveFile::GetInstanceSave().LoadSaveText("");
    return plain ? nlohmann::ordered_json::parse(*plain) : nlohmann::ordered_json();
  }
  // Signed as a save of no account, which the login keeps as this account's.
  void Write(const nlohmann::ordered_json& table) { game::SaveFile::GetInstanceSave().WriteSignedSave(table); }

 private:
  std::string serverId_;
};

// The clock moves one step per day of a journey and an attack comes after hundreds of steps,
// more than a session's food and silver can walk; points to exchange come as slowly. These
// sessions play the opening, quit, and go on from its save moved on by the given values.
void MoveSaveOn(const std::string& dataDir, const nlohmann::ordered_json& values) {
  StoredSaveAccess save(dataDir);
  nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object()) << "no save in " << dataDir;
  for (const auto& [key, value] : values.items()) table[key] = value;
  save.Write(table);
}

// The opening's save on the 17th day, 星宿派 marching on the sect three steps away; in a
// battle its message line counts the attack down, the battle covers the main screen (no
// button of it, nor the map under it, takes a tap, so no journey starts), and once the
// battle has played itself to its end the map takes the player on.
TEST_F(ScriptedSessionTest, ABattleCoversTheMainScreenUntilItEnds) {
  Play("3-opening", "wave");
  MoveSaveOn(DataDir("wave"), {{"day", 200}, {"waveSect", "星宿派"}, {"waveTime", 3}});
  Play("3-wave", "wave");
}

// The opening's save with 扬州 threatened: its menu on the map offers the rescue, the journey
// leads into the battle against the invaders, whose opening story plays before the fight.
TEST_F(ScriptedSessionTest, AThreatenedCityOffersItsRescueOnTheMap) {
  Play("3-opening", "rescue");
  MoveSaveOn(DataDir("rescue"), {{"cities", R"({"1":{"act":0,"siege":1}})"}});
  Play("7-rescue", "rescue");
  // The save the game leaves: the city is no longer threatened.
  StoredSaveAccess save(DataDir("rescue"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  const nlohmann::json cities = nlohmann::json::parse(table.value("cities", std::string("{}")));
  EXPECT_EQ(cities.value("1", nlohmann::json::object()).value("siege", 0), 0) << cities.dump();
}

// From the opening's harbour, 华山派's menu on the map offers the siege of its home; the
// battle opens with its story and its sect's members defend it.
TEST_F(ScriptedSessionTest, ASectsHomeOffersItsSiegeOnTheMap) {
  Play("3-opening", "siege");
  Play("7-siege", "siege");
}

// The opening's save with 苏州 held by 星宿派: its menu offers the stronghold battle.
TEST_F(ScriptedSessionTest, ACityHeldByAnotherSectOffersItsStrongholdBattle) {
  Play("3-opening", "stronghold");
  MoveSaveOn(DataDir("stronghold"), {{"cities", R"({"3":{"act":0,"owner":"星宿派"}})"}});
  Play("7-stronghold", "stronghold");
  StoredSaveAccess save(DataDir("stronghold"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  // Every guard of the stronghold fell: the city keeps its guard count of none.
  const nlohmann::json cities = nlohmann::json::parse(table.value("cities", std::string("{}")));
  EXPECT_EQ(cities.value("3", nlohmann::json::object()).value("guard", -1), 0) << cities.dump();
}

// Sets fields of the hero's record in a data folder's save.
void MoveHeroOn(const std::string& dataDir, const nlohmann::ordered_json& values) {
  StoredSaveAccess save(dataDir);
  nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object()) << "no save in " << dataDir;
  nlohmann::ordered_json hero = nlohmann::ordered_json::parse(table.value("hero", std::string("{}")));
  for (const auto& [key, value] : values.items()) hero[key] = value;
  table["hero"] = hero.dump();
  save.Write(table);
}

// From the opening's harbour, 华山派's menu on the map offers the infiltration of its home
// beside its siege; inside, the guards find the hero and the sect's master beats him.
TEST_F(ScriptedSessionTest, ASectsHomeOffersItsInfiltrationOnTheMap) {
  Play("3-opening", "qianru");
  MoveHeroOn(DataDir("qianru"), {{"atk", 3000}, {"def", 3000}, {"hpd", 3000}});
  Play("11-infiltration", "qianru");
}

// The infiltration of the last test walked through: the hero slips from post to post to the
// home's far exit, where the way goes on inside; entered, the home's people stand at their
// posts and nobody fights.
TEST_F(ScriptedSessionTest, AnInfiltrationLeadsOnIntoTheHome) {
  Play("3-opening", "jinru");
  MoveHeroOn(DataDir("jinru"), {{"atk", 3000}, {"def", 3000}, {"hpd", 30000}});
  Play("12-way-in", "jinru");
}

// The opening's save with the hero of 华山派: inside another sect's home the battle screen
// offers the way back to the hero's own; taken, the battle ends and the hero is at home on
// the map, where the home's city opens at once without a journey.
TEST_F(ScriptedSessionTest, ABattleIsGivenUpForTheHerosHome) {
  Play("3-opening", "home-way");
  MoveHeroOn(DataDir("home-way"), {{"mp", "华山派"}, {"hpd", 30000}});
  Play("12-go-home", "home-way");
}

// The opening's save with the hero of 华山派 and 星宿派 marching on it: the home's menu offers
// the defence, the attackers are beaten off, and the save keeps no wave.
TEST_F(ScriptedSessionTest, TheHomeOffersItsDefenceAndAWonDefenceEndsTheWave) {
  Play("3-opening", "fangshou");
  MoveSaveOn(DataDir("fangshou"), {{"waveSect", "星宿派"}, {"waveTime", 200}});
  MoveHeroOn(DataDir("fangshou"), {{"mp", "华山派"}});
  Play("11-defence", "fangshou");
  StoredSaveAccess save(DataDir("fangshou"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_TRUE(table.value("waveSect", nlohmann::json("missing")).is_null()) << table.dump();
  EXPECT_EQ(table.value("waveTime", -1), 0);
  EXPECT_FALSE(table.contains("defWaveSect"));
}

// The defence at home of the last test with herbs to pay: the home's leader and members
// stand on the battle map; a member near the way in gives two lessons, and the leader's
// menu offers the home's duties and its exam.
TEST_F(ScriptedSessionTest, TheHomesPersonsStandOnItsBattleMapAndTeach) {
  Play("3-opening", "home");
  MoveSaveOn(DataDir("home"), {{"waveSect", "星宿派"}, {"waveTime", 200}, {"resYc", 10000}});
  MoveHeroOn(DataDir("home"), {{"mp", "华山派"}});
  Play("11-home-persons", "home");
}

// From the opening's harbour, 华山派's menu offers a visit of its home: its leader and
// members stand on the battle map, and a member takes the hero's challenge to a duel.
TEST_F(ScriptedSessionTest, AVisitedHomesMemberDuelsTheHero) {
  Play("3-opening", "duel");
  MoveHeroOn(DataDir("duel"), {{"atk", 3000}, {"def", 3000}, {"hpd", 3000}});
  Play("12-duel", "duel");
}

// The opening's save with a record of 白月蓉 in the hero's list of people met (the save is
// where such records come from): at 华山派's home her bond is offered and made, the first
// one of the hero, which fills his sachets to sixty.
TEST_F(ScriptedSessionTest, AVisitedHomesMemberBondsWithTheHero) {
  Play("3-opening", "bond");
  MoveSaveOn(DataDir("bond"), {{"entries", R"(["hs03|1|1"])"}});
  Play("12-bond", "bond");
  StoredSaveAccess save(DataDir("bond"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("entries", std::string()), R"(["hs03|2|1"])");
  EXPECT_EQ(table.value("flagY", -1), 1);
}

// From the opening's harbour, a visit of 霸刀门's home: the member who takes the hero's
// challenge fights with his sect's treasure, shown on his information screen.
TEST_F(ScriptedSessionTest, ASectsMemberFieldedInADuelCarriesHisSectsTreasure) {
  Play("3-opening", "treasure");
  MoveHeroOn(DataDir("treasure"), {{"atk", 3000}, {"def", 3000}, {"hpd", 3000}});
  Play("12-sect-treasure", "treasure");
}

// The opening's save with the hero of 华山派: at home, 进入门派 offers the sect's duties, and
// its timed trial is a battle of a fixed number of rounds that the hero waits out.
TEST_F(ScriptedSessionTest, TheHomesTimedTrialIsWaitedOutForItsRounds) {
  Play("3-opening", "timed");
  MoveHeroOn(DataDir("timed"), {{"mp", "华山派"}, {"atk", 3000}, {"def", 3000}, {"hpd", 3000}});
  Play("14-timed-trial", "timed");
}

// The opening's save with the hero of 华山派 back from a main-line task, its report home
// held, the chain at its call to the sect's head: at home the leader gives that call, and
// her exam, taken on the battle map, raises the hero's rank.
TEST_F(ScriptedSessionTest, TheLeaderAtHomeGivesTheExamAndItRaisesTheRank) {
  Play("3-opening", "exam");
  MoveSaveOn(DataDir("exam"), {{"taskQueue", 6}, {"tasks", R"([{"key":"0"}])"}});
  MoveHeroOn(DataDir("exam"), {{"mp", "华山派"}, {"atk", 3000}, {"def", 3000}, {"hpd", 3000}});
  Play("12-exam", "exam");
  // The chain moved past the exam to the task the leader gave after it, which the save holds.
  StoredSaveAccess save(DataDir("exam"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("taskQueue", -1), 8);
  EXPECT_NE(table.value("tasks", std::string()).find(R"("key":"19")"), std::string::npos) << table.dump();
}

// The opening's save with the hero of 星宿派, stronger than 华山派's members and a friend of
// one of them: at 华山派's home he wins her over to his sect and quits; started again, at
// his own home, where she now stands among its members, he sends her away again, and
// another member gives him a task.
TEST_F(ScriptedSessionTest, AHomesMemberJoinsTheHerosSectAndIsSentAway) {
  Play("3-opening", "recruit");
  MoveSaveOn(DataDir("recruit"), {{"unitValues", R"({"hs03":"30000"})"}});
  MoveHeroOn(DataDir("recruit"), {{"mp", "星宿派"}, {"rk", 3}, {"atk", 3000}, {"def", 3000}, {"hpd", 3000}});
  // The sect records of the save: the sect list's position of 华山派 and 星宿派 to its record.
  auto sects = [this] {
    StoredSaveAccess save(DataDir("recruit"));
    const nlohmann::ordered_json table = save.Table();
    EXPECT_TRUE(table.is_object());
    return table.is_object() ? nlohmann::ordered_json::parse(table.value("sects", std::string("{}")))
                             : nlohmann::ordered_json::object();
  };
  const std::string home = std::to_string(game::SectMgr::GetSectIndex("星宿派"));
  Play("12-recruit", "recruit");
  EXPECT_NE(sects().value(home, std::string()).find("hs03"), std::string::npos) << sects().dump();
  Play("12-recruit-b", "recruit");
  EXPECT_EQ(sects().value(home, std::string()).find("hs03"), std::string::npos) << sects().dump();
  StoredSaveAccess save(DataDir("recruit"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  // The task the member of his home gave, with the herbs it asks for.
  EXPECT_NE(table.value("tasks", std::string()).find(R"("keys":{"当归":5})"), std::string::npos) << table.dump();
}

// The opening's save with the hero at level 30 (the arena's level): 苏州's arena offers the
// tournament of every sect, where the hero beats four before he falls, and the crowd, where
// every fighter starts on the hero's side and the count of the beaten grows.
TEST_F(ScriptedSessionTest, TheMarketArenaOffersItsTournament) {
  Play("3-opening", "biwu");
  MoveHeroOn(DataDir("biwu"), {{"exp", 30 * game::UnitData::expPerLevel}, {"atk", 3000}, {"hpd", 3000}});
  Play("11-biwu", "biwu");
}

TEST_F(ScriptedSessionTest, TheMarketArenaOffersItsCrowd) {
  Play("3-opening", "weibu");
  MoveHeroOn(DataDir("weibu"), {{"exp", 30 * game::UnitData::expPerLevel}, {"atk", 3000}, {"hpd", 3000}});
  Play("11-weibu", "weibu");
}

// The opening's save with 300 points to exchange; at the market city of 苏州 two jars of
// 女儿红 are bought, then 5000 silver are exchanged for 100 points; the screens show the silver,
// the goods, the points and the stock change, and the save the game leaves holds them.
TEST_F(ScriptedSessionTest, AShopSellsAndAnExchangeTradesAndTheSaveKeepsBoth) {
  Play("3-opening", "shop");
  MoveSaveOn(DataDir("shop"), {{"coins", 300}});
  Play("4-shop", "shop");
  StoredSaveAccess save(DataDir("shop"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("coins", -1), 200);
  EXPECT_EQ(table.value("resYl", -1), 1800 - 2 * 300 + 5000);
  EXPECT_EQ(nlohmann::json::parse(table.value("exStock", std::string("{}"))).value("银两", -1), 4);
  const nlohmann::json hero = nlohmann::json::parse(table.value("hero", std::string("{}")));
  // The two jars beside the two meals of the town's thanks.
  EXPECT_EQ(hero.value("bag2", std::string()), R"(["8_2","18_2"])");
}

// The opening's save with 300 event points; the exchange desk's tab opens the event points'
// desk, where 200 of them buy 10000 silver; the save the game leaves holds the points, the
// silver and the stock.
TEST_F(ScriptedSessionTest, TheEventPointsDeskOpensFromTheExchangeAndTrades) {
  Play("3-opening", "desk2");
  MoveSaveOn(DataDir("desk2"), {{"exCoins", 300}});
  Play("8-exchange-two", "desk2");
  StoredSaveAccess save(DataDir("desk2"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("exCoins", -1), 100);
  EXPECT_EQ(table.value("resYl", -1), 1800 + 10000);
  EXPECT_EQ(nlohmann::json::parse(table.value("exStock", std::string("{}"))).value("银两", -1), 2);
}

// From the opening's harbour to 杭州, a kind-D city, where an encounter of its own is offered
// and fought or fled, and the travelling merchant opens his shop.
TEST_F(ScriptedSessionTest, AKindDCityOffersItsOwnEncountersAndTheMerchant) {
  Play("3-opening", "kindd");
  Play("9-kind-d", "kindd");
}

// From the opening's harbour: the map's shops open with the stock of their type and level
// and close back to the map; the hidden weapons' shop sells a knife, which the save keeps.
TEST_F(ScriptedSessionTest, TheMapsShopsOpenWithTheirStockAndSell) {
  Play("3-opening", "mapshop");
  Play("11-map-shop", "mapshop");
  StoredSaveAccess save(DataDir("mapshop"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("resYl", -1), 1800 - 98);
}

// A first login makes the account: its event arrives at the report endpoint from the second
// sender with its two repeats; the next session's login from the third with the account's
// level and grade. None names the player.
// With the probe asked for in the settings, the second session's scene carries it: its load
// arrives at the server's probe page and the answer shows at the top of the screen.
TEST_F(ScriptedSessionTest, TheLoginsEventsArriveAtTheReportEndpoint) {
  Play("3-opening", "reports");
  {
    StoredSaveAccess store(DataDir("reports"));
    engine::Prefs::Get().SetInt(std::string(game::WebTextProbe::kEnableKey), 1);
  }
  const std::vector<Screen> screens = Play("11-map-shop", "reports");
  bool answerShown = false;
  for (const Screen& s : screens) answerShown = answerShown || Shows(s, std::string(protocol::kProbeAnswer));
  EXPECT_TRUE(answerShown);
  const auto reports = server_.Reports();
  size_t probeLoads = 0;
  for (const auto& r : reports) probeLoads += r.path.starts_with(protocol::kProbeBase) ? 1 : 0;
  EXPECT_EQ(probeLoads, 1u);
  auto pathOf = [](std::string_view text) {
    return std::string(protocol::kReportBase) +
           game::Utils::Md5HexUtf8(std::string(game::WebReportBase::kDefaultPrefix) + std::string(text));
  };
  auto header = [](const server::GameServer::Report& r, std::string_view name) -> std::string {
    for (const auto& [n, v] : r.headers)
      if (n == name) return v;
    return "(none)";
  };
  std::vector<const server::GameServer::Report*> registers, logins;
  for (const auto& r : reports) {
    if (r.path == pathOf(game::ServerSession::kRegisterEventText)) registers.push_back(&r);
    if (r.path == pathOf(game::ServerSession::kLoginEventText)) logins.push_back(&r);
  }
  ASSERT_EQ(registers.size(), 3u);
  EXPECT_EQ(header(*registers[0], game::WebReportBase::kH4Name), "(none)");
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(header(*registers[i], game::WebReportBase::kH4Name), game::WebReportBase::kRepeatValue);
    EXPECT_EQ(header(*registers[i], game::WebReportBase::kH5Name), game::WebReportBase::kRepeatValue);
  }
  ASSERT_EQ(logins.size(), 1u);
  // The level as the Android side gets it too: the server's level of a new account and one.
  EXPECT_EQ(header(*logins[0], game::WebReportBase::kH4Name), "2");
  EXPECT_EQ(logins[0]->body, game::WebReportBase::BuildBody());
}

// The opening's save with 5000 silver and a ginseng: the exchange desk's pill recipes craft
// 培元丹 from it; the save keeps the silver paid and the pill in place of the herb.
TEST_F(ScriptedSessionTest, APillIsCraftedFromItsRecipe) {
  Play("3-opening", "craft");
  {
    StoredSaveAccess save(DataDir("craft"));
    nlohmann::ordered_json table = save.Table();
    ASSERT_TRUE(table.is_object());
    table["resYl"] = 5000;
    nlohmann::ordered_json hero = nlohmann::ordered_json::parse(table.value("hero", std::string("{}")));
    hero["bag2"] = R"(["47_1"])";
    table["hero"] = hero.dump();
    save.Write(table);
  }
  Play("12-craft", "craft");
  StoredSaveAccess save(DataDir("craft"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("resYl", -1), 3000);
  const nlohmann::json hero = nlohmann::json::parse(table.value("hero", std::string("{}")));
  EXPECT_EQ(hero.value("bag2", std::string()), "[]") << hero.dump();
}

// The opening's save with 10000 silver: a sword from the map's weapon shop comes with its
// affixes, and in a battle the bag's equipment info shows them and forges it once.
TEST_F(ScriptedSessionTest, ABoughtSwordHasItsAffixesAndIsForgedOnce) {
  Play("3-opening", "forge");
  MoveSaveOn(DataDir("forge"), {{"resYl", 10000}});
  Play("12-forge", "forge");
}

// The opening's save with zhenqi: in the first battle the hero's information opens the
// meridian screen, where the first meridian is raised for zhenqi and the whole table shown.
TEST_F(ScriptedSessionTest, AMeridianIsRaisedFromTheHerosInformation) {
  Play("3-opening", "meridians");
  MoveSaveOn(DataDir("meridians"), {{"numA", "5000"}});
  Play("12-meridians", "meridians");
}

// A value of the second mode's run record, written to a data folder's settings store.
void StoreRunValue(const std::string& dataDir, std::string_view key, int value) {
  StoredSaveAccess store(dataDir);
  engine::Prefs::Get().SetInt(std::string(key), value);
}

int StoredRunValue(const std::string& dataDir, std::string_view key) {
  StoredSaveAccess store(dataDir);
  return engine::Prefs::Get().GetInt(std::string(key), -1);
}

// The opening's save: at the tower of 通天塔 the keeper offers a free lesson in the trial
// tower; the guided battle's opening line and hints show, the wooden men fall, the hero
// leaves by the exit unhurt, and the keeper asks for an entry again.
TEST_F(ScriptedSessionTest, TheTowerKeeperOffersTheGuidedLessonOfTheTrialTower) {
  Play("3-opening", "gate");
  Play("12-gate-trial", "gate");
}

// The opening's save with 100 gems: at the tower of 通天塔 an entry is paid and the first
// stage lost, which shuts the trial; then with the hero at the top level an entry is paid
// again, the first stage won and the second shown.
TEST_F(ScriptedSessionTest, ATrialStageIsLostThenWonAndTheNextStageFollows) {
  Play("3-opening", "trial");
  StoreRunValue(DataDir("trial"), game::RunState::kBaoShiKey, 100);
  Play("6-trial-lost", "trial");
  EXPECT_EQ(StoredRunValue(DataDir("trial"), game::RunState::kBaoShiKey), 80);
  {
    StoredSaveAccess save(DataDir("trial"));
    nlohmann::ordered_json table = save.Table();
    ASSERT_TRUE(table.is_object());
    nlohmann::ordered_json hero = nlohmann::ordered_json::parse(table.value("hero", std::string("{}")));
    hero["exp"] = (game::UnitData::kLevelMax - 1) * game::UnitData::expPerLevel;
    for (const char* stat : {"atk", "def", "spd", "hpd"}) hero[stat] = 3000;
    hero["hpp"] = 100;
    table["hero"] = hero.dump();
    save.Write(table);
  }
  Play("6-trial-won", "trial");
  EXPECT_EQ(StoredRunValue(DataDir("trial"), game::RunState::kBaoShiKey), 40);
}

// The opening's save with the day's first entry price in gems and the hero at the top
// level: an entry is paid, the five stages are won one after another, and at the top the
// trial rises a level, which the run record keeps as the best too.
TEST_F(ScriptedSessionTest, TheTowerTrialIsClimbedThroughEveryStageToItsNextLevel) {
  Play("3-opening", "trial-end");
  StoreRunValue(DataDir("trial-end"), game::RunState::kBaoShiKey, 20);
  MoveSaveOn(DataDir("trial-end"), {{"resYc", 50000}});
  MoveHeroOn(DataDir("trial-end"), {{"exp", (game::UnitData::kLevelMax - 1) * game::UnitData::expPerLevel},
                                    {"atk", 30000},
                                    {"def", 30000},
                                    {"spd", 30000},
                                    {"hpd", 30000},
                                    {"hpp", 100}});
  Play("6-trial-end", "trial-end");
  EXPECT_EQ(StoredRunValue(DataDir("trial-end"), game::RunState::kBaoShiKey), 0);
  StoredSaveAccess store(DataDir("trial-end"));
  EXPECT_EQ(engine::Prefs::Get().GetString(std::string(game::RunState::kTTTLevelKey), ""), "2");
  EXPECT_EQ(game::RunState::GetInstanceRun().GetBestTTTLevel(), "2");
}

// The opening's save: two floors of the floor challenge entered from the 活动 screen, each
// left and counted, each floor's buff offer accepted; the save keeps the two floors.
TEST_F(ScriptedSessionTest, TwoFloorsOfTheFloorChallengeAreLeftAndCountedWithTheirBuffs) {
  Play("3-opening", "floors");
  Play("7-floors", "floors");
  StoredSaveAccess save(DataDir("floors"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("numB", std::string()), "2");
}

// The opening's save: in the 洛阳 battle the place's resources lie on the map; the hero
// walks onto a shown one and takes it into the bag, and the place's stock keeps one less.
TEST_F(ScriptedSessionTest, AResourceOnACitysBattleMapIsTakenIntoTheBag) {
  Play("3-opening", "resources");
  MoveSaveOn(DataDir("resources"), {{"cities", R"({"3":{"act":0,"owner":"星宿派"}})"}});
  Play("14-city-resources", "resources");
  StoredSaveAccess save(DataDir("resources"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  const nlohmann::json cities = nlohmann::json::parse(table.value("cities", std::string("{}")));
  EXPECT_EQ(cities.value("3", nlohmann::json::object()).value("res", -1), 14) << cities.dump();
}

// The opening's save: a floor of the floor challenge deals its own resources; the hero
// takes one and it works at once.
TEST_F(ScriptedSessionTest, AFloorsResourceIsTakenAndWorksAtOnce) {
  Play("3-opening", "floor-resource");
  Play("14-floor-resource", "floor-resource");
}

// The opening's save on an arena that hands out the first account's save copy; the local
// save's silver is moved on, then the copy is downloaded from the save list and loaded.
TEST_F(ScriptedSessionTest, ASaveCopyIsDownloadedFromTheArenaAndTheGameStartsWithIt) {
  // The copy the arena hands out: the opening's save with 4321 silver and a higher count,
  // kept as a second user's copy; the device keeps its own save.
  testsupport::ReferenceServer arena([](server::ServerConfig& config) { config.downloadUser = "100002"; });
  Play("3-opening", "download", arena);
  {
    StoredSaveAccess save(DataDir("download"));
    const std::string own =
        engine::Prefs::Get().GetString(game::SaveFile::SaveKeyOf(server::ServerConfig{}.serverId), "");
    nlohmann::ordered_json table = save.Table();
    ASSERT_TRUE(table.is_object());
    table["resYl"] = 4321;
    const int count = table.value(std::string(game::SaveFile::kCounterKey), 0) + 5;
    table[std::string(game::SaveFile::kCounterKey)] = count;
    save.Write(table);
    const std::string copy =
        engine::Prefs::Get().GetString(game::SaveFile::SaveKeyOf(server::ServerConfig{}.serverId), "");
    engine::Prefs::Get().SetString(game::SaveFile::SaveKeyOf(server::ServerConfig{}.serverId), own);
    server::ServerStore store(arena.Dir() / "server.db");
    const std::string uid = store.Register(999, server::ServerConfig{}.serverId, "copy", 1);
    ASSERT_EQ(uid, "100002");
    ASSERT_TRUE(store.StoreCopy(uid, count, copy));
  }
  Play("8-download", "download", arena);
  StoredSaveAccess save(DataDir("download"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("resYl", -1), 4321);
}

// The opening's save, then 扬州's sect feud: in the street the town's people stand about; the
// old boatman asks the hero to look for his old friend, and the search is taken.
TEST_F(ScriptedSessionTest, ATownsPersonGivesTheSearchForAnOldFriend) {
  Play("3-opening", "townsfolk");
  Play("12-townsfolk", "townsfolk");
  StoredSaveAccess save(DataDir("townsfolk"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  // The search is held, for the person paired with the boatman.
  const std::string tasks = table.value("tasks", std::string());
  EXPECT_NE(tasks.find("寻访故人"), std::string::npos) << tasks;
  EXPECT_NE(tasks.find("np06"), std::string::npos) << tasks;
}

// The opening's save, then 扬州's sect feud: the waiter in the street has a letter for a sect,
// which the hero takes.
TEST_F(ScriptedSessionTest, ATownsPersonGivesALetterForASect) {
  Play("3-opening", "envoy");
  Play("12-envoy", "envoy");
  StoredSaveAccess save(DataDir("envoy"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  // The letter is a task of the list, saved with it.
  const std::string tasks = table.value("tasks", std::string());
  EXPECT_NE(tasks.find(R"("key":"7")"), std::string::npos) << tasks;
}

// The opening's save, then 扬州's sect feud helped on one side: both sects' disciples enter
// with their health and their names, and the automatic mode fights it out between them.
TEST_F(ScriptedSessionTest, AFeudHelpedOnOneSideIsFoughtOutBetweenBothSects) {
  Play("3-opening", "feud");
  Play("9-feud", "feud");
}

// The opening's save: the second mode entered from the login screen, each of its screens
// opened, and back; the main save is what it was, and the run record keeps its team.
TEST_F(ScriptedSessionTest, TheSecondModeIsEnteredItsScreensOpenedAndLeftWithBothSavesKept) {
  Play("3-opening", "second");
  const nlohmann::json before = SavedTable("second");
  ASSERT_TRUE(before.is_object());
  PlayFromLogin("9-second-mode", "second");
  const nlohmann::json after = SavedTable("second");
  ASSERT_TRUE(after.is_object());
  for (const auto& [key, value] : before.items()) {
    if (key == "clock") continue;  // the login's catch-up moves the record's clock
    EXPECT_EQ(after.value(key, nlohmann::json()), value) << "the main save's " << key << " changed";
  }
  StoredSaveAccess store(DataDir("second"));
  EXPECT_NE(engine::Prefs::Get().GetString(std::string(game::RunState::kTeamKey), ""), "");
}

// The opening's save: a battle of the second mode against three of the opponent pool, the
// deployed leader fighting it; the run keeps its leader's HP afterwards.
TEST_F(ScriptedSessionTest, TheSecondModeFightsABattleWithItsDeployedMembers) {
  Play("3-opening", "second-battle");
  PlayFromLogin("9-second-mode-battle", "second-battle");
}

// The opening's save: the second mode's map looked at and closed by a tap, then a single
// fight, the leader alone, of its own kind.
TEST_F(ScriptedSessionTest, TheSecondModesSingleFightIsTheLeaderAloneInABattleOfItsOwnKind) {
  Play("3-opening", "single-fight");
  PlayFromLogin("14-single-fight", "single-fight");
}

// The second mode's run begun, given points, steps bought on its stats screen and the game
// quit with that screen open; started again, the screen shows the steps and the points left,
// and the store holds the leader with them.
TEST_F(ScriptedSessionTest, TheSecondModesStatStepsSurviveAQuitAndAStartAgain) {
  PlayFromLogin("13-second-mode-restart-a", "second-restart");
  const std::string leaderKey = game::RunState::UnitKey(game::CoreKeys::kRunLeaderId);
  std::string leaderBefore;
  {
    StoredSaveAccess store(DataDir("second-restart"));
    engine::Prefs& prefs = engine::Prefs::Get();
    leaderBefore = prefs.GetString(leaderKey, "");
    ASSERT_NE(leaderBefore, "") << "the run's leader was not stored";
    nlohmann::ordered_json team =
        nlohmann::ordered_json::parse(prefs.GetString(std::string(game::RunState::kTeamKey), "{}"));
    ASSERT_TRUE(team.is_object()) << team.dump();
    team["sxd"] = "100";
    prefs.SetString(std::string(game::RunState::kTeamKey), team.dump());
  }
  PlayFromLogin("13-second-mode-restart-b", "second-restart");
  PlayFromLogin("13-second-mode-restart-c", "second-restart");
  StoredSaveAccess store(DataDir("second-restart"));
  engine::Prefs& prefs = engine::Prefs::Get();
  EXPECT_NE(prefs.GetString(leaderKey, ""), leaderBefore) << "the steps bought were not stored";
  const nlohmann::json team =
      nlohmann::json::parse(prefs.GetString(std::string(game::RunState::kTeamKey), "{}"), nullptr, false);
  ASSERT_TRUE(team.is_object());
  EXPECT_LT(std::stoi(team.value("sxd", std::string("100"))), 100) << team.dump();
}

// The opening's save: the arena's first visit from the 活动 screen, the nickname asked for
// and kept, and no champion on a reference server without a starting one.
TEST_F(ScriptedSessionTest, TheArenasFirstVisitShowsItsTiersAndKeepsTheNickname) {
  testsupport::ReferenceServer arena([](server::ServerConfig& config) { config.startChampion.clear(); });
  Play("3-opening", "arena", arena);
  Play("10-arena", "arena", arena);
  StoredSaveAccess store(DataDir("arena"));
  EXPECT_EQ(engine::Prefs::Get().GetString(game::HeroRecord::kNicknameSetting, ""), "少侠");
}

// The opening's save at level 20 against a champion the reference server holds for that
// level: the hardest tier beaten, the player's record is uploaded as the new champion and
// shown; the tier rewards reached by the score are claimed.
TEST_F(ScriptedSessionTest, AnArenaChampionBeatenAtTheHardestTierIsReplacedByThePlayer) {
  testsupport::ReferenceServer arena;
  Play("3-opening", "champion", arena);
  {
    StoredSaveAccess save(DataDir("champion"));
    nlohmann::ordered_json table = save.Table();
    ASSERT_TRUE(table.is_object());
    table["powerTier"] = kChampionLevel;
    save.Write(table);
  }
  game::PlayerData holder;
  holder.hero = game::PersonFactory::GetPersonFactory().MakePerson(game::PersonFactory::kHeroId, "", 0, -1);
  const std::string seeded = game::HeroRecord::BuildHeroRecordText(holder, 0);
  {
    server::ServerStore store(arena.Dir() / "server.db");
    store.SetChampion(kChampionLevel, seeded, 1);
  }
  Play("10-champion", "champion", arena);
  server::ServerStore store(arena.Dir() / "server.db");
  const auto champion = store.GetChampion(kChampionLevel);
  ASSERT_TRUE(champion.has_value());
  EXPECT_NE(champion->record, seeded);
  EXPECT_GT(champion->score, 1);
}

// The same challenge on a fresh reference server: its starting champion is beaten, and the
// player becomes the first champion the server keeps for the level.
TEST_F(ScriptedSessionTest, AFreshServersStartingChampionIsBeatenAndThePlayerKept) {
  testsupport::ReferenceServer arena;
  Play("3-opening", "first-champion", arena);
  {
    StoredSaveAccess save(DataDir("first-champion"));
    nlohmann::ordered_json table = save.Table();
    ASSERT_TRUE(table.is_object());
    table["powerTier"] = kChampionLevel;
    save.Write(table);
  }
  EXPECT_FALSE(server::ServerStore(arena.Dir() / "server.db").GetChampion(kChampionLevel).has_value());
  Play("10-arena-start", "first-champion", arena);
  const auto champion = server::ServerStore(arena.Dir() / "server.db").GetChampion(kChampionLevel);
  ASSERT_TRUE(champion.has_value());
  const auto record = game::HeroRecord::HeroRecordFromJson(champion->record, 0);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->nickname, "少侠");
  EXPECT_GT(champion->score, 0);
  // The arena is no map city: its battle leaves no city record a count below zero.
  StoredSaveAccess save(DataDir("first-champion"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object() && table.contains("cities"));
  const nlohmann::json cities = nlohmann::json::parse(table["cities"].get<std::string>(), nullptr, false);
  ASSERT_TRUE(cities.is_object());
  for (const auto& [id, city] : cities.items()) EXPECT_GE(city.value("guard", 0), 0) << id;
}

// Two players of one reference server: the first sends a score from the 论剑榜; the second
// finds the first on the board and challenges it with a 论剑令: the rival's save fights.
TEST_F(ScriptedSessionTest, ARankedRivalFromTheBoardIsFoughtFromItsServerSave) {
  Play("3-opening", "rival");
  Play("10-rank-board", "rival");
  Play("3-opening", "ranked");
  Play("10-ranked", "ranked");
  StoredSaveAccess save(DataDir("ranked"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.value("rankScore", -1), 103);
}

}  // namespace

// The goal rows' saved states: every row open with no progress, but the one at position
// `near`, one short of its goal `goal`.
std::string GoalStatesNear(int near, int goal) {
  nlohmann::json states = nlohmann::json::array();
  for (int i = 0; i < game::TaskDefs::kRowCount; ++i)
    states.push_back(std::to_string(i) + "_" + std::to_string(i == near ? goal - 1 : 0) + "_0");
  return states.dump();
}

// The opening's save with silver, points, a ginseng and two jars of wine, and the goal row of
// the shop's other goods one purchase short: in a visited home's battle the goal list and the
// income; the shop's two purchases move three rows, the second reaches its goal and the
// income rises by its reward; the exchange and a day of city actions in 扬州 move five more,
// which the goal list of the swordsmen's battle shows.
TEST_F(ScriptedSessionTest, EachActionMovesItsGoalRowAndAReachedRowRaisesTheIncome) {
  Play("3-opening", "goals");
  MoveSaveOn(DataDir("goals"), {{"resYl", 5000}, {"coins", 300}, {"taskStates", GoalStatesNear(13, 20)}});
  MoveHeroOn(DataDir("goals"), {{"bag2", R"(["47_1"])"}, {"bag1", R"(["迷魂酒_2"])"}});
  Play("14-goals", "goals");
  StoredSaveAccess save(DataDir("goals"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  // The reached row is saved reached.
  EXPECT_NE(table.value("taskStates", std::string()).find(R"("13_20_1")"), std::string::npos) << table.dump();
}

// The exam's start with the sect's standing at 49: the exam won at home raises the hero's
// rank, and with it the standing past both standing rows' marks; both are saved reached.
TEST_F(ScriptedSessionTest, AnExamWonLiftsTheStandingPastBothStandingGoalRows) {
  Play("3-opening", "goals-2");
  MoveSaveOn(DataDir("goals-2"), {{"taskQueue", 6}, {"tasks", R"([{"key":"0"}])"}, {"leaderBase", 49}});
  MoveHeroOn(DataDir("goals-2"), {{"mp", "华山派"}, {"atk", 3000}, {"def", 3000}, {"hpd", 3000}});
  Play("14-goals-2", "goals-2");
  StoredSaveAccess save(DataDir("goals-2"));
  const nlohmann::ordered_json table = save.Table();
  ASSERT_TRUE(table.is_object());
  const std::string states = table.value("taskStates", std::string());
  EXPECT_NE(states.find(R"("7_0_1")"), std::string::npos) << states;
  EXPECT_NE(states.find(R"("14_0_1")"), std::string::npos) << states;
}

// The opening's save: 扬州's sect feud helped on one side and won, then the city's actions
// until a battle, where the goal list shows the feud row moved.
TEST_F(ScriptedSessionTest, AFeudWonOnOneSideMovesItsGoalRow) {
  Play("3-opening", "goals-3");
  Play("14-goals-3", "goals-3");
}

// The opening's save past the story's step in 明教's city, with the standing and silver its
// tower asks and a strong hero: in the tower's battle the goal list counts the sect's
// members fallen.
TEST_F(ScriptedSessionTest, TheCultsMembersFallenMoveTheirGoalRows) {
  Play("3-opening", "goals-4");
  MoveSaveOn(DataDir("goals-4"), {{"storyStep", 47}, {"leaderBase", 110}, {"resYl", 20000}});
  MoveHeroOn(DataDir("goals-4"), {{"atk", 30000}, {"def", 30000}, {"hpd", 30000}});
  Play("14-goals-4", "goals-4");
}

// The opening's save with the hero of 华山派: the journey to his sect's city, its actions
// picked; the goal list shows the rows of the sect's own city, the wanderer and the rewards.
TEST_F(ScriptedSessionTest, TheOwnSectsCityActionsMoveTheirGoalRows) {
  Play("3-opening", "goals-5");
  MoveSaveOn(DataDir("goals-5"), {{"storyStep", 47}});
  MoveHeroOn(DataDir("goals-5"), {{"mp", "华山派"}, {"atk", 3000}, {"def", 3000}, {"hpd", 3000}});
  Play("14-goals-5", "goals-5");
}

// The opening's save with 苏州 held by 明教 and the hero hard to hurt: the stronghold's
// disciple falls, and in the battle of the next visit at home the goal list counts him.
TEST_F(ScriptedSessionTest, TheCultsDisciplesFallenMoveTheirGoalRow) {
  Play("3-opening", "goals-6");
  MoveSaveOn(DataDir("goals-6"), {{"cities", R"({"3":{"act":0,"owner":"明教"}})"}});
  MoveHeroOn(DataDir("goals-6"), {{"def", 30000}, {"hpd", 30000}});
  Play("14-goals-6", "goals-6");
}

// The opening's save in 扬州: the city's wood search finds wood, and the goal list of the
// ambush's battle after it counts the find.
TEST_F(ScriptedSessionTest, AWoodSearchThatFindsWoodMovesItsGoalRow) {
  Play("3-opening", "goals-7");
  Play("14-goals-7", "goals-7");
}

// The opening's save with a hero hard to hurt: in 兰州 the robbers' ambush is fought and the
// mountain search finds a top-grade good; the goal list in the next ambush's battle counts
// the robbers fallen and the good found.
TEST_F(ScriptedSessionTest, ABanditFallenInAnAmbushAndATreasureFoundMoveTheirGoalRows) {
  Play("3-opening", "goals-8");
  MoveHeroOn(DataDir("goals-8"), {{"atk", 30000}, {"def", 30000}, {"hpd", 30000}});
  Play("14-goals-8", "goals-8");
}

// The opening's save with a hero strong enough for twenty of a city's enemies and silver and
// grain to spare: 兰州's challenge from the map's walking menu, won, raises its level, and the
// sweep it then allows pays out.
TEST_F(ScriptedSessionTest, ACityChallengeWonRaisesItsLevelAndOpensItsSweep) {
  Play("3-opening", "challenge");
  MoveSaveOn(DataDir("challenge"), {{"resYl", 50000}, {"resSw", 50000}, {"coins", 3000}});
  MoveHeroOn(DataDir("challenge"), {{"atk", 30000}, {"def", 30000}, {"hpd", 30000}});
  Play("14-city-challenge", "challenge");
}

// The lines of a screen's panel (its block, header and controls' numbers left out) on the
// last screen after command; with a part given, only its lines that hold it.
std::vector<std::string> PanelAfter(const std::vector<Screen>& screens, const std::string& command,
                                    const std::string& panel, const std::string& part = "") {
  std::vector<std::string> lines;
  for (const Screen& s : screens) {
    if (s.command != command) continue;
    lines.clear();
    bool in = false;
    for (const std::string& l : s.lines) {
      if (l.rfind("== ", 0) == 0) {
        in = l == "== " + panel + " ==";
        continue;
      }
      if (!in || l.rfind("  [", 0) == 0 || (!part.empty() && l.find(part) == std::string::npos)) continue;
      lines.push_back(l);
    }
  }
  return lines;
}

// The opening's save with silver, a ginseng and the hero hurt: a first session eats a pill
// bought in a visited home's battle and quits there; the second, in the same data folder, finds
// the hero's screen (health, stats, pills), the task log and the goal list as they were.
TEST_F(ScriptedSessionTest, TheHerosScreenTasksAndGoalsAreTheSameAfterAQuitAndAStartAgain) {
  Play("3-opening", "restart");
  MoveSaveOn(DataDir("restart"), {{"resYl", 5000}});
  MoveHeroOn(DataDir("restart"), {{"bag2", R"(["47_1"])"}, {"hpp", 62}, {"hpc", 620}});
  const std::vector<Screen> before = Play("14-restart-a", "restart");
  const std::vector<Screen> after = Play("14-restart-b", "restart");
  const std::string hero = "tap Canvas/btlCtl/btnPanel/btnPerson";
  const std::string tasks = "tap Canvas/btlCtl/btnPanel/btnTask";
  const std::string goals = "tap Canvas/zsLayout/buttons/btnTK";
  for (const auto& [command, panel, part] :
       {std::tuple{hero, "Canvas/dwxxLayout", ""}, std::tuple{tasks, "Canvas/taskLayout", ""},
        std::tuple{goals, "Canvas/zsLayout", "进度"}}) {
    const std::vector<std::string> left = PanelAfter(before, command, panel, part);
    EXPECT_FALSE(left.empty()) << command;
    EXPECT_EQ(PanelAfter(after, command, panel, part), left) << command;
  }
}

// From the opening's save: after 华山派's story scene, a visit of 星宿派's home; the hero
// walks to its training house, pays the fee a step at a time while the stamina lasts, and his
// screen shows the training's gain.
TEST_F(ScriptedSessionTest, ASectsHomeTrainsTheHeroAtItsTrainingHouse) {
  Play("3-opening", "training");
  Play("14-training", "training");
}
