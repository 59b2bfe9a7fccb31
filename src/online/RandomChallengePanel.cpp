/*
 * Builds a floor's battle from a seeded generator and, once the floor is left, offers buffs for
 * the next. StartFloor leads to BuildFloorBattle, which fills offerList and posts the finished
 * BtlInfo; ShowNextFloor later starts OfferBuff, and OnBuffChoice takes the offer or moves on to
 * another. An accepted offer travels as an MHJT_XT message to OnPanelMessage, stays in the
 * player's record and is used up by the next BuildFloorBattle. The forge count in statBlock
 * decides both whether StartFloor asks first and whether offers appear.
 */
#include "online/RandomChallengePanel.h"

#include <algorithm>

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/MoreSelectDlg.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "online/NativeCallBridge.h"
#include "panels/UnitInfoPanel.h"
#include "panels/XtLayout.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

using KeyList = BtlInfo::KeyList;

// The place is drawn by index, so adding, removing or reordering names changes which place an
// existing seed leads to. A name may stand in several lists, because the kind and not the place
// picks the battle's rules.
constexpr std::array<std::string_view, 11> kPlaces0 = {"洛阳", "长安", "开封", "扬州", "苏州", "杭州",
                                                       "成都", "襄阳", "大理", "太原", "兰州"};
constexpr std::array<std::string_view, 8> kPlaces1 = {"泉州", "金陵", "武昌", "济南", "幽州", "凉州", "岳阳", "荆州"};
constexpr std::array<std::string_view, 7> kPlaces2 = {"临安", "江陵", "洛阳", "长安", "扬州", "成都", "襄阳"};

// The pattern factors of maxHp, atk, def, spd, nl, dao, jian, qiang, st, qt, gong, qita, bs.
constexpr int kPatterns[6][13] = {
    {13, 8, 8, 8, 13, 85, 75, 63, 52, 87, 52, 52, 10},   {8, 8, 13, 8, 13, 63, 75, 85, 52, 87, 52, 87, 6},
    {8, 18, 13, 13, 8, 35, 35, 43, 85, 87, 96, 87, 6},   {8, 18, 2, 13, 12, 35, 62, 83, 25, 15, 96, 87, 30},
    {12, 6, 25, 18, 18, 25, 25, 25, 62, 58, 96, 15, 25}, {12, 12, 12, 12, 15, 68, 68, 68, 68, 68, 68, 68, 32},
};

template <size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& from) {
  return std::vector<std::string>(from.begin(), from.end());
}

std::vector<std::string> SixSects() {
  return {std::string(SectMgr::kSectKeys[7]),  std::string(SectMgr::kSectKeys[8]), std::string(SectMgr::kSectKeys[9]),
          std::string(SectMgr::kSectKeys[10]), std::string(SectMgr::kSectM12),     std::string(SectMgr::kSectM13)};
}

// Needs at least 12 entries in kMaterials.
KeyList RewardIds() {
  KeyList ids;
  for (size_t i = 0; i < 12; ++i) ids.emplace_back(ItemIds::kMaterials[i]);
  return ids;
}

}  // namespace

RandomChallengePanel* RandomChallengePanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  // Inactive until shown. The buttons must be in place before FirstActive runs, because it binds
  // once and passes over a missing button for good.
  root->SetActive(false);
  auto* panel = root->AddComponent<RandomChallengePanel>();
  panel->title = AddLabel(root, "title");
  panel->btnStart = AddButton(root, "btnStart", "进入本层");
  panel->btnChange = AddButton(root, "btnChange", "经脉");
  panel->btnPaiXing = AddButton(root, "btnPaiXing", "排行");
  panel->btnLB = AddButton(root, "btnLB", "真气");
  panel->btnGX = AddButton(root, "btnGX", "说明");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void RandomChallengePanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  btnStart = map.Map(btnStart);
  btnChange = map.Map(btnChange);
  btnPaiXing = map.Map(btnPaiXing);
  btnLB = map.Map(btnLB);
  btnGX = map.Map(btnGX);
  title = map.Map(title);
}

void RandomChallengePanel::OnEnable() {
  PanelBase::OnEnable();
  if (!firstActiveDone_) FirstActive();
}

