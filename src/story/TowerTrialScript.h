#pragma once

// The tower trial: the player buys an entry with gems and fights five stages of three
// opponents in a row; each cleared run raises the trial level. Its state lives in the run
// record and the settings store, not in the save.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "story/PlotEvent.h"

namespace game {

class CityItem;
class Team;

class TowerTrialScript : public PlotEvent {
 public:
  // ---- Fixed texts and values (levels and prices are decimal texts) ----
  static constexpr std::string_view kDefaultEntryPrice = "20";
  static constexpr std::string_view kDailyStartPrice = "20";
  static constexpr int kPriceCap = 640;
  static constexpr std::string_view kStartLevel = "1";
  // Counts as closed: a lost stage closes the trial.
  static constexpr std::string_view kResetLevel = "0";
  static constexpr char kPartSeparator = '|';
  static constexpr std::string_view kListSeparator = "、";
  static constexpr std::string_view kGenericPrefix = "tpl_";
  static constexpr std::string_view kWelcomeLine = "通天塔前，守塔人拦住了去路。";
  static constexpr std::string_view kEntryFormat = "今日入塔需宝石{0}颗。";
  static constexpr std::string_view kEntryOptionStart = "入塔（";
  static constexpr std::string_view kEntryOptionEnd = "宝石）";
  static constexpr std::string_view kLevelOptionFormat = "直上第{0}层（{1}宝石）";
  static constexpr std::string_view kShortGemsTip = "宝石不足";
  static constexpr std::string_view kStartLine = "塔门已开，随时可以登塔。";
  static constexpr std::string_view kStartOptionStart = "挑战第";
  static constexpr std::string_view kStartOptionEnd = "层";
  static constexpr std::string_view kStageFormat = "第{0}层第{1}关，守关者：";
  static constexpr std::string_view kClimbLine = "五关皆破，更上一层！";
  // The keeper's free lesson in the trial tower beside his own, before any entry.
  static constexpr std::string_view kPracticeOption = "先到试炼塔练手";
  static constexpr std::string_view kPracticeLeadLine = "守塔人领你走进一旁的试炼塔，塔中立着几个木人。";
  static constexpr std::string_view kPracticeDoneLine = "练过了手，守塔人又迎了上来。";

  // Shared by every trial: the bag and team screens refuse while false; the deployment
  // panel refuses changes while runActive.
  static inline bool bagAllowed = true;
  static inline bool runActive = false;

  static std::shared_ptr<TowerTrialScript> Construct(GameCtl* ctl, CityItem* city,
                                                     const std::shared_ptr<PlotEvent>& parent);

  void OpenTrial();
  void OfferEntry();
  void OnEntryPaid(int option);
  // The guided lesson (ChuangGuan) in the trial tower: free, the hero unhurt; leaving it
  // brings the keeper's entry offer back.
  void StartPractice();
  // The lesson is over, however it ended: the keeper asks again.
  void EndPractice();
  void OfferStart();
  void OnStartChoice(int option);
  void ShowStage();
  void FightStage();
  void ClimbAgain();
  void AddStageText(const std::string& text);
  void AddStageTeam(const std::vector<std::string>& ids);

  void ShowRandomChoices() override {}
  void OnGameMessage(MsgCenter::Type type, const std::any& payload) override;

  // The current trial level; a text that is no number reads as the reset level.
  int TrialLevel() const;
  // The best level; a text that is no number reads as 0.
  int BestLevel() const;

  int stage = 1;
  std::string entryPrice{kDefaultEntryPrice};
  std::vector<std::shared_ptr<Team>> stageTeams;
  std::vector<std::string> stageTexts;
  // The travel task the trial was started from.
  std::weak_ptr<PlotEvent> travelParent;
  // The lesson is being fought.
  bool practiceRunning = false;

 private:
  void Leave();

  std::weak_ptr<TowerTrialScript> Self() { return std::static_pointer_cast<TowerTrialScript>(shared_from_this()); }
  int EntryPrice() const;
};

}  // namespace game
