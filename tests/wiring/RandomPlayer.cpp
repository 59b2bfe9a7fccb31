#include "wiring/RandomPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/Random.h"
#include "missions/BtlChallengeTask.h"
#include "missions/BtlInfo.h"
#include "story/TowerTrialScript.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"
#include "wiring/WiringSupport.h"
#include "world/CityItem.h"
#include "world/PersonTable.h"
#include "world/PlaceLabels.h"

namespace wiring {

namespace {

constexpr int kReplyMillis = 30000;

struct Control {
  int number = 0;
  std::string label;
  std::string panel;  // the block's title
};

// A label without its changing numbers ("slider: 3 (1 to 9)" and "slider: 5 (1 to 9)" alike).
std::string Unnumbered(const std::string& label) {
  std::string out;
  for (char c : label)
    if (!std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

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

// A line of the screen a player reads that shows a key or a debug word: an English word (the
// game's texts are Chinese; typed values and the front-end's slider and input lines are the
// player's own), or a bracketed kind of control. Empty when the line reads as the game's.
std::string ForeignWordIn(const std::string& line) {
  static const std::regex control(R"(^\s*\[(\d+|-)\] (slider: |input: ).*$)");
  static const std::regex word(R"([A-Za-z][A-Za-z_0-9]*)");
  // "ID" leads the account id lines; "abc" is a value this player types (a name it gives
  // shows again); echoed commands and engine diagnostics are not screen text.
  static const std::set<std::string> allowed = {"ID", "abc"};
  for (const char* lead : {"== ", "> ", "engine: ", "warning: "})
    if (line.rfind(lead, 0) == 0) return "";
  if (std::regex_match(line, control)) return "";
  for (const char* mark : {"(button)", "(tap)"})
    if (line.find(mark) != std::string::npos) return mark;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), word); it != std::sregex_iterator(); ++it)
    if (!allowed.contains(it->str())) return it->str();
  return "";
}

// The person keys the tables name rows by where the key is not the row's name: none may
// show where the player reads a person. Keys with Latin letters are found as words; keys
// without them (none today) only as a whole line or caption, as they may sit inside a name.
std::string RowKeyIn(const std::string& line, const std::string& caption) {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (const game::PersonRow& row : game::PersonTable::Rows())
      if (row.id != row.name) out.emplace_back(row.id);
    return out;
  }();
  for (const char* lead : {"== ", "> ", "engine: ", "warning: "})
    if (line.rfind(lead, 0) == 0) return "";
  auto identChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (const std::string& key : keys) {
    const bool latin =
        std::any_of(key.begin(), key.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (!latin) {
      const size_t text = line.find_first_not_of(' ');
      if (caption == key || (text != std::string::npos && line.substr(text) == key)) return key;
      continue;
    }
    for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
      const size_t end = at + key.size();
      if ((at == 0 || !identChar(line[at - 1])) && (end == line.size() || !identChar(line[end]))) return key;
    }
  }
  return "";
}

// A fault of the screen as a whole: a button without a caption (it reads as the front-end's
// fallback word), or one option offered twice in the dialogue box's choice.
std::string ScreenFaultIn(const std::vector<Control>& controls) {
  std::set<std::string> choices;
  for (const Control& c : controls) {
    if (c.label.rfind("按钮", 0) == 0)
      return "a button without a caption: [" + std::to_string(c.number) + "] " + c.label;
    if (c.panel == "Canvas/chapterView" && !choices.insert(c.label).second)
      return "the option \"" + c.label + "\" twice in one choice";
  }
  return "";
}

// What a sanitizer or the runtime prints when something went badly wrong.
bool ShowsACrash(const std::string& text) {
  for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer",
                           "runtime error:", "terminate called", "Segmentation fault", "Assertion"})
    if (text.find(mark) != std::string::npos) return true;
  return false;
}