// Runs once, from the first OnEnable or from a BuildFloorBattle that finds no places. A second run
// would add every click handler again, and one click would then act twice.
void RandomChallengePanel::FirstActive() {
  firstActiveDone_ = true;
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->playerData && ctl->playerData->rollBase == 0) {
    PlayerData& p = *ctl->playerData;
    const std::string sect = p.hero ? p.hero->menPai : std::string();
    // The seed base is a product kept in the record, so it is worked out only while it is 0: a
    // 10-character id, 3 entry records and a last factor of 1 give 30. A zero factor leaves it at
    // 0. Unsigned factors let a large product wrap instead of overflowing an int.
    p.rollBase = static_cast<int>(static_cast<uint32_t>(Utils::CharCount(p.ownerUserId)) *
                                  static_cast<uint32_t>(p.entryRecords.size()) *
                                  static_cast<uint32_t>(SectMgr::AlwaysTrueForName(sect)));
  }
  // The list index is the kind that BuildFloorBattle draws, 0 to 3, so this order must match its
  // switch.
  placeLists[0] = Texts(kPlaces0);
  placeLists[1] = Texts(kPlaces1);
  placeLists[2] = Texts(kPlaces2);
  placeLists[3] = SixSects();
  auto bind = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick.Add(std::move(action));
  };
  bind(btnStart, [this] {
    GameSound::Click();
    StartFloor();
  });
  bind(btnChange, [this] {
    GameSound::Click();
    OpenXt();
  });
  bind(btnPaiXing, [this] {
    GameSound::Click();
    ShowRankTip();
  });
  bind(btnLB, [this] {
    GameSound::Click();
    ShowCoinTip();
  });
  bind(btnGX, [] {});
  RefreshTitle();
}

void RandomChallengePanel::RefreshTitle() {
  GameCtl* ctl = gameCtlN.Get();
  const int floors = ctl != nullptr && ctl->playerData ? ctl->playerData->GetNumberText78() : 0;
  // The stored number is one behind the floor to be played: 0 shows floor 1, as it does without a
  // player record.
  if (title) title->text = std::string(kTitleLead) + std::to_string(floors + 1) + std::string(kTitleTail);
}

void RandomChallengePanel::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  if (type != MsgCenter::Type::MHJT_XT) return;
  // The pointer form of any_cast gives null for a payload that is not an int, and such a message
  // is ignored.
  const auto* number = std::any_cast<int>(&payload);
  GameCtl* ctl = gameCtlN.Get();
  if (number == nullptr || ctl == nullptr || !ctl->playerData) return;
  PlayerData& player = *ctl->playerData;
  player.mhjtXtValue = *number;
  // The offers are drawn anew for each floor; the accepted one's text outlasts a restart.
  player.mhjtXtBuff = *number >= 1 && *number <= static_cast<int>(offerList.size())
                          ? offerList[static_cast<size_t>(*number - 1)]
                          : std::string();
}

// Reads the block that was also handed to the battle as floorStats. Before the first floor is
// built there is no block and the answer is 0.
int RandomChallengePanel::ForgesLeft() const { return statBlock ? statBlock->dzCount : 0; }

void RandomChallengePanel::StartFloor() {
  if (ForgesLeft() > 0) {
    BuildFloorBattle();
    return;
  }
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->tipLayout) return;
  ctl->tipLayout->ShowConfirm(
      std::string(kStartQuestion),
      [this] {
        StartFloorConfirmed();
        return false;
      },
      [] { return false; }, false);
}

void RandomChallengePanel::StartFloorConfirmed() { BuildFloorBattle(); }

// Scales a draw to its key: keys 0 to 4 and 12 to 13 become small percentages, keys 5 to 11 keep
// the drawn number. A draw of 19 gives 2 for key 0, 2 for key 12 and 19 for key 5. OfferBuff adds
// the percent sign by the same ranges, so change both together.
int RandomChallengePanel::OfferValue(int keyIndex, int drawn) {
  if (keyIndex >= 0 && keyIndex <= 4) return drawn / 10 + 1;
  if (keyIndex >= 12 && keyIndex <= 13) return drawn / 12 + 1;
  return drawn;
}

