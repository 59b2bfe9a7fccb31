/*
 * Runs one visit to a market town. Create builds the scene, writes the intro and hands the city's
 * row of action keys to the pools; a chosen key later arrives at HandleCityAction, which lets the
 * base class act first and then starts the matching encounter. Apart from training, an encounter
 * adds dialogue lines and a choice step, and the step's handler applies the effects once the
 * player answers. The feud and the tolls can lead to a battle. The feud's outcome is settled in
 * FinishEvent from feudBattleType, feudSides and feudReward, so these must be filled before its
 * battle starts.
 */
#include "plots/cities/PlotScene76.h"

#include <string>
#include <utility>
#include <vector>

#include "core/DialogBox.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "plots/CityScenePools.h"
#include "plots/StoryLabels.h"
#include "plots/cities/CityLabels.h"
#include "plots/cities/CitySceneValues.h"
#include "story/PlotCostTable.h"
#include "story/TaskDefs.h"
#include "world/CityItem.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

namespace sl = story_labels;
namespace cl = city_labels;
using Pools = CityScenePools;

using namespace city_values;

// Without a player record the points are dropped silently, so callers need no check of their own.
void AddRank(int n) {
  if (PlayerData* p = Player()) p->AddRankPoints(n);
}
// A negative n lowers the sect's power. A name for which the sect manager returns nothing is
// ignored, so callers can pass the names they stored earlier without looking them up again.
void AddSectPower(const std::string& sect, int n) {
  if (auto info = SectMgr::GetInstanceSect().GetSect(sect)) info->AddSectPower(n);
}

// ---- Fixed texts ----
constexpr std::string_view kTailY01 = "，瘦西湖畔游人如织。";
// The tails follow the city title directly in Create, which is why each one opens with a comma.
constexpr std::string_view kTailY02 = "，南湖烟雨，画舫往来。";
constexpr std::string_view kTailY03 = "，苍山洱海，风光无限。";
// Shared by the rows of Y04 and Y05, so a new wording shows in both cities.
constexpr std::string_view kTailNorth = "，城垣高耸，商旅云集。";
constexpr std::string_view kTailY07 = "，秦淮河上灯火通明。";
constexpr std::string_view kTailY09 = "，大漠孤烟，驼铃声声。";

constexpr std::string_view kFeudSideLine = "你决定助{0}一臂之力！";
constexpr std::string_view kFeudBothHeroLine = "你们两派在此闹事，扰了一城百姓！";
constexpr std::string_view kFeudBothLine2 = "你拔出兵刃，向两派一并出手。";
constexpr std::string_view kFeudBothWonHero = "看你们谁还敢在城里作乱！";

constexpr std::string_view kHealerLine = "一位郎中在街角支起了摊子，为人看病疗伤。";
constexpr std::string_view kHealerPaid = "花一百两请他医治";
constexpr std::string_view kHealerFree = "求他白白医治";
constexpr std::string_view kHealerFreeHero = "大夫行行好，我实在没钱。";
constexpr std::string_view kHealerFreeLine = "郎中摇摇头，随手替你包扎了一番，气血恢复{0}。";
constexpr std::string_view kHealerPaidLine = "郎中妙手回春，气血恢复{0}。";

constexpr std::string_view kDisputeLine = "{0}的弟子拦住你，说你的门人冒犯了他们。";
constexpr std::string_view kDisputeGift = "送上玉镯赔礼";
constexpr std::string_view kDisputeForce = "以武服人";
constexpr std::string_view kDisputeForceHero1 = "冒犯又如何？";
constexpr std::string_view kDisputeForceHero2 = "有本事就动手吧！";
// The places are filled in the order stamina gained, sect name, power lost; the handler in Dispute
// must pass them in that order.
constexpr std::string_view kDisputeForceLine = "你将对方打得落荒而逃，夺得体力{0}；{1}势力减{2}。";
constexpr std::string_view kDisputeGiftLine = "对方收下赔礼，你得了声望{0}；{1}势力增{2}。";

