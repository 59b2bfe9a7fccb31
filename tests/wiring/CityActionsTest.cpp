// Every action of the city scenes offered and played through the built game: the player
// logs in, plays the opening, walks to one city of each kind and, turn after turn, picks an
// entry it has not played yet, answering what follows (a question, a battle, a shop) as a
// player would. The test passes when each action the city's pools hold was offered and
// played in that city, and no screen showed an error line.
//
// CITY_ACTIONS_TRACE=1 prints every command and screen to the error stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plots/cities/CityLabels.h"
#include "plots/cities/MarketLabels.h"
#include "plots/cities/PlotScene76.h"
#include "plots/cities/PlotScene78.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"
#include "wiring/RandomPlayer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReplyMillis = 30000;
// Steps to settle before a turn is offered: a story scene met on arrival can run long.
constexpr int kSettleSteps = 120;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

struct Control {
  int number = 0;
  std::string label;
  std::string panel;
};

std::vector<Control> ControlsOf(const std::string& screen) {
  static const std::regex control(R"(^\s*\[(\d+)\] (.*)$)");
  static const std::regex title(R"(^== (.*) ==$)");
  std::vector<Control> controls;
  std::string panel;
  for (const std::string& l : Lines(screen)) {
    std::smatch m;
    if (std::regex_match(l, m, title)) panel = m[1];
    if (std::regex_match(l, m, control)) controls.push_back({std::stoi(m[1]), m[2], panel});
  }
  return controls;
}

// The pool entry an option stands for: an offer reads "遭遇路霸×3".
std::string EntryOf(const std::string& label) {
  const size_t times = label.find("×");
  return times == std::string::npos ? label : label.substr(0, times);
}

class CityPlayer {
 public:
  CityPlayer() { server_.PointDataDir(DataDir()); }

  bool Start() {
    sect_ = std::make_unique<testsupport::SectProcess>(
        std::vector<std::string>{"--data-dir", DataDir(), "--script", "/dev/stdin"});
    if (!sect_->Started()) return Fail("sect did not start");
    std::string screen;
    if (!Send("", screen)) return false;
    for (const std::string& line : Lines(testsupport::kLoginScript))
      if (!Step(line)) return false;
    return true;
  }

  // The commands of a kept session (its comments and its quit left out).
  bool PlaySession(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return Fail("no session " + file.string());
    for (std::string l; std::getline(in, l);) {
      if (l.empty() || l[0] == '#' || l == "quit") continue;
      if (!Step(l)) return false;
    }
    return true;
  }

  bool Step(const std::string& command) {
    std::string screen;
    if (!Send(command, screen)) return false;
    if (std::getenv("CITY_ACTIONS_TRACE") != nullptr) std::cerr << "> " << command << "\n" << screen;
    for (const std::string& l : Lines(screen))
      if (l.rfind("error:", 0) == 0) return Fail("an error line after \"" + command + "\": " + l, screen);
    if (const std::string f = wiring::ScreenTextFault(screen); !f.empty())
      return Fail(f + " after \"" + command + "\"", screen);
    screen_ = screen;
    return true;
  }

  // Walks to the city by the map and waits for its scene.
  bool Visit(const std::string& city) {
    if (screen_.find("== Canvas/bigMap ==") == std::string::npos && !Step("tap Canvas/MainButtons/btnMap"))
      return false;
    if (!Step("tap Canvas/bigMap/contentTr/" + city)) return false;
    // On foot (前往) or by boat (its fare).
    int go = 0;
    for (const Control& c : ControlsOf(screen_))
      if ((c.panel == "Canvas/sltLayout" || c.panel == "Canvas/tipLayout") && !go && c.label != "取消" &&
          c.label != "关闭" && c.label != "关闭提示")
        go = c.number;
    if (!go) return Fail("no way to go to " + city, screen_);
    if (!Step(std::to_string(go))) return false;
    for (int i = 0; i < kSettleSteps && TurnOptions().empty() && !VisitOver(); ++i)
      if (!Settle()) return false;
    if (TurnOptions().empty() && !VisitOver()) return Fail("no turn offered at " + city, screen_);
    return true;
  }