std::shared_ptr<BtlInfo> RandomChallengePanel::BuildFloorBattle() {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->playerData) return nullptr;
  if (placeLists[0].empty()) FirstActive();
  PlayerData& player = *ctl->playerData;
  // The offer accepted after the floor before (1 + its index, from MHJT_XT) is this floor's
  // buff; taken once.
  std::string accepted;
  if (player.mhjtXtValue >= 1) {
    int key = 0, value = 0;
    // ParseBuff serves as a test here and its key and value are not used. If the stored text does
    // not parse, the offer is looked up in offerList, which still holds the previous floor's
    // offers because it is cleared only further down.
    if (FloorBattle::ParseBuff(player.mhjtXtBuff, key, value)) {
      accepted = player.mhjtXtBuff;
    } else if (player.mhjtXtValue <= static_cast<int>(offerList.size())) {
      accepted = offerList[static_cast<size_t>(player.mhjtXtValue - 1)];
    }
  }
  player.mhjtXtValue = 0;
  player.mhjtXtBuff.clear();
  const int f = player.GetNumberText78();
  // The seed repeats every 100 floors: with a base of 30, f = 5 and f = 105 both give 30 + 4 * 25
  // = 130. The amounts below use f itself and still grow. Every draw from the generator shifts
  // those after it, so the order of the draws is part of what a seed means.
  const int r = f % 100;
  const uint32_t rr = static_cast<uint32_t>(r);
  generator.emplace(static_cast<uint32_t>(static_cast<uint32_t>(player.rollBase) + 4u * rr * rr));
  engine::Random& rng = *generator;

  const int kind = rng.Next(0, 4);
  auto info = std::make_shared<BtlInfo>(ctl);
  info->gameCtl = ctl;
  info->challengeIndex = kind;
  Hide();
  const std::vector<std::string>& places = placeLists[static_cast<size_t>(kind)];
  const std::string place = places[static_cast<size_t>(rng.Next(0, static_cast<int>(places.size())))];
  info->placeName = place;
  info->cityInfo = CtyInfo::Construct(place);
  // Must be drawn before BuildFloorStats, which picks its pattern row by this index.
  xtRdIndex = rng.Next(0, 6);
  statBlock = BuildFloorStats();
  info->floorStats = statBlock;
  info->floorBuff = accepted;

  const std::string ownSect = player.hero ? player.hero->menPai : std::string();
  switch (kind) {
    case 0:
      // Two more picks for every 20 floors: f = 45 gives 2 * 2 + 10 = 14. From f = 200 on it stays
      // at 30.
      BtlInfo::AddRandomPicks(rng, std::min(2 * (f / 20), 20) + 10, info->randomPicks, Texts(kKind0Units));
      info->FillSpreadMaterials(rng, 40, RewardIds());
      info->AddLimitedPlayerGroup(player, 1, nullptr);
      break;
    case 1: {
      // Two different rivals, neither of them the player's own sect. Taking the first out of the
      // list before the second draw keeps them apart; at least five of the six names are left for
      // the first draw.
      std::vector<std::string> sects;
      for (const std::string& s : placeLists[3])
        if (s != ownSect) sects.push_back(s);
      const size_t at = static_cast<size_t>(rng.Next(0, static_cast<int>(sects.size())));
      const std::string s1 = sects[at];
      sects.erase(sects.begin() + static_cast<std::ptrdiff_t>(at));
      const std::string s2 = sects[static_cast<size_t>(rng.Next(0, static_cast<int>(sects.size())))];
      info->FillSpreadMaterials(rng, 15, RewardIds());
      info->AddLimitedPlayerGroup(player, 1, nullptr);
      info->rivalText = s1 + std::string(kRivalSeparator) + s2;
      break;
    }
    case 2: {
      KeyList two(BtlInfo::kDefenderPool.begin(), BtlInfo::kDefenderPool.end());
      KeyList seven(BtlInfo::kDistinctDefenderPool.begin(), BtlInfo::kDistinctDefenderPool.end());
      // f = 45 gives 45 / 20 + 4 = 6 picks. The cap joins without a jump, as f = 219 already gives
      // 14.
      BtlInfo::AddRandomPicks(rng, f < 220 ? f / 20 + 4 : 14, info->randomPicks, two);
      // The target is the length of the whole list, not the number to add: 6 picks at f = 45 and
      // 45 / 30 + 1 = 2 more make 8. The addition stops growing at 5.
      const int target = static_cast<int>(info->randomPicks.size()) + (f < 150 ? f / 30 + 1 : 5);
      BtlInfo::AddDistinctPicks(rng, target, info->randomPicks, seven);
      Utils::ShuffleList(info->randomPicks);
      info->AddLimitedPlayerGroup(player, 5, &rng);
      break;
    }
    default:
      // In the player's own sect the guard unit joins the player's side against that sect's
      // rivals; in another sect a group with a limit of 5 is set up instead.
      if (place == ownSect) {
        info->AddLimitedPlayerGroup(player, 1, nullptr);
        // Relies on the player's group being the last one, so it must follow AddLimitedPlayerGroup
        // directly.
        info->groups.back()->push_back(std::string(kGuardUnit));
        // The division comes first, so the count rises in steps of two: f = 39 gives 14 and f = 40
        // gives 16.
        info->AddEnemyGroup(SectMgr::GetInstanceSect().ListRivalIdsTagged(place, 2 * (f / 20) + 12));
      } else {
        info->AddLimitedPlayerGroup(player, 5, &rng);
      }
      break;
  }

  // Back to the first offer, since the old index belongs to the list cleared next.
  SetOfferIndex(0);
  offerList.clear();
  for (int k = 0; k < kOfferCount; ++k) {
    const int key = rng.Next(0, 14);
    // Later offers draw from a higher and wider range, the upper bound excluded: k = 0 draws 7 to
    // 19, k = 1 draws 8 to 22. For key 3 a draw of 22 becomes 22 / 10 + 1 = 3.
    const int value = OfferValue(key, rng.Next(7 + k, 20 + 3 * k));
    // Stored as key_value_text. OfferBuff splits at the first two underscores, so a key must not
    // contain one, while the text may.
    offerList.push_back(std::string(kOfferKeys[static_cast<size_t>(key)]) + "_" + std::to_string(value) + "_" +
                        std::string(kOfferTexts[static_cast<size_t>(key)]));
  }
  // Drawn last, so the floor's other draws stay as they were.
  FloorBattle::AddResources(*info, rng, FloorBattle::kResourcesPerFloor);
  // Set before the post, because the receivers are handed this same object.
  info->kind = BtlInfo::Type::MHJT;
  MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, info);
  return info;
}

