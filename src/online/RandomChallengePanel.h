#pragma once

// The floor challenge (the main controller's mjLayout): a climb of floors, each one battle
// of kind MHJT. A floor's battle is never stored: BuildFloorBattle makes it again from a
// generator seeded by the challenge seed (the record's seed base) and the cleared floors
// mod 100, so a floor always gives the same kind, place, stat pattern, enemies, rewards
// and buff offers. Leaving a floor's battle shows the panel one floor higher.

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"
#include "engine/Random.h"
#include "missions/FloorBattle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class BWItem;
class BtlInfo;

class RandomChallengePanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(RandomChallengePanel)

  static constexpr std::string_view kTitleLead = "秘境第";
  static constexpr std::string_view kTitleTail = "层";
  static constexpr std::string_view kStartQuestion = "尚无秘境加成，仍要进入本层吗？";
  static constexpr std::string_view kNoMoreOffersTip = "本层已无可更换的加成";
  static constexpr std::string_view kNoCoinsTip = "真气不足50，无法更换";
  static constexpr std::string_view kCoinTipLead = "当前真气：";
  static constexpr std::string_view kRankTip = "本渠道暂未开放秘境排行";
  // The platform mark (the save's version text) for which the rank button tells its tip.
  static constexpr std::string_view kRankTipMark = "0_sect";
  static constexpr std::string_view kOfferFormat = "{0}：{1}{2}";
  static constexpr std::array<std::string_view, 3> kChoiceTexts = {"更换（50真气）", "接受", "观看广告更换"};
  static constexpr std::string_view kPercentSuffix = "%";
  static constexpr std::string_view kOfferIndexLead = "offer";
  static constexpr std::string_view kRivalSeparator = "|";
  static constexpr int kRerollCost = 50;
  static constexpr int kOfferCount = 9;
  // The buff keys and their texts, same order.
  static constexpr const std::array<std::string_view, 14>& kOfferKeys = FloorBattle::kBuffKeys;
  static constexpr std::array<std::string_view, 14> kOfferTexts = {
      "攻击提升", "防御提升", "身法提升", "内力提升", "气血提升", "攻击增加", "防御增加",
      "身法增加", "内力增加", "气血增加", "命中增加", "暴击增加", "吸血提升", "破甲提升"};
  // Kind 0: enemies drawn with repeats; kind 3 adds the guard to the player's group.
  static constexpr std::array<std::string_view, 18> kKind0Units = {
      "tpl_山贼_dizi", "tpl_流寇_dizi", "tpl_水匪_dizi", "tpl_刀客_dizi", "tpl_剑客_dizi", "tpl_镖师_dizi",
      "tpl_刺客_dizi", "tpl_拳师_dizi", "tpl_力士_dizi", "tpl_枪手_dizi", "tpl_守军_dizi", "tpl_弓手_dizi",
      "tpl_马贼_dizi", "tpl_蛮兵_dizi", "tpl_海盗_dizi", "tpl_统领_dizi", "tpl_杀手_dizi", "tpl_浪人_dizi"};
  static constexpr std::string_view kGuardUnit = "tpl_护法_dizi";

  static RandomChallengePanel* Build(engine::Object* parent, const std::string& name = "RandomChallengePanel");

  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;
  // MHJT_XT: the number goes to the record; other types are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;

  void StartFloor();
  void StartFloorConfirmed();
  // Makes the floor's battle from its seed and posts it; returns it (tests read it).
  std::shared_ptr<BtlInfo> BuildFloorBattle();
  void ShowNextFloor();
  void OfferBuff();
  void OnBuffChoice(int choice);
  void NextOffer();
  void OpenXt();
  void ShowRankTip();
  void ShowCoinTip();
  std::shared_ptr<BWItem> BuildFloorStats() const;
  // The stored value of a drawn one by the key's group (0-4: /10 + 1; 5-11: as drawn; 12-13: /12 + 1).
  static int OfferValue(int keyIndex, int drawn);
  int OfferIndex() const;
  void SetOfferIndex(int index);
  void RefreshTitle();

  engine::Ref<engine::Button> btnStart, btnChange, btnPaiXing, btnLB, btnGX;
  engine::Ref<engine::Text> title;
  std::array<std::vector<std::string>, 4> placeLists;
  std::vector<std::string> offerList;
  std::optional<engine::Random> generator;
  // Gates the start and the offers by its remaining forges; nothing sets it.
  std::shared_ptr<BWItem> statBlock;
  int xtRdIndex = 0;
  std::string offerIndexText = std::string(kOfferIndexLead) + "_0";

 private:
  void FirstActive();
  int ForgesLeft() const;
  bool firstActiveDone_ = false;
};

}  // namespace game