constexpr std::string_view kDeed12Line = "一位富户拉住你，求你替他出头收一笔旧账。";
constexpr std::string_view kDeed12Hero = "这账里怕是有些蹊跷。";
constexpr std::string_view kDeed12Yes = "替他出头";
constexpr std::string_view kDeed12YesHero = "账收回来了，富户送了我不少粮食。";
constexpr std::string_view kDeed12NoHero = "这种闲事，不管也罢。";

constexpr std::string_view kDeed13Line = "几个泼皮正在欺负一个卖菜的老汉。";
constexpr std::string_view kDeed13Help = "上前解围";
constexpr std::string_view kDeed13Join = "顺手拿些菜走";
constexpr std::string_view kDeed13JoinHero = "老汉，这些菜我拿走了。";
constexpr std::string_view kDeed13JoinLine = "泼皮们见你厉害，反倒奉上粮食讨好你。";
constexpr std::string_view kDeed13HelpLine = "泼皮们四散而逃，老汉千恩万谢，送你一些粮食。";

constexpr std::string_view kDeed14Line = "你在路边捡到一个沉甸甸的钱袋。";
// Option 0 of both the purse and the river.
constexpr std::string_view kDeedReturn = "行侠仗义";
constexpr std::string_view kDeed14Keep = "据为己有";
constexpr std::string_view kDeed14KeepLine = "钱袋里有{0}两银子，你揣进了怀里。";
constexpr std::string_view kDeed14ReturnLine1 = "你等来了失主，还倒贴了些银两给他治病。";
constexpr std::string_view kDeed14ReturnLine2 = "失主逢人便夸你仗义，你的声望涨了{0}。";

constexpr std::string_view kDeed15Line = "一个孩子落入湍急的河中！";
constexpr std::string_view kDeed15Hero = "救人要紧！";
constexpr std::string_view kDeed15Leave = "水太急，还是算了";
constexpr std::string_view kDeed15LeaveHero = "但愿有人能救他……";

constexpr std::string_view kTrainOpening = "你寻了一处清静院落，闭门练功。";
constexpr std::string_view kTrainG10 = "青龙心经运转周天，进境一日千里。";
constexpr std::string_view kTrainG11 = "清风诀护住心脉，练得格外顺畅。";
constexpr std::string_view kTrainPlain = "你一招一式地苦练基本功。";

constexpr std::string_view kExchangeLine = "税吏低声道：我这有一份{0}，换你{1}份{2}，如何？";
// Used twice by Exchange: as the label of option 0 and as the hero's spoken line when that option
// is taken.
constexpr std::string_view kExchangeNo = "不换";
constexpr std::string_view kExchangeYes = "换";

// Both toll lines start with a measure word because Toll puts the head count directly in front of
// them. Used alone they would not be a full sentence.
constexpr std::string_view kToll100Line = "个路霸拦住去路，要收过路钱。";
constexpr std::string_view kToll400Line = "个税丁设卡盘查，要收重税。";
constexpr std::string_view kTollAsk = "每人一份，一共{0}两，拿来！";
// The pay option is assembled as head, total, tail, so the button shows the exact sum that its
// handler compares and deducts.
constexpr std::string_view kTollPayHead = "交出";
constexpr std::string_view kTollPayTail = "两";
constexpr std::string_view kTollFight = "休想！";

// ---- The city table ----
constexpr std::string_view kY01Fixed[] = {PlotScene76::A09, PlotScene76::A10, cl::A04, cl::A04,
                                          cl::A05,          cl::A05,          cl::A02, PlotScene76::A12};
constexpr std::string_view kY02Fixed[] = {PlotScene76::A10, cl::A05,          cl::A02,
                                          PlotScene76::A16, cl::A03,          PlotScene76::A12,
                                          PlotScene76::A13, PlotScene76::A14, PlotScene76::A15};