std::shared_ptr<BWItem> RandomChallengePanel::BuildFloorStats() const {
  GameCtl* ctl = gameCtlN.Get();
  const int f = ctl != nullptr && ctl->playerData ? ctl->playerData->GetNumberText78() : 0;
  // The factor grows by 0.5 every 20 floors, counted from f + 1: f = 18 gives 1.0, f = 19 gives
  // 1.5 and f = 39 gives 2.0.
  const double b = 1.0 + 0.5 * static_cast<double>((f + 1) / 20);
  auto block = BWItem::CreateWithGrade(1);
  // An index outside the six patterns gives a block without added stats instead of a read past the
  // table.
  if (xtRdIndex < 0 || xtRdIndex > 5) return block;
  const int* k = kPatterns[xtRdIndex];
  // The argument is the column in kPatterns, so the calls below must keep the table's order. With
  // factor 1.5, the 8 for atk in the first row becomes 12.
  auto v = [&](int i) { return trunc::ToInt(b * k[i]); };
  block->AddMaxHp(v(0));
  block->AddAtk(v(1));
  block->AddDef(v(2));
  block->AddSpd(v(3));
  block->AddNl(v(4));
  block->AddDao(v(5));
  block->AddJian(v(6));
  block->AddQiang(v(7));
  block->AddSt(v(8));
  block->AddQt(v(9));
  block->AddGong(v(10));
  block->AddQita(v(11));
  block->AddBs(v(12));
  return block;
}

void RandomChallengePanel::ShowNextFloor() {
  Show();
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->playerData) ctl->playerData->AddToNumberText2(1);
  RefreshTitle();
  // The floor left behind offers its buffs.
  OfferBuff();
}

int RandomChallengePanel::OfferIndex() const {
  // The index is kept as a lead, an underscore and a number; a text without an underscore counts
  // as index 0. The search takes the first underscore, so the lead must not contain one.
  const size_t at = offerIndexText.find('_');
  return at == std::string::npos ? 0 : Utils::ParseIntText(std::string_view(offerIndexText).substr(at + 1));
}

