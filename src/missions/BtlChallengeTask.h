#pragma once

// The sect challenge task: the event of a sect's home city, a child of the travel task that
// plays in its conversation. It opens the sect's menu (leave, join, enter, the tower
// challenge, a donation) unless the player already stays in the city; while the player
// stays, the random choice lists draw its city actions (BtlChallengeTaskActions.cpp), many of
// which start a challenge battle and note its BtlType; the battle's end pays by that type.
//
//   auto task = BtlChallengeTask::Make<ChallengeTaskKind3>(ctl, city, travel);   // a kind
//
// A kind's opening steps (Open) run once the task is held by a shared pointer, so that the
// callbacks of its steps can keep it weakly.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/PlotEvent.h"

namespace game {

class CityItem;
class MissionTplBase;
class SectInfo;
class Skill;
class UnitData;
struct ChallengeKindRow;

class BtlChallengeTask : public PlotEvent {
 public:
  // The challenge under way; every result sets it back to None.
  enum class BtlType : int { None = 0, Exam = 1, QR = 2, RQ = 3, YX = 4, SB = 5, TZ = 6 };

  // ---- Speakers and the menu ----
  static constexpr std::string_view kMenuJoin = "拜入门下";
  static constexpr std::string_view kMenuEnter = "进入门派";
  static constexpr std::string_view kMenuTower = "挑战试剑塔";
  static constexpr std::string_view kMenuDonate = "捐赠";
  static constexpr std::string_view kRefuse = "算了";
  static constexpr std::string_view kAccept = "好";
  static constexpr std::string_view kPay = "交出信物";
  static constexpr std::string_view kDonate = "捐赠";
  // The item a visitor hands over to enter (a chest of the item catalogue).
  static constexpr std::string_view kTokenItem = "英雄帖";

  // ---- Lines of the menu (formats take the number named) ----
  static constexpr std::string_view kStoryTooEarlyLine = "山门紧闭，此时还进不去。";
  static constexpr std::string_view kAlignmentMinFormat = "本派只收正气在{0}以上的弟子。";
  static constexpr std::string_view kAlignmentMaxFormat = "本派只收正气不高于{0}的弟子。";
  static constexpr std::string_view kStandingFormat = "阁下声望不足{0}，本派不敢收留。";
  static constexpr std::string_view kWeakSectFormat = "本派元气大伤，暂不收徒。({0})";
  static constexpr std::string_view kLeaveOldSectQuestion = "你已有门派，要叛出师门改投此派吗？";
  static constexpr std::string_view kStayLoyalLine = "我还是不背弃师门了。";
  static constexpr std::string_view kWelcomeLine = "欢迎加入本派，望你勤加修炼。";
  static constexpr std::string_view kJoinedLine = "你拜入了门派。";
  static constexpr std::string_view kTokenFormat = "外人入内需交出{0}张英雄帖。";
  static constexpr std::string_view kNoTokenTip = "英雄帖不足";
  static constexpr std::string_view kTokenRefusedLine = "你转身离开了山门。";
  static constexpr std::string_view kTowerClosedLine = "试剑塔已被挑战到顶，暂不开放。";
  static constexpr std::string_view kTowerRewardFormat = "闯过试剑塔者，可得元宝{0}。";
  static constexpr std::string_view kTowerRulesLine = "塔中皆是本派好手，需以一敌众。";
  static constexpr std::string_view kTowerStandingFormat = "声望不足{0}者，不得入塔。";
  static constexpr std::string_view kTowerFeeFormat = "入塔需缴纳银两{0}。";
  static constexpr std::string_view kTowerRefusedLine = "那就改日再来吧。";
  static constexpr std::string_view kDonationFormat = "本派正需{0}，捐赠{1}可好？";
  static constexpr std::string_view kDonationFullTip = "本派势力已盛，无需捐赠";
  static constexpr std::string_view kDonationThanksTip = "多谢施主慷慨，本派势力有所增长";