// Whether a line of the panel's block holds the text.
bool BlockShows(const std::string& screen, const std::string& panel, std::string_view text) {
  bool inside = false;
  for (const std::string& l : Lines(screen)) {
    if (l.rfind("== ", 0) == 0) {
      inside = l == "== " + panel + " ==";
      continue;
    }
    if (inside && l.find(text) != std::string::npos) return true;
  }
  return false;
}

// A tap a planned player makes on purpose: a control of a panel by its caption (or the
// caption's start), shown while the panel's block holds a text (the city a journey's
// dialog names); an input is given a value.
struct PlannedTap {
  std::string panel;
  std::string label;
  bool prefix = false;
  std::string shows;
  std::string value;
};

PlannedTap Tap(std::string_view panel, std::string_view label, bool prefix = false, std::string_view shows = {}) {
  return PlannedTap{std::string(panel), std::string(label), prefix, std::string(shows), {}};
}

// A goal of a planned player: a chain of taps, pursued while it is not reached and it can be.
struct Goal {
  std::vector<PlannedTap> taps;
  std::function<bool()> reached;
  std::function<bool()> ready;
  int takenUp = 0;
};

constexpr std::string_view kMapPanel = "Canvas/bigMap";
constexpr std::string_view kChoicePanel = "Canvas/sltLayout";
constexpr std::string_view kDialoguePanel = "Canvas/chapterView";

class Player {
 public:
  Player(uint64_t seed, RandomRun& run, testsupport::ReferenceServer* server)
      : run_(run),
        own_(server == nullptr ? std::make_unique<testsupport::ReferenceServer>() : nullptr),
        server_(server != nullptr ? *server : *own_) {
    random_.Seed(seed);
    server_.PointDataDir(DataDir());
    run_.planned = seed % 2 == 0;
    if (run_.planned) PlanGoals();
  }

  bool Start() {
    sect_ = std::make_unique<testsupport::SectProcess>(
        std::vector<std::string>{"--data-dir", DataDir(), "--script", "/dev/stdin"});
    read_ = 0;
    if (!sect_->Started()) return Fail("sect did not start");
    // The boot screen ends at the first marker.
    std::string screen;
    if (!Send("", screen)) return false;
    lastScreen_ = screen;
    for (const std::string& line : Lines(testsupport::kLoginScript))
      if (!Step(line)) return false;
    return true;
  }

  // One command; its screen checked. False when the run is over (failed).
  bool Step(const std::string& command) {
    std::string screen;
    const std::string before = State();
    run_.script.push_back(command);
    if (!Send(command, screen)) return false;
    if (!NothingActedUnderABattle(before, command, screen)) return false;
    for (const std::string& l : Lines(screen))
      if (l.rfind("error:", 0) == 0) return Fail("an error line after \"" + command + "\": " + l, screen);
    if (const std::string f = ScreenTextFault(screen); !f.empty())
      return Fail(f + " after \"" + command + "\"", screen);
    const std::vector<Control> controls = ControlsOf(screen);
    static const std::regex title(R"(^== (.*) ==$)");
    for (const std::string& l : Lines(screen)) {
      std::smatch m;
      if (std::regex_match(l, m, title)) run_.screensOpened.insert(m[1]);
    }
    if (screen.find(game::BtlChallengeTask::kJoinedLine) != std::string::npos) joined_ = true;
    if (std::getenv("RANDOM_PLAYER_TRACE") != nullptr) std::cerr << "> " << command << "\n" << screen;
    if (controls.empty()) return Fail("no control to go on after \"" + command + "\"", screen);
    lastScreen_ = screen;
    std::string probe;
    if (!Send("probe save", probe)) return false;
    if (probe.find("probe save: same") == std::string::npos && probe.find("probe save: no record") == std::string::npos)
      return Fail("the save written after \"" + command + "\" does not load back the same", probe);
    return true;
  }

