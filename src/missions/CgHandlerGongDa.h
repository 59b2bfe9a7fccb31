#pragma once

// The siege and rescue handler (GongDa, JiuYuan): the opening story, the sect effect on the
// besieged side, the sides fielded in fixed waves, skill-book loot from fallen invaders,
// the place's threat state, a beaten sect's fall. Emptied sides stay in the battle.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/UnitData.h"
#include "missions/CgHandler.h"

namespace game {

class CtyInfo;

class CgHandlerGongDa : public CgHandler {
 public:
  // ---- Fixed texts ----
  static constexpr std::string_view kSpecialUnitTip = "攻城器械，需集中攻击方能摧毁。";
  // The six seats and the two names their sieges tell of, joined by the bar.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kSiegeSides = {{
      {"华山派", "华山弟子|华山守山长老"},
      {"逍遥派", "逍遥弟子|逍遥护法"},
      {"峨眉派", "峨眉弟子|峨眉守山师太"},
      {"丐帮", "丐帮弟子|丐帮执法长老"},
      {"明教", "明教教众|明教护教法王"},
      {"星宿派", "星宿弟子|星宿大弟子"},
  }};
  // A place outside the table: its own name against its guards.
  static constexpr std::string_view kOtherSideName = "守军";
  static constexpr char kSideSeparator = '|';
  static constexpr std::string_view kRescueLine = "敌军来犯，速去驰援！";
  static constexpr std::string_view kRescueFormat = "{0}危在旦夕，{1}。";
  static constexpr std::string_view kClosingFormat = "{0}与{1}的大战一触即发！";
  static constexpr std::string_view kRetakeLine = "此地已被外敌占据，夺回它！";
  static constexpr std::string_view kFallenSectLine = "此派早已覆灭，残部仍在负隅顽抗。";
  static constexpr std::array<std::string_view, 5> kSiegeLines = {"今日便是你派覆灭之时！", "休得猖狂！",
                                                                  "双方剑拔弩张，杀气弥漫。",
                                                                  "想进山门，先问过我手中的剑。", "那就手底下见真章！"};
  // The siege engine: damage-scaled, it ends the seat's effect when it falls.
  static constexpr std::string_view kSpecialUnitKey = "gc01";
  static constexpr std::string_view kEffectEndTip = "攻城器械被毁，守方的地利优势荡然无存！";
  // Invaders: their class text, the two with the lower drop chance, the moves never dropped.
  static constexpr std::string_view kInvaderClass = UnitData::kDefaultCategory;
  static constexpr std::array<std::string_view, 2> kWeakDropKeys = {"wms01", "wms02"};
  static constexpr std::array<std::string_view, 2> kNeverDropped = {"沧月剑意", "三绝剑法"};
  static constexpr std::string_view kLootStart = "缴获秘籍残页：";
  static constexpr std::string_view kLootLineFormat = "{0}×{1}，";
  static constexpr std::string_view kThreatTip = "外敌已退，此地转危为安！";
  static constexpr std::string_view kRetakeTipStart = "成功收复";
  static constexpr std::string_view kRetakeTipEnd = "！";
  static constexpr std::string_view kSectFallenLine = "该派已然覆灭。";
  static constexpr std::string_view kSectFallsLine = "从此江湖再无此派！";
  static constexpr std::string_view kLeaderFallsLine = "罢了……我派气数已尽。";
  static constexpr std::string_view kSectFallsTip = "门派覆灭，其势力从江湖上消失了。";
  static constexpr std::string_view kRewardItem = "舍利子";
  static constexpr int kRewardCount = 2;
  static constexpr int kLootMost = 30;

  explicit CgHandlerGongDa(BtlCtl* ctl) : CgHandler(ctl) { removeEmptySides = false; }

  void PrepareBattle(BtlInfo& info) override;
  bool OnCgBattleStart(BtlInfo& info) override;
  void OnCgNewRound() override {}
  void OnCgBattleMessage(MsgCenter::Type type) override;
  void OnCgUnitFielded(BtlUnit* /*unit*/) override {}
  bool DeployCgRound(bool flag) override;
  void OnCgUnitKilled(BtlUnit* unit) override;
  bool OnCgBattleEnd() override;
  bool CgBlocksLeave() override { return false; }

  // The tip of a special unit (a damage-scaled one) that the player tapped.
  void ShowSpecialUnitTip();
  bool HasSiegeSucceeded() const;
  // The two names of a place's siege joined by the bar; a place outside the table gets its
  // own name and its guards.
  static std::string GetSiegeSideNames(const std::string& placeName);
  // How many books a loot count gives at the player's progress number f.
  static int LootBooks(int f, int count);

  std::shared_ptr<BtlInfo> info;
  // Skill key -> count, in the order first met; none: nothing is collected.
  std::optional<std::vector<std::pair<std::string, int>>> lootTable;

 private:
  CtyInfo* City() const;
  bool AtHeroSect() const;
  void AddLoot(const std::string& key);
  void SettleThreat(bool& retaken);
  void CheckSectFall(BtlUnit& unit);
};

}  // namespace game