constexpr std::string_view kY03Fixed[] = {PlotScene76::A09, PlotScene76::A10, PlotScene76::A11, cl::A01,
                                          cl::A02,          cl::A03,          PlotScene76::A12, PlotScene76::A13,
                                          PlotScene76::A14, PlotScene76::A15};
// The rows of Y04 and Y06 both point at this list, so an edit here changes the actions of two
// cities.
constexpr std::string_view kY04Fixed[] = {PlotScene76::A09, PlotScene76::A10, cl::A01,          cl::A02,
                                          PlotScene76::A16, cl::A03,          PlotScene76::A12, PlotScene76::A13,
                                          PlotScene76::A14, PlotScene76::A15};
constexpr std::string_view kY05Fixed[] = {PlotScene76::A09, PlotScene76::A10, PlotScene76::A11, cl::A03,
                                          cl::A03,          cl::A03,          PlotScene76::A12, PlotScene76::A13,
                                          PlotScene76::A14, PlotScene76::A15};
constexpr std::string_view kY07Fixed[] = {PlotScene76::A09, PlotScene76::A10, cl::A03,
                                          cl::A03,          cl::A03,          PlotScene76::A12,
                                          PlotScene76::A13, PlotScene76::A14, PlotScene76::A15};
constexpr std::string_view kY08Fixed[] = {PlotScene76::A09, PlotScene76::A10, cl::A01,         cl::A02,
                                          PlotScene76::A16, cl::A03,          cl::A05,         PlotScene76::A12,
                                          PlotScene76::A13, PlotScene76::A14, PlotScene76::A15};
constexpr std::string_view kY09Fixed[] = {PlotScene76::A10, PlotScene76::A11, cl::A05,
                                          cl::A04,          cl::A03,          PlotScene76::A12,
                                          PlotScene76::A13, PlotScene76::A14, PlotScene76::A15};
constexpr std::string_view kOtherFixed[] = {PlotScene76::A10, PlotScene76::A11, cl::A01,         cl::A02,
                                            cl::A03,          cl::A03,          cl::A03,         PlotScene76::A12,
                                            PlotScene76::A13, PlotScene76::A14, PlotScene76::A15};

// Y04 and Y06 list the same entries.
constexpr Pools::CityRow kCities[] = {
    {PlotScene76::Y01, kTailY01, 3, kY01Fixed},   {PlotScene76::Y02, kTailY02, 2, kY02Fixed},
    {PlotScene76::Y03, kTailY03, 2, kY03Fixed},   {PlotScene76::Y04, kTailNorth, 2, kY04Fixed},
    {PlotScene76::Y05, kTailNorth, 2, kY05Fixed}, {PlotScene76::Y06, {}, 2, kY04Fixed},
    {PlotScene76::Y07, kTailY07, 3, kY07Fixed},   {PlotScene76::Y08, {}, 2, kY08Fixed},
    {PlotScene76::Y09, kTailY09, 2, kY09Fixed},
};
// Has an empty key and an empty tail, so an intro built from it ends right after the city title.
constexpr Pools::CityRow kOtherCity = {{}, {}, 4, kOtherFixed};

}  // namespace

// Use this rather than the constructor alone: the constructor adds neither the intro nor the
// pools. The scene must be owned by a shared_ptr from the start, because the encounters call
// shared_from_this, which throws on an object that no shared_ptr owns.
std::shared_ptr<PlotScene76> PlotScene76::Create(GameCtl* ctl, CityItem* city,
                                                 const std::shared_ptr<PlotEvent>& parent) {
  auto scene = std::make_shared<PlotScene76>(ctl, city, parent);
  scene->SetExtraPoolLine(Str(cl::A08), [](int draw) { return draw <= 2; });
  // A null city is looked up with an empty label instead of being dereferenced.
  const Pools::CityRow& row = Pools::RowOf(kCities, kOtherCity, city != nullptr ? city->GetLabelText() : "");
  scene->AddCityIntro(Str(sl::S01), Str(cl::kIntroLead) + scene->GetCityTitle() + Str(row.introTail));
  Pools::AddPools(*scene, row);
  return scene;
}