  // A random command for the screen shown last. Controls not tried yet weigh more (by their
  // panel and label, as numbers shift); half the time the pick is from a panel that has just
  // opened, and some of the time from the panel drawn last: without these, play keeps to
  // the always-shown buttons and rarely follows a chain such as a journey into a battle.
  std::string Choose() {
    std::vector<Control> controls = ControlsOf(lastScreen_);
    std::set<std::string> panels;
    for (const Control& c : controls) panels.insert(c.panel);
    if (!goals_.empty() && random_.Next(0, 100) < kPursueShare) {
      if (std::string planned = Pursue(controls); !planned.empty()) {
        if (std::getenv("RANDOM_PLAYER_TRACE") != nullptr) std::cerr << "# planned, goal " << goal_ << "\n";
        shownBefore_ = panels;
        return planned;
      }
    }
    const int r = random_.Next(0, 100);
    if (r < 4) return "wait";
    if (r < 8) return "wait " + std::to_string(random_.Next(2, 60));
    std::vector<Control> fresh;
    for (const Control& c : controls)
      if (!shownBefore_.contains(c.panel)) fresh.push_back(c);
    shownBefore_ = panels;
    const int mode = random_.Next(0, 10);
    if (mode < 5 && !fresh.empty()) {
      controls = fresh;
    } else if (mode < 7) {
      std::vector<Control> last;
      for (const Control& c : controls)
        if (c.panel == controls.back().panel) last.push_back(c);
      controls = last;
    }
    const bool journeyDialog = std::any_of(controls.begin(), controls.end(), [](const Control& c) {
      return c.panel == kChoicePanel && c.label == "前往";
    });
    std::vector<double> weights;
    double total = 0;
    for (const Control& c : controls) {
      // The ways on (a dialogue's next line, a gift taken, a journey set out on) are taken as
      // often as a player reads on: they do not wear out with use as the other controls do.
      const int n = WaysOn().contains(c.label) ? 0 : tried_[c.panel + "|" + Unnumbered(c.label)];
      // A planned player keeps his food for the journeys of his goals: he sets out on no other
      // (the journey dialog's entries past cancel all set out).
      const bool spare = c.panel == kChoicePanel && c.label != "取消" && journeyDialog && JourneysPending();
      weights.push_back(spare ? 0.0 : Leaning(c) / ((1.0 + n) * (1.0 + n)));
      total += weights.back();
    }
    // Every control spared (none left to weigh): any of them, as before.
    if (total <= 0) {
      std::fill(weights.begin(), weights.end(), 1.0);
      total = static_cast<double>(weights.size());
    }
    double pick = random_.NextDouble() * total;
    size_t i = 0;
    while (i + 1 < controls.size() && pick >= weights[i]) pick -= weights[i++];
    const Control& c = controls[i];
    ++tried_[c.panel + "|" + Unnumbered(c.label)];
    static const std::regex slider(R"(^slider: (-?[\d.]+) \((-?[\d.]+) to (-?[\d.]+)\)$)");
    std::smatch m;
    if (std::regex_match(c.label, m, slider)) {
      const int lo = static_cast<int>(std::stod(m[2])), hi = static_cast<int>(std::stod(m[3]));
      return "set " + std::to_string(c.number) + " " + std::to_string(hi > lo ? random_.Next(lo, hi + 1) : lo);
    }
    if (c.label.rfind("input:", 0) == 0) {
      static const char* kValues[] = {"1", "7", "99", "100000", "李逍遥", "abc", "-3", "0"};
      return "set " + std::to_string(c.number) + " " + kValues[random_.Next(0, 8)];
    }
    return std::to_string(c.number);
  }

