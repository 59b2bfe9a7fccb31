/*
 * Calls battle units' methods directly and checks what the unit, its record and its side show
 * afterwards. AddUnit puts a ready unit on one of the fixture's two sides, Rec(u) reaches its
 * record and Eff(u, type) its status effects. The tests go from HP changes and set-up through the
 * sect effect, attack value and skill draws to the end of a turn and the release of units.
 * Destroyed objects are let go at EndFrame, so tests about a unit's end run a frame before they
 * look.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/MpEftItem.h"
#include "core/GameGlobals.h"
#include "data/EquipItem.h"
#include "skills/TJSkillReactA.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

using T = BufferHandle::Type;

class BtlUnitTest : public BattleTest {};

TEST_F(BtlUnitTest, HpChangesFollowTheUnitsState) {
  BtlUnit* u = AddUnit("u", sideA);
  u->TakeDamage(50, nullptr, nullptr, true, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(u), 1000) << "a heal at full HP does nothing";

  // HP starts at 500 to leave room for the heal. The 65.65 is rounded to 66, not cut to 65, and
  // the floated number matches the HP gained.
  Rec(u).hp = 500;
  Eff(u, T::shang).Apply(5, false);  // rate 0.35
  u->TakeDamage(101, nullptr, nullptr, true, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(u), 566);  // 0.65 x 101 = 65.65
  EXPECT_TRUE(FloatedText(u, "66"));
  Eff(u, T::shang).Clear();

  // The factor scales losses: -1000 x 0.1 takes 100, from 566 to 466.
  Rec(u).damageScaled = true;
  Rec(u).damageFactor = 0.1f;
  u->TakeDamage(100, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(u), 566);
  u->TakeDamage(-1000, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(u), 466);
}

TEST_F(BtlUnitTest, AFallenUnitLosesItsEffectsAndTakesNoMoreChanges) {
  BtlUnit* u = AddUnit("u", sideA);
  Eff(u, T::huo).Apply(3, false);
  // The loss of 2000 exceeds the 1000 HP and stops at 0. The later +100 must not revive the unit,
  // and as it is alone on its side FindFirstAlive gives null.
  u->TakeDamage(-2000, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(u), 0);
  EXPECT_TRUE(Eff(u, T::huo).IsExpired());
  u->TakeDamage(100, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(u), 0);
  EXPECT_FALSE(u->IsAlive());
  EXPECT_EQ(sideA->FindFirstAlive(), nullptr);
}

TEST_F(BtlUnitTest, SetUpMarksOnePrimaryMoveAndBindsTheInnerArts) {
  auto m1 = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
  auto m2 = MakeArt<Skill>(TJEnum::ZS_SJJF, {}, SkillClassType::ZS);
  m1->Configure("m1", 3.0f, 1, 0, 12);  // the larger charge
  auto art = MakeArt<TJSkillReactA>(TJEnum::SXF_QQHTS, {});
  BtlUnit* enemy = AddUnit("enemy", sideB, {}, {art}, {m1, m2});
  EXPECT_TRUE(m1->IsPrimary());
  EXPECT_FALSE(m2->IsPrimary());
  EXPECT_EQ(enemy->mTJSkill1.get(), art.get());
  EXPECT_EQ(enemy->GetTjSkill(TJEnum::SXF_QQHTS), art.get());
  EXPECT_EQ(art->battleUnit.Get(), enemy);
  EXPECT_EQ(m1->GetOwner(), static_cast<SkillOwner*>(enemy));

  auto p1 = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
  auto p2 = MakeArt<Skill>(TJEnum::ZS_SJJF, {}, SkillClassType::ZS);
  // p2 gets the configuration m1 had above, yet p1, first in the player's list, becomes primary.
  p2->Configure("p2", 3.0f, 1, 0, 12);
  auto record = std::make_shared<UnitData>();
  record->isPlayerUnit = true;
  record->bag = std::make_shared<Bag>();
  record->zsSkills = {p1, p2};
  // Built by hand because isPlayerUnit, the bag and the move order must be in the record before
  // Setup reads it.
  BtlUnit* mine = engine::Object::Create("mine", root)->AddComponent<BtlUnit>();
  ctl->AddUnit(mine, sideA);
  mine->Setup(record, false, nullptr, false);
  EXPECT_TRUE(p1->IsPrimary());
  EXPECT_FALSE(p2->IsPrimary());
}

TEST_F(BtlUnitTest, WeiBuBattleGivesOnlyAnEmptyBagAndOtherBattlesTheKit) {
  auto bagless = [] {
    auto r = std::make_shared<UnitData>();
    r->zsSkills = {Skill::Create()};
    return r;
  };
  // Setup fills in the missing bag according to the battle's kind, so kind is set before each
  // Setup call.
  ctl->mInfo->kind = BtlInfo::Type::WeiBu;
  auto r1 = bagless();
  BtlUnit* u1 = engine::Object::Create("u1", root)->AddComponent<BtlUnit>();
  ctl->AddUnit(u1, sideA);
  u1->Setup(r1, false, nullptr, false);
  ASSERT_TRUE(r1->bag);
  EXPECT_TRUE(r1->bag->carriedItems.empty() && r1->bag->spareItems.empty() && r1->bag->consumables.empty());

  ctl->mInfo->kind = BtlInfo::Type::Normal;
  auto r2 = bagless();
  BtlUnit* u2 = engine::Object::Create("u2", root)->AddComponent<BtlUnit>();
  ctl->AddUnit(u2, sideA);
  u2->Setup(r2, false, nullptr, false);
  ASSERT_TRUE(r2->bag);
  EXPECT_FALSE(r2->bag->carriedItems.empty() && r2->bag->spareItems.empty() && r2->bag->consumables.empty() &&
               r2->bag->skillBooks.empty() && r2->bag->otherItems.empty());
}

TEST_F(BtlUnitTest, AnInactiveUnitHasNoRecordForOthers) {
  BtlUnit* u = AddUnit("u", sideA);
  BtlUnit* v = AddUnit("v", sideB);
  // Deactivation hides the unit without taking it off its side, so it is found again once active,
  // with no re-adding. FindTarget is called on the seeker's own side and returns a unit of the
  // other.
  u->GetObject()->SetActive(false);
  EXPECT_EQ(u->GetUnitData(), nullptr);
  EXPECT_EQ(ctl->ActiveUnits(), std::vector<BtlUnit*>{v});
  EXPECT_EQ(sideB->FindTarget(v, false), nullptr);
  u->GetObject()->SetActive(true);
  EXPECT_EQ(sideB->FindTarget(v, false), u);
}

TEST_F(BtlUnitTest, SkillsSeeTheBattlesSectEffect) {
  auto move = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
  move->SetExpForLevel(6);
  BtlUnit* u = AddUnit("u", sideA, {}, {}, {move});
  EXPECT_EQ(move->GetEffectiveLevel(), 6);
  // The effect is attached after the unit joined, so the level must follow the controller's
  // current effect: 6 - 2 = 4, then the full 6 again once favouredKey equals the unit's id.
  ctl->mpEftItem = std::make_shared<MpEftItem>();
  ctl->mpEftItem->zsLevelCut = 2;
  EXPECT_EQ(move->GetEffectiveLevel(), 4);
  ctl->mpEftItem->favouredKey = u->id;
  EXPECT_EQ(move->GetEffectiveLevel(), 6);
}

TEST_F(BtlUnitTest, AttackValueAddsTheWeaponByProficiencyAndChargesScale) {
  BtlUnit* u = AddUnit("u", sideA);
  EXPECT_EQ(u->GetAttackValue(), 100);
  auto sword = std::make_shared<EquipItem>();
  sword->weaponKind = SkillEnum::Jian;
  sword->attack = 40;
  u->currWeapon = sword;
  const int withSword = u->GetAttackValue();
  EXPECT_EQ(withSword, 100 + sword->GetEquipStatA());

  auto move = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
  BtlUnit* w = AddUnit("w", sideA, {}, {}, {move});
  Rec(w).allZsSkills = {move};
  move->SetPrimary(true);
  move->AddCharge(100.0f);
  // The argument is a share of the present charge: 100 x 1.5 = 150, then 150 x 0 = 0.
  w->BoostCharge(0.5f);
  EXPECT_FLOAT_EQ(move->GetCharge(), 150.0f);
  w->BoostCharge(-1.0f);
  EXPECT_FLOAT_EQ(move->GetCharge(), 0.0f);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(BtlGroupDrawTest, GeneratedUnitsDrawFourDistinctNamesAtMostThenOneMoreAllAtTheGivenLevel) {
  // The pools' entries carry a level of their own: the drawn ids must not stack a second.
  auto nameIn = [](const auto& pool, const std::string& entry) {
    const std::string name = entry.substr(0, entry.rfind('_'));
    return std::any_of(pool.begin(), pool.end(), [&](std::string_view e) { return e.substr(0, e.rfind('_')) == name; });
  };
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Utils::ResetSharedRandom(seed);
    const std::vector<std::string> entries = BtlGroup::DrawUnitSkills(7);
    ASSERT_GE(entries.size(), 2u);
    ASSERT_LE(entries.size(), 5u);
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].substr(entries[i].rfind('_')), "_7") << entries[i];
      // One underscore means one level: an entry like name_3_7 ends in _7 but fails here.
      EXPECT_EQ(std::count(entries[i].begin(), entries[i].end(), '_'), 1) << entries[i];
      // The last entry comes from the second pool, so it is left out of the first pool's check and
      // of the distinctness check. All entries end in the same level, so comparing whole strings
      // compares names.
      if (i + 1 < entries.size()) {
        EXPECT_TRUE(nameIn(GameGlobals::drawPoolA, entries[i])) << entries[i];
        for (size_t j = i + 1; j + 1 < entries.size(); ++j) EXPECT_NE(entries[i], entries[j]);
      }
    }
    EXPECT_TRUE(nameIn(GameGlobals::drawPoolB, entries.back()));
  }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(BtlUnitTest, SkillsForgetAUnitThatIsGone) {
  auto move = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
  auto art = MakeArt<TJSkill>(TJEnum::SXF_HTJ, {});
  BtlUnit* u = AddUnit("u", sideA, {}, {art}, {move});
  ASSERT_NE(move->GetOwner(), nullptr);
  // The move and the art outlive the unit because the test holds them, so their links back must
  // read null rather than dangle. Without an owner the level reads 1.
  engine::Object::Destroy(u->GetObject());
  EndFrame();
  EXPECT_EQ(move->GetOwner(), nullptr);
  EXPECT_EQ(art->GetOwner(), nullptr);
  EXPECT_EQ(art->battleUnit.Get(), nullptr);
  EXPECT_EQ(move->GetEffectiveLevel(), 1);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(BtlUnitTest, ActionsLeftPutOffTheEndOfTheTurnUnlessForced) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_PYSF, {{1, 10}, {2, 30}});
  BtlUnit* u = AddUnit("u", sideA, {}, {art});
  Eff(u, BufferHandle::Type::jie).SetDuration(2);
  StartArts(u);
  const int granted = art->GetHitCount();
  // With one action left, the unforced end changes neither the hit count nor jie. The forced end
  // clears the count and takes one off jie's duration, 2 to 1.
  u->hasRound = 1;
  u->EndUnitTurn(false);
  EXPECT_EQ(art->GetHitCount(), granted);
  EXPECT_EQ(Eff(u, BufferHandle::Type::jie).duration, 2);
  u->EndUnitTurn(true);  // forced: the turn ends with actions left
  EXPECT_EQ(art->GetHitCount(), 0);
  EXPECT_EQ(Eff(u, BufferHandle::Type::jie).duration, 1);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// An inner art lives in its holder's record: binding it to the battle must not keep the
// record alive once nothing else holds it.
TEST_F(BtlUnitTest, ARecordThatFoughtIsFreedWithItsLastOwner) {
  // Observes the record without owning it. The inner scope lets the test's own hold on the art go
  // before the check. If art->unitData were a strong reference, record and art would keep each
  // other alive and this would never expire.
  std::weak_ptr<UnitData> gone;
  {
    auto art = MakeArt<TJSkill>(TJEnum::SXF_HTJ, {});
    BtlUnit* u = AddUnit("u", sideA, {}, {art});
    gone = u->GetUnitRecord();
    EXPECT_EQ(art->unitData.lock(), u->GetUnitRecord());
    engine::Object::Destroy(u->GetObject());
    EndFrame();
  }
  EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace game::test