// The base class sees every action before the chain below is tried, so the shared gathering
// actions need no branch here. A key that matches no branch does nothing further. The amount
// matters only to the two tolls, where it is the number of opponents.
void PlotScene76::HandleCityAction(const std::string& action, int amount) {
  PlotEvent::HandleCityAction(action, amount);
  if (action == A09) {
    Feud();
  } else if (action == A10) {
    Healer();
  } else if (action == A11) {
    Dispute();
  } else if (action == A12) {
    Deed12();
  } else if (action == A13) {
    Deed13();
  } else if (action == A14) {
    Deed14();
  } else if (action == A15) {
    Deed15();
  } else if (action == A16) {
    Training();
  } else if (action == A17) {
    Exchange();
  } else if (action == A18) {
    Toll(amount, 100, false);
  } else if (action == A19) {
    Toll(amount, 400, true);
  }
}

// ---- The feud ----

void PlotScene76::Feud() {
  auto hero = GetHeroUnit();
  // The hero is needed for his own sect and for his combat power, so without one the feud ends
  // before any line is shown.
  if (!hero) return;
  SectMgr& sects = SectMgr::GetInstanceSect();
  const std::vector<std::string> pair = sects.PickOtherSects(hero->menPai, 2);
  // Both sides must exist: pair[0] and pair[1] are read next, and a shorter result would be
  // indexed past its end.
  if (pair.size() < 2) return;
  const std::string a = pair[0], b = pair[1];
  const int k = ScaleByCityLevel(5);
  // The draw is used directly as an index, so its upper bound has to be exclusive for the last
  // value to stay inside the table.
  const auto item = PlotCostTable::kRewardItems[static_cast<size_t>(
      Utils::RandomInt(0, static_cast<int>(PlotCostTable::kRewardItems.size())))];
  // Item and count travel as one string, which the opening line prints as it is. FinishEvent
  // splits it at the separator again, so the two places must agree on the format.
  feudReward = Str(item) + Str(kAmountSeparator) + Num(k);
  const int power = hero->GetCombatPower();
  // Both line-ups are drawn here, before the player chooses, and copied into the handler. The side
  // he picks therefore decides only which list fights for him and not who is in it.
  const std::vector<std::string> listA = sects.PickSectOpponentIds(a, power, 5);
  const std::vector<std::string> listB = sects.PickSectOpponentIds(b, power, 5);
  AddDialogueLine(Str(sl::S01), Fmt(kFeudLine, {a, b, feudReward}));
  // The handlers hold the scene weakly, so a pending choice or line does not prolong its life.
  // Each one locks the pointer first and does nothing if the scene is gone.
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  auto choice =
      AddChoiceStep({Str(DialogKeys::kLeaveOption), Str(kFeudPrefix) + a, Str(kFeudPrefix) + b, Str(kFeudBoth)});
  // Index 0, the leave option, has no branch: the feud ends without a battle and without any
  // change to the sects.
  choice->onChoice = [weak, a, b, listA, listB](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 1 || index == 2) {
      const bool sideA = index == 1;
      self->AddDialogueLine(Str(sl::S01), Fmt(kFeudSideLine, {sideA ? a : b}), [weak, a, b, listA, listB, sideA] {
        auto scene = weak.lock();
        if (!scene) return;
        // The marker and both names are stored just before the battle, because the end of the
        // battle reports only won or lost. Without them FinishEvent could not tell whom the player
        // had helped.
        scene->feudBattleType = BtlType::ZDCZ;
        scene->feudSides = {Str(sideA ? kSideA : kSideB), a, b};
        const auto& allies = sideA ? listA : listB;
        const auto& enemies = sideA ? listB : listA;
        // The chosen sect's list is passed as allies and the other one as enemies, with the fight
        // sized by the enemy list. If listB holds four ids and the player sides with a, the count
        // is 4.
        scene->StartCityBattleFromLists(static_cast<int>(enemies.size()), true, allies, enemies);
      });
    } else if (index == 3) {
      self->AddDialogueLine(Str(sl::S02), Str(kFeudBothHeroLine));
      self->AddDialogueLine(Str(sl::S01), Str(kFeudBothLine2), [weak, a, b, listA, listB] {
        auto scene = weak.lock();
        if (!scene) return;
        scene->feudBattleType = BtlType::ZDCZ;
        scene->feudSides = {Str(kSideBoth), a, b};
        // Against both sects the player gets no allies, and each sect's list goes in as a group of
        // its own.
        scene->StartCityBattleGroups({listA, listB});
      });
    }
  };
}