  // A planned seed (every even one) follows a few goals a player sets himself, each a
  // chain of taps: the arena's champion challenged, the trial tower's lesson, the story's
  // first scenes to its first fight, a sect's home infiltrated and entered, joining the sect
  // of the story's second scene, and meeting an attack on that home. Its other steps, and
  // the pursuit whenever the screen offers no tap of a chain, stay random.
  void PlanGoals() {
    using Kind = game::BtlInfo::Type;
    const auto fought = [this](Kind kind) {
      return [this, kind] { return run_.fought.contains(static_cast<int>(kind)); };
    };
    const auto journey = [](std::string_view city, std::vector<PlannedTap> then) {
      std::vector<PlannedTap> taps = {Tap(kMapPanel, city), Tap(kChoicePanel, "前往", false, city)};
      taps.insert(taps.end(), then.begin(), then.end());
      return taps;
    };
    constexpr std::string_view kArena = "Canvas/hdLayout";
    constexpr std::string_view kChallenge = "挑战擂主";
    constexpr std::string_view kNickname = "少侠";
    PlannedTap nickname = Tap(kArena, "input:", true);
    nickname.value = kNickname;
    const std::string named = "input: \"" + std::string(kNickname) + "\"";
    const std::string_view home = game::place::kC2;
    const std::string_view repel = game::CityItem::kRepelFormat.substr(0, game::CityItem::kRepelFormat.find('{'));
    const auto storyGiven = [this] { return !Pursuable(goals_[2]) && !Pursuable(goals_[3]); };
    goals_ = {
        {{Tap("Canvas/MainButtons", "活动"), Tap(kArena, "擂主挑战"), Tap(kArena, kChallenge), nickname,
          Tap(kArena, "确定", false, named), Tap(kChoicePanel, "普通", false, kChallenge)},
         fought(Kind::TZLZ),
         nullptr},
        {journey(game::place::kC34, {Tap(kDialoguePanel, game::TowerTrialScript::kPracticeOption)}),
         fought(Kind::ChuangGuan), nullptr},
        {journey(home, {}), fought(Kind::GameFirst), nullptr},
        {journey(game::place::kC3, {}), fought(Kind::GameFirst), nullptr},
        // The home of the sect the hero joins next: a stranger still slips in.
        {{Tap(kMapPanel, home), Tap(kChoicePanel, game::CityItem::kInfiltrateOption, false, home),
          Tap("Canvas/btlCtl", "离开", false, home), Tap(kChoicePanel, "闯入山门")},
         fought(Kind::JinRu),
         [this, storyGiven] { return !joined_ && storyGiven(); }},
        // A member's home keeps him from the story's next scene for a while: the story first.
        {journey(home, {Tap(kDialoguePanel, game::BtlChallengeTask::kMenuJoin)}), [this] { return joined_; },
         [this, storyGiven] { return storyGiven() && !Pursuable(goals_[4]); }},
        {{Tap(kMapPanel, home), Tap(kChoicePanel, repel, true, home)},
         fought(Kind::Fangshou),
         [this] { return joined_; }},
    };
  }

