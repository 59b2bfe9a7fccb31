#pragma once

// The stronghold handler (DiJudian, ZDJD): who holds the place, the DiJudian opening with
// its four options (fight, pay tokens, an advertisement, leave), the sects still to beat,
// and the holder settled on the city record once none is left. It is told of every fallen
// unit before the default kill handling.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DialogRequestBase.h"
#include "data/ItemIds.h"
#include "engine/Ref.h"
#include "missions/BtlInfo.h"

namespace game {

class BtlCtl;
class BtlUnit;
class CtyInfo;
class GameCtl;
class JdHandler;

// The DiJudian opening choice: the token cost and its handler.
class JdStartChoice {
 public:
  // 0 fight, 1 pay tokens, 2 an advertisement, 3 leave.
  void OnOption(int index, const ChoiceButtons& buttons);

  int cost = 0;
  std::weak_ptr<JdHandler> handler;
};

class JdHandler : public std::enable_shared_from_this<JdHandler> {
 public:
  // ---- Fixed texts ----
  static constexpr std::string_view kEscortTaskId = "护送门人";
  static constexpr std::string_view kSettleTaskId = "夺取据点";
  static constexpr std::string_view kOpeningLine = "来者何人，竟敢擅闯据点！";
  static constexpr std::string_view kHeroLineStart = "在下";
  static constexpr std::string_view kHeroLineMiddle = "，";
  static constexpr std::string_view kHeroLineEnd = "门下，特来讨教。";
  static constexpr std::string_view kCostFormat = "我派声势{0}，要过此关，需交{1}枚令牌。{2}";
  static constexpr std::string_view kAdNote = "或看一段广告也可通行。";
  static constexpr std::array<std::string_view, 4> kOptions = {"硬闯", "交令牌", "看广告", "离开"};
  static constexpr std::array<std::string_view, 3> kFightLines = {"不自量力！", "一场恶战在所难免。",
                                                                  "据点守卫蜂拥而上！"};
  static constexpr std::string_view kTokenItem = ItemIds::Cons(35);
  static constexpr std::string_view kFewTokensTip = "令牌不足";
  static constexpr std::string_view kAdQuestion = "观看一段广告即可通过守卫，是否观看？";
  static constexpr std::string_view kGuardsPassedTip = "守卫放行，你顺利通过了关卡。";
  static constexpr std::string_view kContestedStart = "据点由";
  static constexpr std::string_view kContestedOwn = "把守，击败他们便可独占此地！";
  static constexpr std::string_view kContestedBoth = "与";
  static constexpr std::string_view kContestedEnd = "正在争夺此地！";
  static constexpr std::string_view kContestedSettledTip = "据点争夺战结束！";
  static constexpr std::string_view kHeldSettledTip = "据点守军已被击溃！";
  static constexpr std::string_view kLeaveBlockedTip = "据点守军尚在，无法离开";
  static constexpr char kHolderSeparator = '|';
  static constexpr int kHolderSettledFlag = 1;

  explicit JdHandler(BtlCtl* ctl);

  // ---- The battle's moments ----
  void JdPrepareBattle(BtlInfo& info);
  // True for both stronghold kinds: the story resumes the battle.
  bool JdStartStory(BtlInfo& info);
  void JdOnHeroFielded(bool heroOnly);
  void JdOnUnitKilled(BtlUnit* unit);
  bool JdBlocksLeave();
  void JdEndBattle() { pendingSects.clear(); }

  // Tokens for a holder of that power: 5 (1000 or more) to 15.
  static int TokenCost(int power);
  // Guards gone: the third side leaves, the chapter view closes, the battle goes on.
  void PassGuards();
  // Pays the tokens from the list that holds them; false (a tip) when too few.
  bool PayTokens(int cost);

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
  BtlInfo::Type kind = BtlInfo::Type::Normal;
  std::string sectA;
  std::string sectB;
  std::vector<std::string> pendingSects;
  bool guardsPresent = true;

 private:
  CtyInfo* City() const;
  std::string HeroSect() const;
  void Resume();
  std::shared_ptr<JdStartChoice> startChoice_;
};

}  // namespace game