// Called at the end of a battle. A toll battle also passes through here, but it leaves
// feudBattleType at None, so only the base handling, the clearing of the choice and the final tap
// apply to it.
void PlotScene76::FinishEvent(bool won) {
  PlotEvent::FinishEvent(won);
  DialogBox* view = chapterView.Get();
  if (view != nullptr) view->ClearChoiceStep();
  if (feudBattleType == BtlType::ZDCZ) {
    // These are references into feudSides, so the array must not be reassigned before the lines
    // below are built.
    const std::string& side = feudSides[0];
    const std::string& a = feudSides[1];
    const std::string& b = feudSides[2];
    const std::string fame = Num(ScaleByCityLevel(800));
    if (!won) {
      AddDialogueLine(Str(sl::S02), Str(kFeudLostLine));
    } else if (side == kSideA || side == kSideB) {
      // The marker alone decides which stored name is the winner. With sides {kSideB, a, b}, b
      // gains 50 power, a loses 50, and the line names b first.
      const bool sideA = side == kSideA;
      AddSectPower(sideA ? a : b, 50);
      AddSectPower(sideA ? b : a, -50);
      TaskDefs::GetTaskDefs().AddTaskProgress(cl::K2, 1);
      AddDialogueLine(Str(sl::S01), Fmt(kFeudWonLine, {sideA ? a : b, sideA ? b : a, fame}));
    } else if (side == kSideBoth) {
      // Beating both sects costs each of them 50, so no sect profits from this outcome.
      AddSectPower(a, -50);
      AddSectPower(b, -50);
      AddDialogueLine(Str(sl::S02), Str(kFeudBothWonHero));
      AddDialogueLine(Str(sl::S01), Fmt(kFeudBothLine, {b, a, fame, feudReward}));
      // Splits the string built in Feud: the part before the separator is the item id, the part
      // after it the count. If the separator is not found, nothing is added to the bag.
      const size_t cut = feudReward.find(kAmountSeparator);
      if (cut != std::string::npos) {
        const int count = Utils::ParseIntText(feudReward.substr(cut + kAmountSeparator.size()));
        if (auto bag = GetPlayerBag()) bag->AddItemById(feudReward.substr(0, cut), count);
      }
    }
  }
  // The reset keeps the next battle of this scene, such as a toll, from replaying the feud's
  // result. It has to come after the block above, which tests the type.
  feudBattleType = BtlType::None;
  if (view != nullptr) view->OnTap();
}

// ---- The healer and the dispute ----

void PlotScene76::Healer() {
  AddDialogueLine(Str(sl::S01), Str(kHealerLine));
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  auto choice = AddChoiceStep({Str(DialogKeys::kLeaveOption), Str(kHealerPaid), Str(kHealerFree)});
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    auto hero = self->GetHeroUnit();
    // Free treatment heals from a base of 10 and lowers sed by 4, while the paid one heals from a
    // base of 20 and leaves sed alone. Leaving has no branch.
    if (index == 2) {
      const int gain = self->ScaleByCityLevel(10);
      self->AddDialogueLine(Str(sl::S02), Str(kHealerFreeHero));
      self->AddDialogueLine(Str(sl::S01), Fmt(kHealerFreeLine, {Num(gain)}));
      if (hero) hero->AddPercentStat(gain);
      AddSed(-4);
    } else if (index == 1) {
      // The call both checks and takes the 100, so it has to come before the healing. When it
      // returns false the handler stops: no line is added, nothing is healed and the step is not
      // skipped.
      if (!PlotCostTable::SpendResource(ResourceKeys::kYl, 100)) return;
      const int gain = self->ScaleByCityLevel(20);
      self->AddDialogueLine(Str(sl::S01), Fmt(kHealerPaidLine, {Num(gain)}));
      if (hero) hero->AddPercentStat(gain);
      self->SkipChapterStep();
    }
  };
}