  // The next tap towards a goal, or none (then play is random): a later tap of any goal's
  // chain that the screen offers, else the first tap of the goal taken up.
  std::string Pursue(const std::vector<Control>& controls) {
    // The goals are the main mode's (its top bar shows); the second mode's map is another.
    if (lastScreen_.find("== Canvas/TopBar ==") == std::string::npos) return "";
    for (size_t n = 0; n < goals_.size() && !Pursuable(goals_[goal_]); ++n) NextGoal();
    if (!Pursuable(goals_[goal_])) return "";
    // A goal whose chain goes round without reaching it (a journey short of food) gives way too.
    if (++stalled_ > kGoalPatience) {
      NextGoal();
      return "";
    }
    const auto find = [&](const PlannedTap& t) -> const Control* {
      for (const Control& c : controls) {
        if (c.panel != t.panel || !(t.prefix ? c.label.rfind(t.label, 0) == 0 : c.label == t.label)) continue;
        if (t.shows.empty() || BlockShows(lastScreen_, t.panel, t.shows)) return &c;
      }
      return nullptr;
    };
    const auto tap = [&](const Control& c, const PlannedTap& t) {
      ++tried_[c.panel + "|" + Unnumbered(c.label)];
      return t.value.empty() ? std::to_string(c.number) : "set " + std::to_string(c.number) + " " + t.value;
    };
    // The goal taken up, its latest tap first; of the others only a last tap that sets out
    // on no journey (an errand's arrival may offer the sect's menu, food is kept for the
    // journeys in their turn).
    for (size_t k = 0; k < goals_.size(); ++k) {
      const size_t g = (goal_ + k) % goals_.size();
      const Goal& goal = goals_[g];
      if (!Pursuable(goal)) continue;
      const size_t from = k == 0 ? 1 : goal.taps.size() - 1;
      for (size_t i = goal.taps.size(); i-- > from;) {
        if (k > 0 && goal.taps[i].label == "前往") break;
        if (const Control* c = find(goal.taps[i])) {
          const std::string command = tap(*c, goal.taps[i]);
          if (g == goal_ && i + 1 == goal.taps.size()) NextGoal();
          return command;
        }
      }
    }
    // A story being told is read on first: the map takes no journey meanwhile.
    for (const Control& c : controls)
      if (c.panel == kDialoguePanel && WaysOn().contains(c.label)) return "";
    const PlannedTap& first = goals_[goal_].taps.front();
    if (const Control* c = find(first)) return tap(*c, first);
    // A city to pick wants the map open.
    if (first.panel == kMapPanel)
      for (const Control& c : controls)
        if (c.panel == "Canvas/MainButtons" && c.label == "地图") return std::to_string(c.number);
    return "";
  }

  // A goal that still wants a journey (its chain sets out from the map) is pursued.
  bool JourneysPending() const {
    for (const Goal& goal : goals_)
      if (goal.taps.size() >= 2 && goal.taps[1].label == "前往" && Pursuable(goal)) return true;
    return false;
  }

  // A goal taken up too often in vain is given up.
  static bool Pursuable(const Goal& goal) {
    return goal.takenUp < kGoalTries && !goal.reached() && (!goal.ready || goal.ready());
  }

  void NextGoal() {
    ++goals_[goal_].takenUp;
    goal_ = (goal_ + 1) % goals_.size();
    stalled_ = 0;
  }

  static const std::set<std::string>& WaysOn() {
    static const std::set<std::string> ways = {"继续", "收下", "前往"};
    return ways;
  }

  // How much more than others a control is picked: the walking menu's battle entries (its
  // entries past cancel, the journey, the information and the sweep), which a player takes to
  // fight, and the automatic mode of a battle, which plays it on to its end. A player who plays
  // on seldom throws the game away: the restart and a new game on an empty slot weigh little,
  // so a hero lives long enough to reach what takes levels or a sect.
  static double Leaning(const Control& c) {
    if (c.label == "重新开始" || c.label.find("空位置") != std::string::npos) return 0.2;
    static const std::set<std::string> plain = {"取消", "前往", "城池信息", "扫荡"};
    if (c.panel == "Canvas/sltLayout" && !plain.contains(c.label) && !c.label.empty() &&
        c.label.find("slider:") == std::string::npos && c.label.find("input:") == std::string::npos)
      return 6.0;
    if (c.panel == "Canvas/btlCtl" && c.label == "自动") return 3.0;
    return 1.0;
  }

  void Stats() {
    std::string out;
    if (!Send("probe stats", out)) return;
    static const std::regex pair(R"((\d+)=(\d+))");
    for (const std::string& l : Lines(out)) {
      std::map<int, int>* into = l.rfind("probe posted:", 0) == 0    ? &run_.posted
                                 : l.rfind("probe battles:", 0) == 0 ? &run_.battles
                                                                     : nullptr;
      if (into)
        for (auto it = std::sregex_iterator(l.begin(), l.end(), pair); it != std::sregex_iterator(); ++it)
          (*into)[std::stoi((*it)[1])] += std::stoi((*it)[2]);
      if (l.rfind("probe panels:", 0) == 0) {
        std::istringstream words(l.substr(13));
        for (std::string w; words >> w;) run_.panels.insert(w);
      }
    }
  }

