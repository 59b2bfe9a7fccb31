#pragma once

// The battle operation panel: the player's side of a battle. It turns the battle screen's
// buttons into the hero's actions, shows which units the selected item can reach and which
// points the hero can move to, keeps the item row and the skill texts up to date, shows
// short battle messages, switches the hero between hand play and automatic play (its AI's
// isAuto), and asks before surrender and leaving. It draws nothing of its own: every widget
// is a field of BtlCtl. One panel serves the whole run; GameCtl's set-up makes it.
//
//   auto panel = BtlUIHandle::Construct(btlCtl);   // btlCtl->btlUIHandle == panel
//   panel->ShowBattleMessage("获得经验20", 1.5f);

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SkillTypes.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class BtlCtl;
class BtlMapPoint;
class BtlUnit;
class ItemData;

class BtlUIHandle : public std::enable_shared_from_this<BtlUIHandle> {
 public:
  // ---- Fixed texts ----
  static constexpr std::string_view kMessageHead = "【战况】";
  static constexpr std::string_view kMessageSeparator = "\n";
  static constexpr int kMessageKeep = 3;
  static constexpr std::string_view kItemCountSeparator = "×";
  static constexpr std::string_view kChargeSuffix = "%";
  // The refusals.
  static constexpr std::string_view kSealedTip = "物品已被封禁，暂时无法使用";
  static constexpr std::string_view kAutoOnTip = "自动战斗中，无法操作";
  static constexpr std::string_view kMhjtTip = "此战中不能这样做";
  static constexpr std::string_view kTopTierTip = "擂主之战，不能这样做";
  static constexpr std::string_view kWeiBuTip = "被围攻时无暇更换招式";
  static constexpr std::string_view kNotHeroTurnTip = "还没轮到你行动";
  static constexpr std::string_view kBesiegedTip = "本派正被围攻，不能离开";
  static constexpr std::string_view kNoPostTip = "须站在出口处才能驻守";
  static constexpr std::string_view kEventItemTip = "此战中不能使用这件物品";
  static constexpr std::string_view kArmourTipHead = "防具，自动生效：";
  // Automatic battle and the post.
  static constexpr std::string_view kStopHoldQuestion = "放弃驻守此地吗？";
  static constexpr std::string_view kHoldQuestion = "留下驻守，占领此地吗？";
  static constexpr float kAutoTimeScale = 1.6f;
  // The situation tip.
  static constexpr std::string_view kDetailPlain = "击败所有敌人即可获胜。";
  static constexpr std::string_view kContestHead = "已击败";
  static constexpr std::string_view kContestMid = "人，最高纪录";
  static constexpr std::string_view kContestTail = "人。";
  // In order: LeiTai's, BiWu's and WeiBu's place; each reads its own best count.
  static constexpr std::string_view kContestPlaces[3] = {"擂台", "比武场", "围攻场"};
  // {0}-{2} the description's three tip texts, {3} the resources left, {4} the defenders left.
  static constexpr std::string_view kDetailOwnFormat = "{0}{1}{2}\n本派城池，剩余资源{3}，守军{4}人。";
  static constexpr std::string_view kDetailOtherFormat = "{0}{1}{2}\n剩余资源{3}，敌方守军{4}人。";
  // Surrender.
  static constexpr std::string_view kEventSurrenderQuestion = "认输将结束这场比试，确定吗？";
  static constexpr std::string_view kSurrenderQuestion = "投降即算战败，确定投降吗？";
  // Leaving.
  static constexpr std::string_view kMhjtLeaveQuestion = "放弃本次挑战吗？";
  static constexpr std::string_view kHomeLeaveText = "要离开本派吗？";
  static constexpr std::string_view kCityLeaveHead = "要离开";
  static constexpr std::string_view kCityLeaveTail = "吗？";
  static constexpr std::string_view kLeaveQuestion = "确定离开";
  static constexpr std::string_view kChoiceStay = "留下";
  static constexpr std::string_view kChoiceLeave = "离开";
  static constexpr std::string_view kChoiceHold = "驻守";
  // Inside an infiltrated home: the way out, or on inside.
  static constexpr std::string_view kInfiltratedHead = "你已潜入";
  static constexpr std::string_view kInfiltratedTail = "，是就此离开，还是闯入山门？";
  static constexpr std::string_view kChoiceGoIn = "闯入山门";
  static constexpr std::string_view kHomeQuestionHead = "放弃此战，返回";
  static constexpr std::string_view kHomeQuestionTail = "吗？";