void PlotScene76::Dispute() {
  auto hero = GetHeroUnit();
  engine::Random fresh;
  // With no hero there is no own sect to exclude, so an empty name is passed. The result is copied
  // into the handler, so the sect whose power changes is the one named in the opening line.
  const std::string sect = SectMgr::GetInstanceSect().PickRandomOtherSect(hero ? hero->menPai : "", fresh);
  AddDialogueLine(Str(sl::S01), Fmt(kDisputeLine, {sect}));
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  auto choice = AddChoiceStep({Str(DialogKeys::kLeaveOption), Str(kDisputeGift), Str(kDisputeForce)});
  choice->onChoice = [weak, sect](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 2) {
      self->AddDialogueLine(Str(sl::S02), Str(kDisputeForceHero1));
      self->AddDialogueLine(Str(sl::S02), Str(kDisputeForceHero2));
      const int b = self->ScaleByCityLevel(1000);
      // The 60 shown here and the 60 taken from the sect below are separate literals and must be
      // changed together. The same holds for the 50 of the gift.
      self->AddDialogueLine(Str(sl::S01), Fmt(kDisputeForceLine, {Num(b), sect, Num(60)}));
      AddStamina(b);
      AddSed(-10);
      AddSectPower(sect, -60);
    } else if (index == 1) {
      auto bag = self->GetPlayerBag();
      // The gift is looked for only when the option is chosen. Without it the player sees a tip,
      // and rank, sed and the sect's power stay as they were.
      if (!bag || !bag->FindItemAnyList(G18, 1)) {
        Tip(kGiftMissingTip);
        return;
      }
      const int b = self->ScaleByCityLevel(500);
      AddRank(b);
      AddSed(5);
      AddSectPower(sect, 50);
      self->AddDialogueLine(Str(sl::S01), Fmt(kDisputeGiftLine, {Num(b), sect, Num(50)}));
      self->SkipChapterStep();
      bag->TakeItemById(G18, 1);
    }
  };
}

// ---- Deeds ----

void PlotScene76::Deed12() {
  AddDialogueLine(Str(sl::S01), Str(kDeed12Line));
  AddDialogueLine(Str(sl::S02), Str(kDeed12Hero));
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  auto choice = AddChoiceStep({Str(cl::O1), Str(kDeed12Yes)});
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 1) {
      // The 600 is a flat amount, not scaled by the city, and the task row advances only on this
      // answer; declining merely adds a line.
      AddSw(600);
      AddSed(-4);
      TaskDefs::GetTaskDefs().AddTaskProgress(cl::K1, 1);
      self->AddDialogueLine(Str(sl::S02), Str(kDeed12YesHero));
    } else if (index == 0) {
      self->AddDialogueLine(Str(sl::S02), Str(kDeed12NoHero));
    }
  };
}