  // Posts are counted per process: gathered before each restart and at the end.
  void Quit() {
    if (!sect_) return;
    Stats();
    sect_->Write("quit\n");
    // Wherever play stands, leaving ends cleanly: a sanitized build reports what the
    // scenes left behind (a leak) as the process ends.
    const int code = sect_->WaitWithin(kReplyMillis);
    const std::string tail = sect_->output.substr(std::min(read_, sect_->output.size()));
    if (ShowsACrash(tail)) {
      Fail("a crash report at the quit", tail);
    } else if (code != 0) {
      Fail("sect ended with " + std::to_string(code) + " at the quit", tail);
    }
    sect_.reset();
  }

  bool Failed() const { return !run_.failure.empty(); }

  // The command taps a control of a screen listed (drawn) after the battle screen.
  bool OverTheBattle(const std::string& command) const {
    if (command.empty() || !std::all_of(command.begin(), command.end(), [](char c) { return std::isdigit(c); }))
      return false;
    bool after = false;
    std::string panel;
    for (const Control& c : ControlsOf(lastScreen_))
      if (c.number == std::stoi(command)) panel = c.panel;
    for (const std::string& l : Lines(lastScreen_)) {
      if (l == "== Canvas/btlCtl ==")
        after = true;
      else if (after && l == "== " + panel + " ==")
        return true;
    }
    return false;
  }

  // The game's state line (`probe state`); empty when it could not be read.
  std::string State() {
    std::string out;
    if (!sect_ || !Send("probe state", out)) return "";
    for (const std::string& l : Lines(out)) {
      if (l.rfind("probe state:", 0) != 0) continue;
      // The kind of the battle that runs: the kinds the run has fought.
      static const std::regex running(R"(battle=1 .*kind=(\d+))");
      std::smatch m;
      if (std::regex_search(l, m, running)) ++run_.fought[std::stoi(m[1])];
      return l;
    }
    return "";
  }

  // A battle covers the screen: a tap made while it runs never travels, and buys or builds
  // only in a screen drawn over the battle (its resource button opens the holdings screen with
  // the upgrades and shops), never through what lies beneath it; a battle may pay silver.
  bool NothingActedUnderABattle(const std::string& before, const std::string& command, const std::string& screen) {
    static const std::regex state(R"(battle=(\d) city=(-?\d+) silver=(-?\d+) levels=([\d,-]+))");
    std::smatch a, b;
    if (!std::regex_search(before, a, state) || a[1] != "1") return true;
    const std::string after = State();
    if (!std::regex_search(after, b, state)) return true;
    std::string what;
    // Giving the battle up for the hero's home (a question drawn over it) ends it with a journey.
    if (a[2] != b[2] && !(b[1] == "0" && OverTheBattle(command)))
      what = "a journey";
    else if (!OverTheBattle(command) && a[4] != b[4])
      what = "an upgrade";
    else if (!OverTheBattle(command) && std::stoi(b[3]) < std::stoi(a[3]))
      what = "a purchase";
    if (what.empty()) return true;
    return Fail(what + " during a battle after \"" + command + "\" (" + before + " -> " + after + ")", screen);
  }

 private:
  std::string DataDir() const { return folder_.Path() + "/data"; }