  // At the end of a visit, takes the way on toward the city visited least, and waits for
  // that city's first turn.
  bool GoOn() {
    if (!VisitOver()) {
      // A place with no ways on (the tower): the map to the city visited least.
      static const char* kCities[] = {"扬州", "嘉兴", "大理", "苏州", "杭州", "金陵",
                                      "长安", "济南", "襄阳", "洛阳", "开封", "福州"};
      std::string city = kCities[0];
      for (const char* c : kCities)
        if (visits_[c] < visits_[city]) city = c;
      for (const auto& [c, entry] : ownEntries_)
        if (Wanted(c) && visits_[c] / 4 < visits_[city]) city = c;
      ++visits_[city];
      route_ += " " + city + "(map)";
      return Visit(city);
    }
    const std::vector<Control> ways = ChapterOptions();
    int pick = 0, fewest = 1 << 30;
    std::string where;
    for (const Control& c : ways) {
      const std::string city = c.label.substr(c.label.find("前往") + std::string("前往").size());
      // A city whose own entry is still to play is sought out four times as often.
      const int rank = Wanted(city) ? visits_[city] / 4 : visits_[city];
      if (rank < fewest) {
        fewest = rank;
        pick = c.number;
        where = city;
      }
    }
    ++visits_[where];
    route_ += " " + where;
    if (!Step(std::to_string(pick))) return false;
    // A city searched lately sends the player on at once.
    for (int i = 0; i < kSettleSteps && TurnOptions().empty() && !VisitOver() && !Idle(); ++i)
      if (!Settle()) return false;
    if (TurnOptions().empty() && !VisitOver() && !Idle()) return Fail("no turn offered at " + where, screen_);
    return true;
  }

  const std::string& Route() const { return route_; }

  // Nothing but the main screen and the map waits for the player.
  bool Idle() const {
    for (const Control& c : ControlsOf(screen_))
      if (c.panel != "Canvas/MainButtons" && c.panel != "Canvas/bigMap" && c.panel != "Canvas/TopBar") return false;
    return true;
  }

  // The city's turns are over: its last choice offers only the ways on.
  bool VisitOver() const {
    const std::vector<Control> options = ChapterOptions();
    if (options.empty()) return false;
    for (const Control& c : options)
      if (c.label.find("前往") == std::string::npos) return false;
    return true;
  }

  // Plays the city's turns to the end of the visit, each time an entry offered and not
  // played yet when there is one.
  bool PlayTurns(int turns) {
    for (int t = 0; t < turns; ++t) {
      std::vector<Control> options;
      for (int i = 0; i < 40 && options.empty() && !VisitOver() && !Idle(); ++i) {
        options = TurnOptions();
        if (options.empty() && !Settle()) return false;
      }
      if (VisitOver() || Idle()) return true;
      if (options.empty()) return Fail("no turn of the city's entries came back", screen_);
      const Control* pick = nullptr;
      for (const Control& c : options)
        if (!played_.count(EntryOf(c.label)) && !pick) pick = &c;
      if (!pick) pick = &options[static_cast<size_t>(t) % options.size()];
      for (const Control& c : options) offered_.insert(EntryOf(c.label));
      played_.insert(EntryOf(pick->label));
      if (!Step(std::to_string(pick->number))) return false;
    }
    return true;
  }

  // Entries that stand in only a few cities' pools, by city: the walk turns toward such a
  // city while its entry is unplayed, as a player looking for it would.
  void Seek(const std::string& city, const std::string& entry) { ownEntries_[city] = entry; }
  bool Wanted(const std::string& city) const {
    const auto it = ownEntries_.find(city);
    return it != ownEntries_.end() && !played_.count(it->second);
  }

  const std::set<std::string>& Played() const { return played_; }
  const std::set<std::string>& Offered() const { return offered_; }
  const std::string& Failure() const { return failure_; }
  const std::string& Screen() const { return screen_; }