void PlotScene76::Deed13() {
  AddDialogueLine(Str(sl::S01), Str(kDeed13Line));
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  auto choice = AddChoiceStep({Str(kDeed13Help), Str(kDeed13Join)});
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 1) {
      self->AddDialogueLine(Str(sl::S02), Str(kDeed13JoinHero));
      // Here the effects run in the line's callback and not at the moment of the choice. The
      // callback touches only the task rows and the player record, so it captures nothing and
      // needs no lock.
      self->AddDialogueLine(Str(sl::S01), Str(kDeed13JoinLine), [] {
        TaskDefs::GetTaskDefs().AddTaskProgress(cl::K1, 1);
        AddSw(400);
        AddSed(-5);
      });
    } else if (index == 0) {
      TaskDefs::GetTaskDefs().AddTaskProgress(cl::K1, 1);
      AddSw(300);
      AddSed(2);
      self->AddDialogueLine(Str(sl::S01), Str(kDeed13HelpLine));
    }
  };
}

void PlotScene76::Deed14() {
  AddDialogueLine(Str(sl::S01), Str(kDeed14Line));
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  auto choice = AddChoiceStep({Str(kDeedReturn), Str(kDeed14Keep)});
  choice->onChoice = [weak](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 1) {
      const int b = self->ScaleByCityLevel(300);
      self->AddDialogueLine(Str(sl::S01), Fmt(kDeed14KeepLine, {Num(b)}));
      AddYl(b);
      AddSed(3);
    } else if (index == 0) {
      // Only the rank gain depends on the city. The 200 silver and the 20 points of the hero's
      // percentage are flat costs.
      const int b = self->ScaleByCityLevel(600);
      self->AddDialogueLine(Str(sl::S01), Str(kDeed14ReturnLine1));
      self->AddDialogueLine(Str(sl::S01), Fmt(kDeed14ReturnLine2, {Num(b)}));
      AddYl(-200);
      if (auto hero = self->GetHeroUnit()) hero->AddPercentStat(-20);
      AddSed(8);
      AddRank(b);
    }
  };
}

void PlotScene76::Deed15() {
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  // The hero's line and the choice are added from this line's callback, so neither exists until
  // the callback has run.
  AddDialogueLine(Str(sl::S01), Str(kDeed15Line), [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->AddDialogueLine(Str(sl::S02), Str(kDeed15Hero));
    auto choice = self->AddChoiceStep({Str(kDeedReturn), Str(kDeed15Leave)});
    choice->onChoice = [weak](int index, const ChoiceButtons&) {
      auto scene = weak.lock();
      if (!scene) return;
      if (index == 1) {
        scene->AddDialogueLine(Str(sl::S02), Str(kDeed15LeaveHero));
        return;
      }
      // The leaving answer has already returned above, so only option 0 reaches the rescue.
      if (index != 0) return;
      auto hero = scene->GetHeroUnit();
      if (!hero) return;
      const int b = scene->ScaleByCityLevel(10);
      // A hero past this guard pays nothing in health.
      const int s = hero->GetStat2();
      // The higher the stat, the smaller the cost, in integer steps of 200: 0 gives 40, 1000 gives
      // 35 and 8000 gives 0. From 8200 on the formula would turn negative and the deduction would
      // become healing, which the condition prevents.
      const int cost = s < 8200 ? 40 - s / 200 : 0;
      // A hero with exactly the cost left is accepted and goes down to 0. With less he is refused,
      // before anything is deducted or gained.
      if (hero->hpPercent < cost) {
        scene->AddDialogueLine(Str(sl::S01), Str(kHealRefusedLine));
        return;
      }
      scene->AddDialogueLine(Str(sl::S01), Fmt(kHealCostLine, {Num(cost), Num(b)}));
      hero->AddPercentStat(-cost);
      AddSed(3);
      if (PlayerData* p = Player()) p->AddStoredInt5Logged(b, true);
    };
  });
}