  // Colours of a selected weapon, a selected self-use item, a fully charged skill, a skill
  // still charging and a disabled item.
  static constexpr engine::Color kWeaponSelected{245 / 255.0f, 174 / 255.0f, 117 / 255.0f, 1.0f};
  static constexpr engine::Color kSelfUseSelected{1 / 255.0f, 197 / 255.0f, 87 / 255.0f, 1.0f};
  static constexpr engine::Color kCharged{0.0f, 113 / 255.0f, 35 / 255.0f, 1.0f};
  static constexpr engine::Color kCharging{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kDisabled{0.7f, 0.7f, 0.7f, 1.0f};

  // Makes the panel, stores it as the controller's btlUIHandle and binds the buttons.
  static std::shared_ptr<BtlUIHandle> Construct(BtlCtl* ctl);

  engine::Ref<BtlCtl> btlCtl;
  engine::Color weaponSelectedColor = kWeaponSelected;
  engine::Color selfUseSelectedColor = kSelfUseSelected;
  engine::Color chargedColor = kCharged;
  engine::Tween messageTween;
  // The kept battle messages, oldest first.
  std::vector<std::string> messages;

  // ---- Messages ----
  // Keeps the text (the oldest beyond three goes), shows the tip newest first and hides
  // it, with all messages, once the latest message's seconds have passed.
  void ShowBattleMessage(const std::string& text, float seconds);
  void HideBattleMessage();
  // The tip's text: the head, then the messages newest first.
  std::string BuildMessageText() const;

  // ---- Automatic battle ----
  // The hero's AI plays it; on the hero's turn it acts at once.
  void StartAutoBattle();
  // The player plays the hero again.
  void StopAutoBattle();
  // The input blocker: always on while the hero plays by itself, else as asked.
  void SetBaffle(bool on);
  void OnAutoClick();
  void OnBaffleClick();

  // ---- Reach ----
  // Distance in the plane from the hero's place, strictly below its range.
  bool InHeroReach(float x, float y) const;
  void HighlightMovePoints(bool on);
  void UpdateNpcReach();
  void ClearTargets();
  void ShowAttackTargets(SkillEnum kind);
  void ShowSelfTarget();

  // ---- Items ----
  void SelectItem(const std::shared_ptr<ItemData>& item, bool fromClick);
  void AddItemButton(const std::shared_ptr<ItemData>& item);
  static void SetItemLabel(engine::Text* label, const ItemData& item);
  static std::string ItemLabel(const ItemData& item);
  void OnItemClick(const std::shared_ptr<ItemData>& item);
  void RefreshItemButtons();
  // The selected item's image turns white again (the turn ended).
  void ResetSelectedButtonColour();
  void UseItemOn(BtlUnit* target);

  // ---- Skill texts and scrolling ----
  void RefreshSkillTexts();
  void ScrollToPoint(BtlMapPoint* point);

  // ---- The battle screen's buttons ----
  void OnMoveClick();
  void OnRestClick();
  void OnBtlDetailClick();
  void OnDXZYClick();
  void OnPackClick();
  void OnPersonClick();
  void OnTaskClick();
  void OnZhusheClick();
  // The situation tip.
  void OnDetailClick();
  std::string BuildDetailText() const;
  void OnTouXiangClick();
  // Surrender in an event battle: the battle ends.
  void OnEventSurrenderYes();
  // Surrender elsewhere: the hero's HP goes to 0 and the battle ends, a defeat.
  void OnSurrenderYes();
  // Click sound, then RequestLeave without a point.
  void OnLeaveClick();
  // The leave button (no point) or an exit point's Battle_Leave.
  void RequestLeave(BtlMapPoint* point);
  // The home control: asked as a leave is (the same refusals), the battle is given up and
  // the hero goes back to the sect's home.
  void OnHomeClick();
  // The battle screen is shown and its event-battle handler fights a top-tier champion.
  bool IsTopTierEvent() const;
  // The no-answer of every confirm dialog: nothing happens.
  static bool OnNo() { return false; }

  // ---- What tests and the screen read ----
  std::vector<std::shared_ptr<ItemData>> itemButtons;
  engine::Ref<BtlMapPoint> leavePoint;
  int leaveRequests = 0;
  int skillTextRefreshes = 0;
  int itemButtonRefreshes = 0;
  engine::Ref<BtlMapPoint> scrolledTo;
  // The latest battle message and its seconds.
  std::string battleMessage;
  float battleMessageSeconds = 0.0f;

 private:
  BtlUnit* Hero() const;
  bool IsHeroTurn() const;
  // A besieged home (with its tip), a duel or a contest holds the hero on the map.
  bool LeaveHeld(const BtlCtl& ctl) const;
  bool BattleShown() const;
  void Tip(std::string_view text) const;
  // Refusals (a), (b) and (c) in order: true when one was shown.
  bool Refused() const;
  void BindButtons();
  void EndBattle();
  // The item button's image, when it has one.
  static void Colour(const ItemData& item, engine::Color colour);
};

}  // namespace game