  void Quit() {
    if (!sect_) return;
    sect_->Write("quit\n");
    sect_->WaitWithin(kReplyMillis);
    sect_.reset();
  }

 private:
  std::string DataDir() const { return folder_.Path() + "/data"; }

  // The options of the dialogue box's choice.
  std::vector<Control> ChapterOptions() const {
    std::vector<Control> out;
    for (const Control& c : ControlsOf(screen_))
      if (c.panel == "Canvas/chapterView" && c.label != "继续") out.push_back(c);
    return out;
  }

  // The choice when it is a turn of the city's entries (the pools' texts; offers read
  // "遭遇…×N"), told from the questions an entry asks by the entries seen in turns before.
  std::vector<Control> TurnOptions() const {
    std::vector<Control> options = ChapterOptions();
    if (options.size() != 3) return {};
    for (const Control& c : options)
      if (known_.count(EntryOf(c.label)) || c.label.rfind("遭遇", 0) == 0) return options;
    return {};
  }

  bool TapLabel(const std::string& label) {
    for (const Control& c : ControlsOf(screen_))
      if (c.label == label) return Step(std::to_string(c.number));
    return false;
  }

  // One step toward the next turn: a battle fought on its own, a tip or panel closed, a
  // question answered with its first option, a line gone on from, else time passing.
  bool Settle() {
    const std::vector<Control> controls = ControlsOf(screen_);
    const bool battle = screen_.find("== Canvas/btlCtl ==") != std::string::npos;
    for (const char* label : {"关闭提示", "继续", "关闭", "确定", "知道了"}) {
      for (const Control& c : controls)
        if (c.label == label && c.panel != "Canvas/chapterView") return Step(std::to_string(c.number));
    }
    // A notice or question over the city: its first answer that does not cancel.
    for (const Control& c : controls)
      if ((c.panel == "Canvas/sltLayout" || c.panel == "Canvas/tipLayout") && c.label != "取消")
        return Step(std::to_string(c.number));
    if (battle) {
      for (const Control& c : controls)
        if (c.label.find("自动") != std::string::npos) {
          if (!autoOn_) {
            autoOn_ = true;
            return Step(std::to_string(c.number));
          }
        }
      return Step("wait 10");
    }
    autoOn_ = false;
    const std::vector<Control> options = ChapterOptions();
    if (!options.empty()) {
      // Stay in the city; else each answer of a question in turn, the last (the one that
      // takes the offer) first.
      for (const Control& c : options)
        if (c.label == "在城中四处走走") return Step(std::to_string(c.number));
      if (VisitOver()) return Step("wait 1");
      std::string question;
      for (const Control& c : options) question += c.label + "|";
      const int n = answered_[question]++;
      const size_t i = options.size() - 1 - static_cast<size_t>(n) % options.size();
      return Step(std::to_string(options[i].number));
    }
    for (const Control& c : controls)
      if (c.panel == "Canvas/chapterView" && c.label == "继续") return Step(std::to_string(c.number));
    return Step("wait 2");
  }

  bool Send(const std::string& command, std::string& screen) {
    const std::string marker = "# step " + std::to_string(++markers_);
    sect_->Write((command.empty() ? "" : command + "\n") + marker + "\n");
    if (!sect_->ReadUntil("> " + marker + "\n", read_, kReplyMillis))
      return Fail("sect stopped after \"" + command + "\"", sect_->output.substr(read_));
    const size_t end = sect_->output.find("> " + marker + "\n", read_);
    screen = sect_->output.substr(read_, end - read_);
    read_ = end + marker.size() + 3;
    return true;
  }

  bool Fail(const std::string& why, const std::string& screen = "") {
    if (failure_.empty()) failure_ = why + "\n" + screen;
    return false;
  }