  // ---- The random choice lists ----
  // The twelve fixed actions of every pool (fortune, windfall and cultivation stand twice).
  static constexpr std::string_view kActFortune = "寻访机缘";
  static constexpr std::string_view kActWindfall = "意外之财";
  static constexpr std::string_view kActCultivation = "静坐修心";
  static constexpr std::string_view kActTimedTrial = "限时试炼";
  static constexpr std::string_view kActGiftRolls = "门派赏赐";
  static constexpr std::string_view kActStipend = "领取月例";
  static constexpr std::string_view kActSkillTrainA = "研习招式";
  static constexpr std::string_view kActAttrTrain = "锤炼筋骨";
  static constexpr std::string_view kActSkillTrainB = "参悟心法";
  // The member keys (members only): key 3 and key 4 carry an amount after the separator.
  static constexpr std::string_view kActWanderer = "江湖游侠";
  static constexpr std::string_view kActPointsExchange = "贡献换声望";
  static constexpr std::string_view kActRivalDuel = "挑战宿敌";
  static constexpr std::string_view kActRivalRaid = "突袭宿敌";
  // The first name of every kind's pool.
  static constexpr std::string_view kActDiscipleDuel = "与弟子切磋";
  // A person line holding the marker names a sect person (the key is cut at the first '-').
  static constexpr std::string_view kSectMarker = "-";
  static constexpr std::string_view kMasterSuffix = "-掌门";
  // Pool names are drawn in blue; the dialogue box shows the name alone, so the picked
  // button's text is the name itself.
  static constexpr std::string_view kTitleFormat = "#蓝_{0}";
  // The caption of a marked person line: the name, then the title after the marker.
  static constexpr std::string_view kTitledNameFormat = "{0}·{1}";

  // ---- Results ----
  static constexpr std::string_view kExamWonFormat = "恭喜晋升为{0}，门派贡献加成{1}。";
  static constexpr std::string_view kExamLostLine = "还需多加磨炼。";
  static constexpr std::string_view kPointsWonFormat = "门派得到贡献{0}。";
  static constexpr std::string_view kRaidWonFormat = "门派得到贡献{0}，{1}势力下降{2}。";
  static constexpr std::string_view kDuelLostLine = "哼，不过如此。";
  static constexpr std::string_view kTrialWonOpponent = "好身手，坚持到了最后！";
  static constexpr std::string_view kTrialWonHero = "承让了。";
  static constexpr std::string_view kTrialWonFormat = "门派得到贡献{0}，你获得体力{1}。";
  static constexpr std::string_view kTrialLostOpponent = "时间未到你就倒下了。";
  static constexpr std::string_view kTrialLostHero = "下次一定撑住。";
  static constexpr std::string_view kTowerWonLines[4] = {"塔已闯过！", "阁下武艺超群，佩服。", "承让。",
                                                         "这是塔中的奖赏，请收下。"};
  static constexpr std::string_view kTowerWonFormat = "试剑塔升至第{0}层，获得元宝{1}。{2}";
  static constexpr std::string_view kTowerOddText = "塔顶的风更冷了。";
  static constexpr std::string_view kTowerEvenText = "塔中传来钟声。";
  static constexpr std::string_view kTowerLostLine = "塔中高手果然厉害。";
  // The task rows a won wandering fighter (or its quiet gain) and a member's windfall advance.
  static std::string_view WandererTask();
  static std::string_view WindfallTask();

  BtlChallengeTask(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent);

  // A plain task at city, sharing the parent's step queue (no menu, no pools).
  static std::shared_ptr<BtlChallengeTask> Create(GameCtl* ctl, CityItem* city,
                                                  const std::shared_ptr<PlotEvent>& parent);
  // A kind: made, then opened.
  template <class Kind>
  static std::shared_ptr<BtlChallengeTask> Make(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent) {
    auto task = std::make_shared<Kind>(ctl, city, std::move(parent));
    task->Open();
    return task;
  }