void RandomChallengePanel::SetOfferIndex(int index) {
  offerIndexText = std::string(kOfferIndexLead) + "_" + std::to_string(index);
}

void RandomChallengePanel::OfferBuff() {
  Show();
  if (ForgesLeft() < 1) return;
  GameCtl* ctl = gameCtlN.Get();
  const int index = OfferIndex();
  // Past the last offer, or before any floor was built, no choice is shown.
  if (ctl == nullptr || !ctl->sltLayout || index < 0 || index >= static_cast<int>(offerList.size())) return;
  const std::string& offer = offerList[static_cast<size_t>(index)];
  const size_t a = offer.find('_');
  const size_t b = offer.find('_', a + 1);
  const std::string key = offer.substr(0, a);
  const std::string value = offer.substr(a + 1, b - a - 1);
  const std::string text = offer.substr(b + 1);
  // A key that is not in the table is treated as key 0 and so gets the percent sign.
  int keyIndex = 0;
  for (size_t i = 0; i < kOfferKeys.size(); ++i)
    if (kOfferKeys[i] == key) keyIndex = static_cast<int>(i);
  const std::string suffix = keyIndex >= 5 && keyIndex <= 11 ? std::string() : std::string(kPercentSuffix);
  ctl->sltLayout->ShowChoices(
      std::nullopt, Utils::FormatPlaces(kOfferFormat, {text, value, suffix}),
      {std::string(kChoiceTexts[0]), std::string(kChoiceTexts[1]), std::string(kChoiceTexts[2])},
      [this](int choice) { OnBuffChoice(choice); });
}

void RandomChallengePanel::NextOffer() {
  SetOfferIndex(OfferIndex() + 1);
  OfferBuff();
}

void RandomChallengePanel::OnBuffChoice(int choice) {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->playerData) return;
  // The cast comes before the subtraction, so an empty list gives -1 and counts as the last offer;
  // unsigned arithmetic would wrap to a huge number.
  const bool last = OfferIndex() >= static_cast<int>(offerList.size()) - 1;
  auto tip = [ctl](std::string_view text) {
    if (ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(text), true);
    if (ctl->sltLayout) ctl->sltLayout->SetCancellable(false);
  };
  switch (choice) {
    case 0:
      // Tested before the coins, so nothing is paid when there is no further offer to move to.
      if (last) {
        tip(kNoMoreOffersTip);
      } else if (ctl->playerData->GetNumberText77() < kRerollCost) {
        tip(kNoCoinsTip);
      } else {
        NextOffer();
        ctl->playerData->AddToNumberText(-kRerollCost);
      }
      break;
    case 1:
      // The offer shown is taken: the record keeps which, through the controller's routing,
      // and the next floor's battle gives it.
      MsgCenter::GetInstance().Post(MsgCenter::Type::MHJT_XT, OfferIndex() + 1);
      ctl->RequestSave();
      break;
    case 2:
      if (last) {
        tip(kNoMoreOffersTip);
      } else {
        // The reward arrives later and only after enough watching, so the panel is held by a
        // reference and looked up again then.
        NativeCallBridge::GetInstanceBridge().ShowRewardAd([self = engine::Ref<RandomChallengePanel>(this)] {
          if (RandomChallengePanel* panel = self.Get()) panel->NextOffer();
        });
      }
      break;
    default:
      break;
  }
}

void RandomChallengePanel::OpenXt() {
  GameCtl* ctl = gameCtlN.Get();
  // The cast gives null both for a missing panel and for one of another type, and the click then
  // does nothing.
  auto* info = ctl != nullptr ? dynamic_cast<UnitInfoPanel*>(ctl->dwxxLayout.Get()) : nullptr;
  if (info != nullptr && info->xtLayout) info->xtLayout->ShowXt(false);
}

void RandomChallengePanel::ShowRankTip() {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->playerData || !ctl->tipLayout) return;
  if (ctl->playerData->saveVersion == kRankTipMark) ctl->tipLayout->ShowTip(std::string(kRankTip), true);
}

void RandomChallengePanel::ShowCoinTip() {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->playerData || !ctl->tipLayout) return;
  // This is the same number that the paid reroll is checked against.
  ctl->tipLayout->ShowTip(std::string(kCoinTipLead) + std::to_string(ctl->playerData->GetNumberText77()), true);
}

}  // namespace game