  testsupport::ReferenceServer server_;
  testsupport::TempFolder folder_{"sect-cities"};
  std::unique_ptr<testsupport::SectProcess> sect_;
  size_t read_ = 0;
  int markers_ = 0;
  std::string screen_;
  std::string failure_;
  bool autoOn_ = false;
  std::set<std::string> offered_, played_;
  std::set<std::string> known_;
  std::map<std::string, int> answered_;
  std::map<std::string, int> visits_;
  std::map<std::string, std::string> ownEntries_;
  std::string route_;
  static constexpr int kQuietTurns = 12;

 public:
  // The texts that can stand in a turn (every action key of the city scenes).
  void Know(const std::set<std::string>& keys) { known_.insert(keys.begin(), keys.end()); }
};

std::set<std::string> Strs(std::initializer_list<std::string_view> keys) {
  std::set<std::string> out;
  for (std::string_view k : keys) out.insert(std::string(k));
  return out;
}

class CityActionsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
    const char* source = std::getenv("SECT_SOURCE");
    if (source == nullptr) GTEST_SKIP() << "SECT_SOURCE not set";
    sessions_ = fs::path(source) / "tests/app/sessions";
  }
  fs::path sessions_;
};

// From the opening's harbour the player walks on from city to city by the ways each visit
// ends with (the map where a place has none), about a hundred visits: every action of the
// three kinds of city, the entries a city's own offers add among them, comes up and is played.
TEST_F(CityActionsTest, EveryActionOfTheCitiesIsOfferedAndPlayedOnAJourney) {
  namespace cl = game::city_labels;
  namespace ml = game::market_labels;
  using S = game::PlotScene76;
  using D = game::PlotScene78;
  // 擂台争霸, 擂台夺魁 and 擂台论英雄 stand only in the top pool of a few market cities: the
  // walk seeks those cities out while their entry is unplayed.
  const std::set<std::string> keys =
      Strs({cl::A01, cl::A02, cl::A03, cl::A04, cl::A05, cl::A06, cl::A07, cl::A08, S::A09,  S::A10,  S::A11,  S::A12,
            S::A13,  S::A14,  S::A15,  S::A16,  S::A17,  S::A18,  S::A19,  ml::A20, ml::A21, ml::A22, ml::A23, ml::A24,
            ml::A25, ml::A26, ml::A27, ml::A28, ml::A29, ml::A30, ml::A31, ml::A32, cl::A33, ml::A34, ml::A35, ml::A36,
            ml::A37, ml::A38, ml::A39, ml::A40, ml::A41, ml::A42, ml::A43, ml::A44, ml::A45, D::A46,  D::A47,  D::A48,
            D::A49,  D::A50,  D::A51,  D::A52,  D::A53,  D::A54,  D::A55,  D::A56,  D::A57});
  CityPlayer player;
  player.Know(keys);
  player.Know(Strs({ml::A43, ml::A44, ml::A45}));
  for (std::string_view city : {ml::Y13, ml::Y14, ml::Y15}) player.Seek(std::string(city), std::string(ml::A44));
  for (std::string_view city : {ml::Y10, ml::Y16}) player.Seek(std::string(city), std::string(ml::A43));
  player.Seek(std::string(ml::Y17), std::string(ml::A45));
  ASSERT_TRUE(player.Start()) << player.Failure();
  ASSERT_TRUE(player.PlaySession(sessions_ / "3-opening.txt")) << player.Failure();
  ASSERT_TRUE(player.Visit("扬州")) << player.Failure();
  const char* env = std::getenv("CITY_ACTIONS_VISITS");
  const int visits = env ? std::atoi(env) : 100;
  for (int v = 0; v < visits; ++v) {
    ASSERT_TRUE(player.PlayTurns(60)) << player.Failure() << "\nroute:" << player.Route();
    ASSERT_TRUE(player.GoOn()) << player.Failure() << "\nroute:" << player.Route();
  }
  std::string missing;
  for (const std::string& k : keys)
    if (!player.Played().count(k)) missing += " " + k;
  EXPECT_EQ(missing, "") << "route:" << player.Route();
  player.Quit();
}

}  // namespace