// There is no choice here: the lines are queued and the gain is stored in the same call. Without a
// hero the plain text and the number still appear, but nothing is stored.
void PlotScene76::Training() {
  AddDialogueLine(Str(sl::S01), Str(kTrainOpening));
  int e = ScaleByCityLevel(40);
  auto hero = GetHeroUnit();
  // G10 is tested first, so a hero who has both arts gets 1.6 only; the factors do not combine.
  if (hero && hero->HasSkill(G10)) {
    AddDialogueLine(Str(sl::S01), Str(kTrainG10));
    e = static_cast<int>(e * 1.6);
  } else if (hero && hero->HasSkill(G11)) {
    AddDialogueLine(Str(sl::S01), Str(kTrainG11));
    // The cast drops the fraction: a scaled value of 45 gives 58.5 and is stored as 58. The line
    // below prints the truncated number, so text and gain agree.
    e = static_cast<int>(e * 1.3);
  } else {
    AddDialogueLine(Str(sl::S01), Str(kTrainPlain));
  }
  AddDialogueLine(Str(sl::S01), Str(kTrainLine) + Num(e));
  if (hero) hero->AddStoredInt40(e);
}

// ---- The exchange and the tolls ----

void PlotScene76::Exchange() {
  const ExchangeRow row = kExchanges[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(kExchanges.size())))];
  AddDialogueLine(Str(sl::S91), Fmt(kExchangeLine, {Str(row.offered), Num(kExchangeCount), Str(row.wanted)}));
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  auto choice = AddChoiceStep({Str(kExchangeNo), Str(kExchangeYes)});
  // The row is copied into the handler, so the answer is settled for the offer that was shown. Its
  // views point at string constants, which outlive the step.
  choice->onChoice = [weak, row](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 0) {
      self->AddDialogueLine(Str(sl::S02), Str(kExchangeNo));
      return;
    }
    if (index != 1) return;
    auto bag = self->GetPlayerBag();
    if (!bag || !bag->FindItemInList2(row.wanted, kExchangeCount)) {
      // The choice of tip relies on kExchanges wanting nothing but G12 and G13. A row with a third
      // wanted item would show the G13 text until it got its own case.
      Tip(row.wanted == G12 ? kWantMissingG12 : kWantMissingG13);
      return;
    }
    // The goods are taken from the same list in which they were just found. Four of the wanted
    // item leave the bag and one of the offered item comes in.
    bag->TakeFromList2(row.wanted, kExchangeCount);
    Tip(Str(kExchangedTip) + Str(row.offered));
    bag->AddItemById(Str(row.offered), 1);
  };
}

void PlotScene76::Toll(int amount, int perHead, bool higher) {
  // Three opponents at 100 a head ask for 300, and three at 400 ask for 1200. The same total goes
  // into the demand, the button and the payment.
  const int total = amount * perHead;
  AddDialogueLine(Str(sl::S01), Num(amount) + Str(higher ? kToll400Line : kToll100Line));
  AddDialogueLine(Str(higher ? sl::S93 : sl::S51), Fmt(kTollAsk, {Num(total)}));
  // The id is turned into an owned string so that the handler can keep it until the player
  // answers.
  const std::string enemy(higher ? sl::P48 : sl::P47);
  std::weak_ptr<PlotScene76> weak = std::static_pointer_cast<PlotScene76>(shared_from_this());
  auto choice = AddChoiceStep({Str(kTollPayHead) + Num(total) + Str(kTollPayTail), Str(kTollFight)});
  choice->onChoice = [weak, amount, total, enemy](int index, const ChoiceButtons&) {
    auto self = weak.lock();
    if (!self) return;
    if (index == 0) {
      PlayerData* p = Player();
      // Holding exactly the total is enough to pay. A missing player record counts as being unable
      // to pay and leads to the fight.
      if (p != nullptr && p->GetStoredInt1() >= total) {
        AddYl(-total);
        self->AddDialogueLine(Str(sl::S51), Str(sl::T24));
        self->AddDialogueLine(Str(sl::S02), Str(sl::T25));
        return;
      }
      // Too little silver: the toll is fought instead.
      Tip(sl::T08);
    } else if (index != 1) {
      return;
    }
    // Reached by choosing to fight and by choosing to pay without the means. The battle has as
    // many opponents as heads were charged for, all from the one id.
    self->StartCityBattle(amount, {enemy});
  };
}

}  // namespace game