  // Sends the command and a marker; the screen is what comes between them. A game that
  // ended itself (a quit button) is started again in the same folder.
  bool Send(const std::string& command, std::string& screen) {
    const std::string marker = "# step " + std::to_string(++markers_);
    sect_->Write((command.empty() ? "" : command + "\n") + marker + "\n");
    if (!sect_->ReadUntil("> " + marker + "\n", read_, kReplyMillis)) {
      const std::string tail = sect_->output.substr(read_);
      if (ShowsACrash(tail)) return Fail("a crash after \"" + command + "\"", tail);
      const int code = sect_->WaitWithin(kReplyMillis);
      if (code == 0 && tail.find("error:") == std::string::npos) {
        // The game left by its own control: start it again on the same folder.
        run_.script.push_back("# the game quit itself; started again");
        ++run_.restarts;
        // The ended game cannot be asked for its counts (asking would end here again).
        sect_.reset();
        if (run_.restarts > 50) return Fail("the game quits itself again and again");
        if (!Start()) return false;
        screen = lastScreen_;
        return true;
      }
      return Fail("sect ended with " + std::to_string(code) + " after \"" + command + "\"", tail);
    }
    const size_t end = sect_->output.find("> " + marker + "\n", read_);
    screen = sect_->output.substr(read_, end - read_);
    read_ = end + marker.size() + 3;
    if (ShowsACrash(screen)) return Fail("a crash report after \"" + command + "\"", screen);
    return true;
  }

  bool Fail(const std::string& why, const std::string& screen = "") {
    if (run_.failure.empty()) {
      run_.failure = why;
      run_.lastScreen = screen.empty() ? lastScreen_ : screen;
    }
    return false;
  }

  RandomRun& run_;
  engine::Random random_;
  std::unique_ptr<testsupport::ReferenceServer> own_;
  testsupport::ReferenceServer& server_;
  testsupport::TempFolder folder_{"sect-random"};
  std::unique_ptr<testsupport::SectProcess> sect_;
  size_t read_ = 0;
  int markers_ = 0;
  std::string lastScreen_;
  std::map<std::string, int> tried_;
  std::set<std::string> shownBefore_;  // the panels of the screen before the last one
  // A planned seed: its goals, the one taken up, and the pursuits since it was taken up (one
  // pursued too long gives way to the next).
  static constexpr int kPursueShare = 60;
  static constexpr int kGoalPatience = 300;
  static constexpr int kGoalTries = 8;
  std::vector<Goal> goals_;
  size_t goal_ = 0;
  int stalled_ = 0;
  bool joined_ = false;  // the hero joined a sect in this run
};

}  // namespace

std::string ScreenTextFault(const std::string& screen) {
  static const std::regex captioned(R"(^\s*\[(?:\d+|-)\] (.*)$)");
  for (const std::string& l : Lines(screen)) {
    if (const std::string w = ForeignWordIn(l); !w.empty()) return "a key or an English word (" + w + "): " + l;
    std::smatch m;
    const std::string caption = std::regex_match(l, m, captioned) ? std::string(m[1]) : std::string();
    if (const std::string k = RowKeyIn(l, caption); !k.empty()) return "a person key (" + k + "): " + l;
  }
  return ScreenFaultIn(ControlsOf(screen));
}

RandomRun PlayRandom(uint64_t seed, int steps, testsupport::ReferenceServer* server) {
  RandomRun run;
  run.seed = seed;
  Player player(seed, run, server);
  if (player.Start()) {
    for (; run.steps < steps; ++run.steps)
      if (!player.Step(player.Choose())) break;
  }
  player.Quit();
  return run;
}

std::string RandomRun::Report() const {
  std::ostringstream out;
  out << "seed " << seed << (planned ? " (planned)" : "") << ": " << steps << " steps, " << restarts << " restarts;"
      << " kinds fought:";
  const std::vector<std::string> kinds = BattleKindNames();
  for (const auto& [kind, n] : fought)
    out << " " << (static_cast<size_t>(kind) < kinds.size() ? kinds[static_cast<size_t>(kind)] : std::to_string(kind));
  if (!failure.empty()) {
    out << "\nFAILED at step " << steps << ": " << failure << "\nthe screen:\n"
        << lastScreen << "the steps (a script for sect from an empty data folder, logged in to the reference "
        << "server; RANDOM_PLAYER_SEEDS=" << seed << " RANDOM_PLAYER_STEPS=" << steps + 1
        << " scripts/explore plays them again):\n";
    for (const std::string& c : script) out << "  " << c << "\n";
  }
  out << "\n";
  return out.str();
}

}  // namespace wiring
