/*
 * Takes units through the steps of a turn one at a time: the roll for further actions, the round's
 * charge, item seals, the turn's end and what follows a death. Results are read from the unit's
 * record, its item list and the texts it floats. Random steps draw from one shared source, so a
 * test seeds it and then either predicts the draw or checks what must hold for each seed. Floating
 * numbers age by frames, so their tests run EndFrame until the numbers fade and go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BtlMapPoint.h"
#include "battle/FloatingNumber.h"
#include "battle/MpEftItem.h"
#include "battle/UnitAttackBehaviour.h"
#include "core/JumpColors.h"
#include "core/StaticTuning.h"
#include "data/BWItem.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "engine/Text.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

class BtlUnitTurnTest : public BattleTest {
 protected:
  static std::shared_ptr<ItemData> Item(const std::string& id) {
    auto item = std::make_shared<ItemData>();
    item->id = id;
    return item;
  }
  // The next RandomRange(0, 1) draw of the shared source, leaving it untouched.
  static float PeekUnitDraw() {
    // Copied by value, so the draw advances the copy alone. Drawing from the shared source would
    // leave RollExtraAction the following number and break the prediction.
    engine::Random copy = Utils::SharedRandom();
    return static_cast<float>(copy.NextDouble());
  }
};

TEST_F(BtlUnitTurnTest, AnExtraActionIsKeptWithTheSpeedShare) {
  // SPD 500 alone, or against half its SPD, keeps its actions exactly half the time.
  BtlUnit* u = AddUnit("u", sideA, Stats{1000, 100, 100, 500});
  BtlUnit* slow = AddUnit("slow", sideB, Stats{1000, 100, 100, 250});
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    for (BtlUnit* opponent : {static_cast<BtlUnit*>(nullptr), slow}) {
      // Seeded anew for each opponent, so both rolls face the same draw and must agree. Below 0.5
      // one action is spent and the rest kept, 3 to 2; otherwise all are lost.
      Seed(seed);
      const bool keeps = PeekUnitDraw() < 0.5f;
      u->hasRound = 3;
      u->RollExtraAction(opponent);
      EXPECT_EQ(u->hasRound, keeps ? 2 : 0) << seed;
    }
  }
}

TEST_F(BtlUnitTurnTest, RoundChargeGrowsWithInnerStrengthUpTo5600) {
  struct Row {
    int nl;
    float gain;
  };
  AddUnit("other", sideB);  // a battle of one unit gains nothing
  // The rows fit 200 + 0.7 x nl with nl held at 5600: 200 + 3920 = 4120 for both 5600 and 10000. A
  // move that is not primary gets 0.6 of that, here 2472 or 120.
  for (const Row& row : {Row{10000, 4120.0f}, Row{5600, 4120.0f}, Row{0, 200.0f}}) {
    auto move = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
    auto side = MakeArt<Skill>(TJEnum::ZS_SJJF, {}, SkillClassType::ZS);
    BtlUnit* u = AddUnit("u" + std::to_string(row.nl), sideA, Stats{1000, 100, 100, 100, row.nl}, {}, {move, side});
    move->SetPrimary(true);
    side->SetPrimary(false);
    u->GainRoundCharge(0);
    EXPECT_FLOAT_EQ(move->GetCharge(), row.gain) << row.nl;
    EXPECT_FLOAT_EQ(side->GetCharge(), row.gain * 0.6f) << row.nl;
  }
}

TEST_F(BtlUnitTurnTest, AttackValueCountsTheWeaponByItsKindsRatio) {
  BtlUnit* u = AddUnit("u", sideA);
  EXPECT_EQ(u->GetAttackValue(), 100);
  auto weapon = std::make_shared<EquipItem>();
  weapon->attack = 40;
  u->currWeapon = weapon;
  const int a = weapon->GetEquipStatA();
  // A kind without a ratio (hidden weapons) counts the weapon twice.
  weapon->weaponKind = SkillEnum::Aq;
  EXPECT_EQ(u->GetAttackValue(), 100 + 2 * a);
  Rec(u).profJian = 50000;
  weapon->weaponKind = SkillEnum::Jian;
  const float f = Rec(u).GetRatioStat6();
  // At a ratio of 1 this case would equal the one above and prove nothing. The weapon's share is
  // cut to a whole number before 100 is added: f = 0.5 and a = 41 would give 61, not 61.5.
  ASSERT_NE(f, 1.0f);
  EXPECT_EQ(u->GetAttackValue(), 100 + static_cast<int>((f + 1.0f) * static_cast<float>(a)));
}

TEST_F(BtlUnitTurnTest, JinSealsItemsButNeverTheLastWhileOthersRemain) {
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    Seed(seed);
    BtlUnit* u = AddUnit("u" + std::to_string(seed), sideA);
    for (int i = 0; i < 5; ++i) u->items->push_back(Item("i" + std::to_string(i)));
    // stacks is the number of items to seal, and a seal is the item's used flag. The seed decides
    // which items are picked, so the test counts them and checks only the last by position.
    Eff(u, BufferHandle::Type::jin).stacks = 2;
    Eff(u, BufferHandle::Type::jin).SetDuration(2);
    u->OnTurnStart();
    int sealed = 0;
    for (const auto& item : *u->items) sealed += item->used ? 1 : 0;
    EXPECT_EQ(sealed, 2) << seed;
    EXPECT_FALSE(u->items->back()->used) << seed;
    // Every seal is lifted at the end of the turn.
    u->EndUnitTurn(true);
    for (const auto& item : *u->items) EXPECT_FALSE(item->used);
  }
  BtlUnit* one = AddUnit("one", sideA);
  one->items->push_back(Item("only"));
  // Three stacks meet a single item. It is the last, but no others remain to take its place, so it
  // is sealed and the surplus stacks do nothing.
  Eff(one, BufferHandle::Type::jin).stacks = 3;
  Eff(one, BufferHandle::Type::jin).SetDuration(2);
  one->OnTurnStart();
  EXPECT_TRUE(one->items->front()->used);
}

TEST_F(BtlUnitTurnTest, ATurnEndsOnceTheActionsAreSpentOrWhenForced) {
  BtlUnit* u = AddUnit("u", sideA);
  auto pill = Item("pill");
  u->items->push_back(pill);
  pill->used = true;
  u->BeginTurn();
  EXPECT_EQ(u->hasRun, 1);
  EXPECT_EQ(u->hasRound, 3);
  u->hasRound = 2;
  u->EndUnitTurn(false);  // actions left: the unit acts again, its seals stay
  EXPECT_TRUE(pill->used);
  // Rest ends the turn at once, which the unforced call before it did not, so the flag set by hand
  // on the pill is cleared here.
  u->Rest();
  EXPECT_FALSE(pill->used);
  EXPECT_TRUE(FloatedText(u, BtlUnitBase::kRestText));
  EXPECT_EQ(u->currActType, BattleActionType::Wait);
  EXPECT_FALSE(u->isRunning);
}

TEST_F(BtlUnitTurnTest, AUnitKilledByItsTurnStartEndsItsTurnBeforeTheSeal) {
  BtlUnit* u = AddUnit("u", sideA, Stats{10});
  u->items->push_back(Item("pill"));
  BufferBase& huan = Eff(u, BufferHandle::Type::huan);
  // huan must take all 10 HP as the turn starts. Its damage is settled before jin acts, so no item
  // is sealed.
  huan.rate = 5.0f;
  huan.stacks = 1;
  huan.SetDuration(2);
  Eff(u, BufferHandle::Type::jin).stacks = 1;
  Eff(u, BufferHandle::Type::jin).SetDuration(2);
  u->BeginTurn();
  EXPECT_TRUE(u->IsDead());
  EXPECT_FALSE(u->items->front()->used);
}

TEST_F(BtlUnitTurnTest, ItemsAreUsedUpButWeaponsStay) {
  BtlUnit* u = AddUnit("u", sideA);
  auto pills = Item("pill");
  pills->count = 2;
  auto sword = std::make_shared<EquipItem>();
  auto darts = std::make_shared<EquipItemExtra>();
  *u->items = {pills, sword, darts};
  // The first use lowers the count from 2 to 1 and the later one removes the entry. The sword is
  // kept, the darts go after a single use, and null is accepted and changes nothing.
  u->ConsumeItem(pills);
  EXPECT_EQ(pills->count, 1);
  u->ConsumeItem(sword);
  u->ConsumeItem(darts);
  u->ConsumeItem(pills);
  u->ConsumeItem(nullptr);
  ASSERT_EQ(u->items->size(), 1u);
  EXPECT_EQ(u->items->front(), sword);
  // The unit's list is its bag's.
  EXPECT_EQ(Rec(u).bag->carriedItems.size(), 1u);
}

TEST_F(BtlUnitTurnTest, SectTwoCutsAnOutsidersInnerArtsToLevelOneAtLeast) {
  auto outsiderArt = MakeArt<TJSkill>(TJEnum::SXF_HTJ, {});
  auto favouredArt = MakeArt<TJSkill>(TJEnum::SXF_HTJ, {});
  outsiderArt->SetExpForLevel(5);
  favouredArt->SetExpForLevel(5);
  AddUnit("outsider", sideA, {}, {outsiderArt});
  AddUnit("home", sideB, {}, {favouredArt});
  ctl->mpEftItem = std::make_shared<MpEftItem>(MpEftItem::Construct(MpEftItem::kSectKeys[1]));
  ctl->mpEftItem->favouredKey = "home";
  // A cut of 7 from level 5 would give -2, so the floor of 1 applies. The unit named by
  // favouredKey keeps its 5.
  EXPECT_EQ(outsiderArt->GetEffectiveLevel(), 1);
  EXPECT_EQ(favouredArt->GetEffectiveLevel(), 5);

  struct Row {
    int key;
    int sxf, zs;
    float charge;
    bool real;
    float damage, heal;
  };
  for (const Row& row : {Row{1, 7, 0, 0, false, 0, 0}, Row{2, 0, 7, 0, false, 0, 0}, Row{3, 0, 0, 0, true, 0, 0},
                         Row{4, 0, 0, 0.6f, false, 0, 0}, Row{5, 0, 0, 0, false, 0.5f, 0.25f}}) {
    const MpEftItem e = MpEftItem::Construct(MpEftItem::kSectKeys[static_cast<size_t>(row.key)]);
    EXPECT_EQ(e.sxfLevelCut, row.sxf) << row.key;
    EXPECT_EQ(e.zsLevelCut, row.zs) << row.key;
    EXPECT_FLOAT_EQ(e.chargeCut, row.charge) << row.key;
    EXPECT_EQ(e.outsiderReal, row.real) << row.key;
    EXPECT_FLOAT_EQ(e.damageCut, row.damage) << row.key;
    EXPECT_FLOAT_EQ(e.roundHeal, row.heal) << row.key;
  }
  const MpEftItem none = MpEftItem::Construct("elsewhere");
  EXPECT_EQ(none.sxfLevelCut + none.zsLevelCut, 0);
  EXPECT_EQ(MpEftItem::Construct(MpEftItem::kSectKeys[0]).power, 100);
}

TEST_F(BtlUnitTurnTest, FloatingTextsKeepSixAndLiftTheOlderOnes) {
  ctl->singleJumpLayout = root->CreateChild("jumps");
  BtlUnit* u = AddUnit("u", sideA);
  JumpText* jt = JumpText::CreateJumpText(u);
  std::vector<engine::Object*> made;
  for (int i = 0; i < 6; ++i) {
    jt->Jump(JumpColors::Red, 1.0f, std::to_string(i));
    made.push_back(jt->Newest()->GetObject());
  }
  EXPECT_EQ(made.front()->Parent(), ctl->singleJumpLayout.Get());
  // The oldest of six has been lifted by the five after it, 25 each, to 125.
  EXPECT_FLOAT_EQ(jt->Alive().front()->offsetY, 5 * 25.0f);
  jt->Jump(JumpColors::Red, 1.3f, "6");
  EXPECT_EQ(jt->AliveTexts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // The seventh text pushes out the oldest. Its object is only marked here and lives until the
  // frame ends, so the pointer can still be read.
  EXPECT_TRUE(made.front()->IsPendingDestroy());
  EXPECT_TRUE(jt->Newest()->num->bold);
  EXPECT_EQ(jt->Newest()->num->fontSize, static_cast<int>(JumpText::kTemplateFontSize * 1.3f));
  EXPECT_FALSE(jt->Alive().front()->num->bold);
  jt->ShowJump(JumpColors::Orange, 1.2f, "7");
  // ShowJump puts the older texts at a flat 50 instead of steps of 25, and its scale of 1.2 is not
  // bold where 1.3 was.
  for (size_t i = 0; i + 1 < jt->Alive().size(); ++i) EXPECT_FLOAT_EQ(jt->Alive()[i]->offsetY, 50.0f);
  EXPECT_FALSE(jt->Newest()->num->bold);

  // They fade and go after 2 s; a text whose unit went goes at the next frame.
  for (int i = 0; i < 130; ++i) EndFrame();
  EXPECT_TRUE(jt->Alive().empty());
  jt->Jump(JumpColors::Green, 1.0f, "late");
  engine::Object::Destroy(u->GetObject());
  EndFrame();
  EndFrame();
  EXPECT_EQ(ctl->singleJumpLayout->ChildCount(), 0u);
}

TEST_F(BtlUnitTurnTest, AFallenUnitsArtsStrikeBackAtItsKiller) {
  struct Row {
    TJEnum art;
    int hpLoss, statLoss;
    const char* text;
  };
  // Hook 1 of 10: a tenth of the fallen unit's max HP, or of each of its stats.
  for (const Row& row :
       {Row{TJEnum::SXF_Mie, 100, 0, BtlGroup::kMieText}, Row{TJEnum::SXF_Xing, 0, 10, BtlGroup::kXingText}}) {
    BtlUnit* dead = AddUnit("dead", sideA, Stats{1000}, {MakeArt<TJSkill>(row.art, {{1, 10}})});
    BtlUnit* killer = AddUnit("killer", sideB, Stats{1000});
    // Set by hand, as the HP is taken straight from the record and no attack names a killer.
    // RemoveIfDead then sets off the art: a tenth of 1000 HP is 100, a tenth of a stat of 100 is
    // 10.
    dead->killer = killer;
    Rec(dead).ChangeHp(-Hp(dead));
    sideA->RemoveIfDead(dead);
    EXPECT_TRUE(sideA->units.empty());
    EXPECT_TRUE(dead->isFading);
    EXPECT_EQ(Hp(killer), 1000 - row.hpLoss);
    EXPECT_EQ(Rec(killer).GetStat1(), 100 - row.statLoss);
    EXPECT_EQ(Rec(killer).GetStat4(), 100 - row.statLoss);
    EXPECT_TRUE(FloatedText(dead, row.text));
    EXPECT_TRUE(FloatedText(killer, row.text));
    // A living unit stays.
    BtlUnit* alive = AddUnit("alive", sideA);
    sideA->RemoveIfDead(alive);
    EXPECT_EQ(sideA->units.size(), 1u);
    // Both sides are emptied and the frame ended so that the next row starts without these units;
    // its check for an empty side A relies on it.
    sideA->ClearSide();
    sideB->ClearSide();
    EndFrame();
  }
}

TEST_F(BtlUnitTurnTest, MarkingSetsOneUnitApartUnlessTheSideHasOne) {
  BtlUnit* only = AddUnit("only", sideA);
  sideA->MarkRandomUnit();
  EXPECT_EQ(only->id, "only");
  AddUnit("b", sideA);
  AddUnit("c", sideA);
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Seed(seed);
    // The side is not reset between seeds, so a count of 1 also shows that repeated calls add no
    // second mark.
    sideA->MarkRandomUnit();
    int marked = 0;
    for (const auto& u : sideA->units) marked += u->id == BtlGroup::kMarkedId ? 1 : 0;
    EXPECT_EQ(marked, 1) << seed;
    EXPECT_GE(sideA->lastMarked, 0);
  }
}

TEST_F(BtlUnitTurnTest, TheStatTableGivesMasteryAndResistsAtMostATenthByWeaponKind) {
  BtlUnit* u = AddUnit("u", sideA);
  auto table = BWItem::CreateEmpty();
  Rec(u).baoWu = table;
  auto weapon = [](SkillEnum kind) {
    auto w = std::make_shared<EquipItem>();
    w->weaponKind = kind;
    return w;
  };
  auto sword = weapon(SkillEnum::Jian);
  // Without affixes the table gives and takes nothing.
  table->jianS = 200;
  table->jian = 50;
  EXPECT_FLOAT_EQ(u->GetWeaponMastery(sword.get()), 0.0f);
  EXPECT_EQ(u->ApplyWeaponResistance(1000, sword.get(), nullptr), 1000);

  // This one entry is enough to switch the table on for all six kinds below.
  table->affixes = {BWItemType::jian};
  struct Row {
    SkillEnum kind;
    int BWItem::*mastery;
    int BWItem::*resistance;
  };
  const Row rows[] = {
      {SkillEnum::Jian, &BWItem::jianS, &BWItem::jian},    {SkillEnum::Dao, &BWItem::daoS, &BWItem::dao},
      {SkillEnum::HuWan, &BWItem::qtS, &BWItem::qt},       {SkillEnum::ShouTao, &BWItem::stS, &BWItem::st},
      {SkillEnum::Qiang, &BWItem::qiangS, &BWItem::qiang}, {SkillEnum::Nu, &BWItem::gongS, &BWItem::gong}};
  // All fields are cleared first, so reading a wrong one gives 0 mastery and an uncut 1000. Values
  // count in thousandths: 250 gives 0.25, and 40 takes 40 from 1000. A resistance of 400 is held
  // to 100, leaving 900.
  for (const Row& row : rows) {
    BWItem& t = *table;
    t.jianS = t.daoS = t.qtS = t.stS = t.qiangS = t.gongS = 0;
    t.jian = t.dao = t.qt = t.st = t.qiang = t.gong = t.qita = 0;
    t.*row.mastery = 250;
    t.*row.resistance = 40;
    auto w = weapon(row.kind);
    EXPECT_FLOAT_EQ(u->GetWeaponMastery(w.get()), 0.25f) << static_cast<int>(row.kind);
    EXPECT_EQ(u->ApplyWeaponResistance(1000, w.get(), nullptr), 960) << static_cast<int>(row.kind);
    t.*row.resistance = 400;  // held to a tenth
    EXPECT_EQ(u->ApplyWeaponResistance(1000, w.get(), nullptr), 900) << static_cast<int>(row.kind);
  }
  // Other kinds and bare hands: no mastery, the general resistance.
  table->qita = 30;
  // The last row left the gong fields filled, so these results also show that other kinds do not
  // read them. 1000 - 30 = 970 comes from qita, and a null weapon counts as bare hands.
  auto hidden = weapon(SkillEnum::Aq);
  EXPECT_FLOAT_EQ(u->GetWeaponMastery(hidden.get()), 0.0f);
  EXPECT_FLOAT_EQ(u->GetWeaponMastery(nullptr), 0.0f);
  EXPECT_EQ(u->ApplyWeaponResistance(1000, hidden.get(), nullptr), 970);
  EXPECT_EQ(u->ApplyWeaponResistance(1000, nullptr, nullptr), 970);
}

TEST_F(BtlUnitTurnTest, EndingTheTurnCancelsTheAttackInProgress) {
  BtlUnit* u = AddUnit("u", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{100000});
  auto move = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
  UnitAttackBehaviour* action = u->GetAttackBehaviour(SkillEnum::Normal);
  u->currActType = BattleActionType::Attack;
  action->BeginAttack(move, t);
  move->SetRunCount(5);
  u->mCurrSkill = action;
  // No actions left and a forced end both let the turn finish. The unit must then drop mCurrSkill
  // and reset the move's run count, or it would still point at the attack begun here.
  u->hasRound = 0;
  u->EndUnitTurn(true);
  EXPECT_EQ(move->GetRunCount(), 0);
  EXPECT_EQ(u->mCurrSkill, nullptr);
  EXPECT_EQ(u->currActType, BattleActionType::Wait);
}

TEST_F(BtlUnitTurnTest, AStandAloneNumberRisesBesideItsAnchorAndLiftsTheOneBelow) {
  // The rise of 120 and the lift of 60 checked below are for this scale.
  StaticTuning::uiScale = 2.0f;
  engine::Object* anchor = root->CreateChild("anchor");
  anchor->SetLocalPosition({100.0f, 10.0f, 0.0f});
  FloatingNumber* first = FloatingNumber::Jump(anchor, JumpColors::Yellow, 1.3f, "12");
  ASSERT_NE(first, nullptr);
  // The number is a sibling of the anchor, not its child, so moving the anchor later leaves it in
  // place.
  EXPECT_EQ(first->GetObject()->Parent(), root);
  EXPECT_FLOAT_EQ(first->GetObject()->Position().y, anchor->Position().y + 120.0f);
  EXPECT_TRUE(first->num->bold);
  EXPECT_EQ(first->num->fontSize, static_cast<int>(JumpText::kTemplateFontSize * 1.3f));
  EXPECT_EQ(FloatingNumber::Previous(), first);
  const float before = first->GetObject()->Position().y;
  FloatingNumber* second = FloatingNumber::Jump(anchor, JumpColors::Yellow, 1.0f, "7");
  EXPECT_FALSE(second->num->bold);
  EXPECT_FLOAT_EQ(first->GetObject()->Position().y, before + 60.0f);
  EXPECT_EQ(FloatingNumber::Previous(), second);
  // A number far off leaves the previous one where it is.
  anchor->SetLocalPosition({500.0f, 10.0f, 0.0f});
  const float secondY = second->GetObject()->Position().y;
  FloatingNumber::Jump(anchor, JumpColors::Yellow, 1.0f, "far");
  EXPECT_FLOAT_EQ(second->GetObject()->Position().y, secondY);
  FloatingNumber* plain = FloatingNumber::Jump(anchor, JumpColors::White, 1.0f, "p");
  // InitPlain replaces the text and sets the number at the anchor's own height, without the rise
  // that Jump gives.
  plain->InitPlain(anchor, JumpColors{}, "plain");
  EXPECT_EQ(plain->num->text, "plain");
  EXPECT_FLOAT_EQ(plain->GetObject()->Position().y, anchor->Position().y);
  // Each fades in a second and goes at 2 s; the shared previous number goes with it.
  for (int i = 0; i < 70; ++i) EndFrame();
  // The number must still exist here: at 60 frames a second, 70 frames are about 1.17 s, past the
  // fade but short of the removal. After 140 frames Previous must give null, not a number that is
  // gone.
  EXPECT_FLOAT_EQ(first->num->color.a, 0.0f);
  for (int i = 0; i < 70; ++i) EndFrame();
  EXPECT_EQ(FloatingNumber::Previous(), nullptr);
  EXPECT_EQ(root->Find(FloatingNumber::kTemplate), nullptr);
}

}  // namespace
}  // namespace game::test