  // ---- Virtual operations (after PlotEvent's) ----
  // The base's end, the head step dropped once more, then the result by btlType; after TZ
  // the menu again. btlType is None afterwards.
  void FinishEvent(bool won) override;
  // One of the fourteen action keys, else a person line (BtlChallengeTaskActions.cpp).
  void HandleCityAction(const std::string& key, int amount) override;
  // The twelve fixed actions, then the names: one more pool.
  void AddLinePools(const std::vector<std::string>& names) override;
  // The first list after joining or entering always offers the master.
  std::vector<std::string> OnChoiceList(const std::vector<std::string>& lines) override;
  // A person line reads by the person's name, a marked one with its title ("罗柏英·掌门").
  std::string ChoiceCaption(const std::string& line) const override;
  // A battle that ended without an outcome pays nothing, now or later.
  void OnBattleAbandoned() override;
  // gain(50) to one random attribute; its text.
  virtual std::string GrantAttributeReward();
  // The sect menu.
  virtual void StartChallenge();
  // Nothing calls it.
  virtual void OnChallengeDone() {}
  // The experience a training amount gives the skill.
  virtual int AdjustSkillValue(Skill& skill, int amount);
  // The kind's opening steps; none for a plain task.
  virtual void Open() {}

  // ---- The menu ----
  // Opens the challenge while the stay flag (the player's fourth progress value) is 0; the
  // travel task clears the flag when the player moves on.
  void StartUnlessBlocked();
  std::string FormatTitle(const std::string& text) const;
  // The record of the sect named by the task city's label; none for a city of no sect.
  std::shared_ptr<SectInfo> GetCitySect() const;
  void AddMemberActions();
  void JoinSect();
  void Join();
  void Enter();
  void OfferEntryToken();
  void OfferTowerChallenge();
  void OfferDonation();
  // The tower fee at the stored city level.
  int TowerFee() const;
  // The fixed steps of a full kind's opening, from its row.
  void OpenFullKind(const ChallengeKindRow& row);
  // A stub's opening: its intro line, then the start, which offers travel.
  void OpenStubKind(std::string_view intro);
  // The parent's travel offer (nothing without a travel task as parent).
  void OfferTravelOfParent();

  // ---- City actions (BtlChallengeTaskActions.cpp) ----
  // level × sectTier × 20 + base, level the stored city level.
  int Gain(int base) const;
  std::string RaiseRandomAttribute(int amount);
  // The trained skill's text, or none (6 draws in 10, or nothing to train).
  std::optional<std::string> TrainRandomSkill(int amountA, int amountB);
  void OfferRewardRolls();
  void QueueRewardRoll(bool paid, const std::string& countText);

  // ---- Parameters (a kind sets them) and state ----
  int sectTier = 1;
  int storyStepNeeded = 0;
  int alignmentNeeded = 0;
  int standingNeeded = 0;
  int challengeFeeBase = 0;
  std::string speakerKey;
  std::string rivalSectKey;
  std::string masterKey;
  std::string donationResource;
  std::shared_ptr<MissionTplBase> missionTpl;
  int pendingReward = 0;
  int progressCount = 0;
  int choiceListsShown = 0;
  BtlType btlType = BtlType::None;
  std::shared_ptr<UnitData> opponent;
  int rewardTier = 0;
  std::vector<std::shared_ptr<Skill>> skillPoolA;
  std::vector<std::shared_ptr<Skill>> skillPoolB;

 protected:
  std::weak_ptr<BtlChallengeTask> Self();
  // The label of the map's current city (the task's city when there is no map).
  std::string CurrentCityLabel() const;
  // The label of the task's city.
  std::string CityLabel() const;
  int CityLevel() const;
  // A spokesman's refusal of one number, then the menu again.
  void Refuse(std::string_view format, int number);
  std::string OpponentSpeaker() const;
  void HandlePersonLine(const std::string& key);
  void OfferFight(std::string_view declineSpeaker, std::string_view declineLine, OnDailogClickDlg accept);
};

}  // namespace game
