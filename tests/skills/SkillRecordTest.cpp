#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "SkillTestSupport.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "support/GameReset.h"
#include "support/SceneHeld.h"
#include "world/SectMgr.h"

namespace game {
namespace {

using test::FakeOwner;
using test::MessageLog;

IntReturnDlg Returning(int v) {
  return std::make_shared<const std::function<int()>>([v] { return v; });
}

StringReturnDlg Text(std::string t) {
  return std::make_shared<const std::function<std::string()>>([t] { return t; });
}

std::shared_ptr<Skill> GradeOneMove(int level, int exp) {
  auto skill = Skill::Create();
  skill->Configure("test", 1.0f, level, exp, 12);
  return skill;
}

TEST(SkillConfigure, DerivesValuesFromGrade) {
  struct Case {
    float grade;
    SkillClassType cls;
    int worth, power, expPerLevel;
    float chargeMax;
  };
  const Case cases[] = {
      {1.0f, SkillClassType::ZS, 10000, 10000, 1000, 1000.0f},
      {1.0f, SkillClassType::ZY, 10000, 10000, 666, 1000.0f},
      {3.0f, SkillClassType::ZS, 50000, 20000, 5000, 2200.0f},
  };
  for (const Case& c : cases) {
    auto skill = Skill::Create();
    skill->SetClassType(c.cls);
    skill->Configure("x", c.grade, 1, 0, 12);
    EXPECT_EQ(skill->GetBaseValueA(), c.worth);
    EXPECT_EQ(skill->GetBaseValueB(), c.power);
    EXPECT_EQ(skill->GetExpPerLevel(), c.expPerLevel);
    EXPECT_EQ(skill->GetChargeMax(), c.chargeMax);
  }
}

TEST(SkillConfigure, LevelAndExperience) {
  auto a = GradeOneMove(1, 0);
  EXPECT_EQ(a->GetExp(), 1000);
  EXPECT_EQ(a->GetLevel(), 1);
  auto b = GradeOneMove(1, 2000);
  EXPECT_EQ(b->GetExp(), 2000);
  EXPECT_EQ(b->GetLevel(), 2);
  // Level reads are capped at maxLevel, and a maxLevel of 0 becomes 1.
  auto c = GradeOneMove(20, 0);
  EXPECT_EQ(c->GetExp(), 20000);
  EXPECT_EQ(c->GetLevel(), 12);
  auto d = Skill::Create();
  d->Configure("x", 1.0f, 5, 0, 0);
  EXPECT_EQ(d->GetMaxLevel(), 1);
  EXPECT_EQ(d->GetLevel(), 1);
}

TEST(SkillExp, MovesStopAtLevelEight) {
  MessageLog log;
  auto atEight = GradeOneMove(8, 0);
  atEight->AddExp(5000);
  EXPECT_EQ(atEight->GetExp(), 8000);

  auto atSeven = GradeOneMove(7, 0);
  atSeven->AddExp(100000);
  EXPECT_EQ(atSeven->GetExp(), 8000);
  EXPECT_EQ(atSeven->GetLevel(), 8);
  ASSERT_EQ(log.Count(MsgCenter::Type::Skill_LvUp), 1);
  EXPECT_EQ(std::any_cast<std::string>(log.entries.back().payload), "test");
}

TEST(SkillExp, DiminishingGainsPerLevel) {
  MessageLog log;
  // Level 2 (exp 2000): a remainder of 500 buys 250; each full 1000 buys 1000 / level.
  auto skill = GradeOneMove(2, 0);
  skill->AddExp(2500);
  // 2000 + 250 -> level 2; +500 -> 2750 level 2; +500 -> 3250 level 3.
  EXPECT_EQ(skill->GetExp(), 3250);
  EXPECT_EQ(skill->GetLevel(), 3);
  EXPECT_EQ(log.Count(MsgCenter::Type::Skill_LvUp), 1);

  auto zero = GradeOneMove(1, 0);
  zero->AddExp(0);
  EXPECT_EQ(zero->GetExp(), 1001);
  EXPECT_EQ(log.Count(MsgCenter::Type::Skill_LvUp), 1);
}

TEST(SkillExp, ZyArtsCapAtMaxLevel) {
  auto skill = Skill::Create();
  skill->SetClassType(SkillClassType::ZY);
  skill->Configure("zy", 1.0f, 29, 0, 30);
  skill->AddExp(1000000000);  // huge amounts neither overflow nor loop for long
  EXPECT_EQ(skill->GetExp(), 30 * 666);
  EXPECT_EQ(skill->GetLevel(), 30);

  // A saved experience at the int limit is lowered to the cap, never wrapped to a
  // negative experience at level 1.
  auto saved = Skill::Create();
  saved->SetClassType(SkillClassType::ZY);
  saved->Configure("zy", 1.0f, 1, 2147483647, 30);
  saved->AddExp(0);
  EXPECT_EQ(saved->GetExp(), 30 * 666);
  EXPECT_EQ(saved->GetLevel(), 30);
}

TEST(SkillCharge, PrimaryMovesGainFullCharge) {
  auto other = GradeOneMove(1, 0);
  other->AddCharge(100.0f);
  EXPECT_EQ(other->GetCharge(), 60.0f);
  auto primary = GradeOneMove(1, 0);
  primary->SetPrimary(true);
  primary->AddCharge(100.0f);
  EXPECT_EQ(primary->GetCharge(), 100.0f);
}

TEST(SkillCharge, SectEffectCutsAllButTheExemptUnit) {
  MpEftItem effect;
  effect.favouredKey = "hero";
  effect.chargeCut = 0.5f;
  FakeOwner owner;
  owner.effect = &effect;
  auto skill = GradeOneMove(1, 0);
  skill->SetPrimary(true);
  skill->SetOwner(&owner);
  skill->AddCharge(100.0f);
  EXPECT_EQ(skill->GetCharge(), 50.0f);
  owner.id = "hero";
  skill->AddCharge(100.0f);
  EXPECT_EQ(skill->GetCharge(), 150.0f);
}

TEST(SkillCharge, PercentIsCeilingCappedAtHundred) {
  auto skill = GradeOneMove(1, 0);  // chargeMax 1000
  skill->SetPrimary(true);
  EXPECT_EQ(skill->GetChargePercent(), 0);
  skill->AddCharge(0.01f);
  EXPECT_EQ(skill->GetChargePercent(), 1);
  skill->ClearCharge();
  skill->AddCharge(10.0f);  // exactly one hundredth
  EXPECT_EQ(skill->GetChargePercent(), 1);
  skill->AddCharge(980.0f);
  EXPECT_EQ(skill->GetChargePercent(), 99);
  skill->AddCharge(5000.0f);  // no upper bound on the charge itself
  EXPECT_EQ(skill->GetChargePercent(), 100);
  EXPECT_FALSE(skill->IsSpent());
  skill->ResetCharge();
  EXPECT_EQ(skill->GetCharge(), 0.0f);
  EXPECT_TRUE(skill->IsSpent());
}

TEST(SkillEffectiveLevel, CutsBonusesAndFloor) {
  auto move = GradeOneMove(5, 0);
  auto art = GradeOneMove(5, 0);
  art->SetClassType(SkillClassType::SXF);
  auto zy = GradeOneMove(5, 0);
  zy->SetClassType(SkillClassType::ZY);

  MpEftItem effect;
  effect.favouredKey = "other";
  effect.zsLevelCut = 2;
  effect.sxfLevelCut = 100;
  FakeOwner owner;
  owner.effect = &effect;
  for (auto* s : {move.get(), art.get(), zy.get()}) s->SetOwner(&owner);
  EXPECT_EQ(move->GetEffectiveLevel(), 3);
  EXPECT_EQ(art->GetEffectiveLevel(), 1);  // never below 1
  EXPECT_EQ(zy->GetEffectiveLevel(), 5);

  owner.effect = nullptr;
  BWItem treasure;
  treasure.sectKey = "华山";
  treasure.sectSkillLv = 3;
  treasure.allSkillLv = 1;
  owner.treasure = &treasure;
  EXPECT_EQ(move->GetEffectiveLevel(), 6);
  move->SetSectName("华山派");
  EXPECT_EQ(move->GetEffectiveLevel(), 9);
  move->SetSectName("峨眉派");
  EXPECT_EQ(move->GetEffectiveLevel(), 6);
  // Without an owner the plain level holds.
  move->SetOwner(nullptr);
  EXPECT_EQ(move->GetEffectiveLevel(), 5);
}

TEST(SkillHooks, InstallOnceEvaluateEveryCall) {
  auto skill = GradeOneMove(1, 0);
  EXPECT_EQ(skill->EvalHook4(), 0);
  EXPECT_EQ(skill->GetHook1Percent(), 0.0f);
  EXPECT_EQ(skill->EvalHook4(Returning(7)), 7);
  EXPECT_EQ(skill->EvalHook4(Returning(9)), 7);  // the first install stays
  EXPECT_EQ(skill->EvalHook4(), 7);

  int counter = 0;
  skill->EvalHook1(std::make_shared<const std::function<int()>>([&counter] { return ++counter * 50; }));
  EXPECT_EQ(skill->EvalHook1(), 100);  // evaluated anew on each read
  EXPECT_EQ(skill->GetHook1Percent(), 1.5f);
}

TEST(SkillDescription, AccuracySuffixOnlyFromOne) {
  auto skill = GradeOneMove(1, 0);
  EXPECT_FALSE(skill->GetDescription().empty());  // empty slot: a fixed text
  EXPECT_EQ(skill->GetDescription(Text("desc")), "desc");
  skill->EvalHook12(Returning(0));
  EXPECT_EQ(skill->GetDescription(), "desc");

  auto accurate = GradeOneMove(1, 0);
  accurate->EvalHook12(Returning(16));
  const std::string d = accurate->GetDescription(Text("desc"));
  EXPECT_EQ(d.rfind("desc", 0), 0u);
  EXPECT_NE(d.find("16"), std::string::npos);
  EXPECT_GT(d.size(), 6u);
}

TEST(SkillBonus, DuplicateKeyRefused) {
  auto skill = Skill::Create();
  skill->AddBonus(Skill::BonusKey(1), 10).AddBonus(Skill::BonusKey(2), 3);
  EXPECT_THROW(skill->AddBonus(Skill::BonusKey(1), 5), std::logic_error);
  EXPECT_EQ(skill->GetBonusTable().at(Skill::BonusKey(1)), 10);
  EXPECT_EQ(skill->GetBonusTable().size(), 2u);
}

TEST(SkillBonus, DescriptionListsPresentKeysInOrder) {
  auto skill = Skill::Create();
  skill->SetClassType(SkillClassType::ZY);
  skill->AddBonus(Skill::BonusKey(7), 150).AddBonus(Skill::BonusKey(2), 15);
  const std::string d = skill->GetDescription();
  const size_t atk = d.find("15");
  const size_t rate = d.find(Skill::FormatScaledPercent(150, 1));
  ASSERT_NE(atk, std::string::npos);
  ASSERT_NE(rate, std::string::npos);
  EXPECT_LT(atk, rate);
  EXPECT_EQ(Skill::FormatScaledPercent(150, 1), "1.50%");
  EXPECT_EQ(Skill::FormatScaledPercent(100, 3), "3.00%");
}

// A running main controller with a player hero, as the sect manager hands it to skills.
class ZyGainTest : public test::ResetTest {
 protected:
  void SetUp() override {
    canvas = engine::Object::Create("Canvas");
    ctl = test::SceneHeld<GameCtl>::Make("GameCtl");
    ctl->tipLayout = TipLayout::Build(canvas);
    engine::Engine::Get().Step(1.0 / 60);
    ctl->playerData = std::make_shared<PlayerData>();
    hero = std::make_shared<UnitData>();
    hero->isPlayerUnit = true;
    hero->profJian = 10000;
    ctl->playerData->hero = hero;
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl.get());
  }

  engine::Object* canvas = nullptr;
  test::SceneHeld<GameCtl> ctl;
  std::shared_ptr<UnitData> hero;
};

TEST_F(ZyGainTest, RisingTwoLevelsGrantsTwiceEachBonus) {
  auto skill = SkillFactory::BuildSkill(TJEnum::ZY_LYXJ, 1, 0);  // K2 = 15, K7 = 200
  ASSERT_EQ(skill->GetLevel(), 1);
  hero->zySkills.push_back(skill);  // the hero's own art
  const int atk = hero->atkPoints;
  const int jian = hero->profJian;
  const int dao = hero->profDao;
  MessageLog log;
  skill->AddExp(3 * skill->GetExpPerLevel());
  ASSERT_EQ(skill->GetLevel(), 3);
  EXPECT_EQ(hero->atkPoints - atk, 30);
  // 200 / 10000 x 2 levels x the proficiency divisor 100000.
  EXPECT_EQ(hero->profJian - jian, 4000);
  EXPECT_EQ(hero->profDao, dao);
  EXPECT_EQ(log.Count(MsgCenter::Type::Status_All), 1);  // one per points key present
  EXPECT_EQ(log.Count(MsgCenter::Type::Skill_LvUp), 1);
  // One tip tells the gains: the amounts for the levels, the rate as a percent.
  ASSERT_TRUE(ctl->tipLayout->IsTipShowing());
  const std::string tip = ctl->tipLayout->ContentText();
  EXPECT_NE(tip.find("2"), std::string::npos);
  EXPECT_NE(tip.find("30"), std::string::npos);
  EXPECT_NE(tip.find(Skill::FormatScaledPercent(200, 2)), std::string::npos);
  ctl->tipLayout->Close(true);

  skill->RemoveBonuses(ctl.get());
  EXPECT_EQ(hero->atkPoints - atk, -15);  // three levels' worth taken back
  EXPECT_EQ(hero->profJian - jian, -2000);
  EXPECT_NE(ctl->tipLayout->ContentText().find("45"), std::string::npos);
}

// Raising an art the hero does not hold (a free one, or another unit's) leaves the hero as it
// is; the same art raised once the hero holds it gives the hero the new levels.
TEST_F(ZyGainTest, RaisingAnArtTheHeroDoesNotHoldGivesTheHeroNothing) {
  const int atk = hero->atkPoints;
  const int jian = hero->profJian;
  auto free = SkillFactory::BuildSkill(TJEnum::ZY_LYXJ, 1, 0);
  UnitData other;
  other.LearnSkill(SkillFactory::BuildSkill(TJEnum::ZY_LYXJ, 1, 0));
  MessageLog log;
  free->AddExp(3 * free->GetExpPerLevel());
  other.zySkills[0]->AddExp(3 * other.zySkills[0]->GetExpPerLevel());
  ASSERT_EQ(free->GetLevel(), 3);
  ASSERT_EQ(other.zySkills[0]->GetLevel(), 3);
  EXPECT_EQ(hero->atkPoints, atk);
  EXPECT_EQ(hero->profJian, jian);
  EXPECT_EQ(log.Count(MsgCenter::Type::Status_All), 0);
  EXPECT_EQ(log.Count(MsgCenter::Type::Skill_LvUp), 2);

  hero->LearnSkill(free);  // one level's worth on learning
  EXPECT_EQ(hero->atkPoints - atk, 15);
  free->AddExp(20 * free->GetExpPerLevel());
  const int raised = free->GetLevel() - 3;
  ASSERT_GE(raised, 1);
  EXPECT_EQ(hero->atkPoints - atk, 15 * (1 + raised));
  hero->ForgetSkill(free);  // takes back what was given, no more
  EXPECT_EQ(hero->atkPoints, atk);
}

// Only the hero's own arts reach the hero: a person made in play with an art, or any other
// unit learning or forgetting one, leaves the hero's stats as they are.
TEST_F(ZyGainTest, OnlyTheHerosOwnArtsChangeTheHero) {
  const int atk = hero->atkPoints;
  UnitData other;
  other.LearnSkill(SkillFactory::BuildSkill(TJEnum::ZY_LYXJ, 1, 0));
  ASSERT_EQ(other.zySkills.size(), 1u);
  other.ForgetSkill(other.zySkills[0]);
  EXPECT_EQ(hero->atkPoints, atk);

  hero->LearnSkill(SkillFactory::BuildSkill(TJEnum::ZY_LYXJ, 1, 0));
  EXPECT_EQ(hero->atkPoints - atk, 15);
  hero->ForgetSkill(hero->zySkills.back());
  EXPECT_EQ(hero->atkPoints, atk);
}

// Learning gives one level's worth whatever the art's level, raises add theirs, and a newer
// copy of a held art takes over what the old one gave: forgetting takes back only that.
TEST_F(ZyGainTest, ForgettingTakesBackWhatWasGiven) {
  const int atk = hero->atkPoints;
  const int jian = hero->profJian;
  hero->LearnSkill(SkillFactory::BuildSkill(TJEnum::ZY_LYXJ, 3, 0));  // K2 = 15, K7 = 200
  ASSERT_EQ(hero->zySkills.size(), 1u);
  EXPECT_EQ(hero->atkPoints - atk, 15);
  hero->zySkills[0]->AddExp(20 * hero->zySkills[0]->GetExpPerLevel());
  const int raised = hero->zySkills[0]->GetLevel() - 3;
  ASSERT_GE(raised, 2);
  EXPECT_EQ(hero->atkPoints - atk, 15 * (1 + raised));
  hero->LearnSkill(SkillFactory::BuildSkill(TJEnum::ZY_LYXJ, 12, 0));  // replaces, gives nothing
  ASSERT_EQ(hero->zySkills[0]->GetLevel(), 12);
  EXPECT_EQ(hero->atkPoints - atk, 15 * (1 + raised));
  hero->ForgetSkill(hero->zySkills[0]);
  EXPECT_TRUE(hero->zySkills.empty());
  EXPECT_EQ(hero->atkPoints, atk);
  // Rates are truncated in single precision per grant, so a step may leave one unit.
  EXPECT_NEAR(hero->profJian, jian, 2);
}

TEST_F(ZyGainTest, AllWeaponsKeyRaisesEverySevenProficiency) {
  auto skill = SkillFactory::BuildSkill(TJEnum::ZY_ZJXJ, 1, 0);  // K1 80, K2 6, K3 6, K6 50
  const int hpPoints = hero->hpPoints;
  auto profs = [this] {
    return std::vector<int>{hero->profJian,    hero->profDao, hero->profQiang, hero->profHuWan,
                            hero->profShouTao, hero->profNu,  hero->profAq};
  };
  const std::vector<int> before = profs();
  MessageLog log;
  skill->ApplyLevelGain(ctl.get(), 2);
  EXPECT_EQ(hero->hpPoints - hpPoints, 160);
  const std::vector<int> after = profs();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] - before[i], 1000) << i;
  EXPECT_EQ(log.Count(MsgCenter::Type::Status_All), 3);
  // Nothing for other classes or for no levels.
  auto move = SkillFactory::BuildSkill(TJEnum::ZS_SJJF, 1, 0);
  move->ApplyLevelGain(ctl.get(), 2);
  skill->ApplyLevelGain(ctl.get(), 0);
  EXPECT_EQ(hero->hpPoints - hpPoints, 160);
}

TEST(SkillMisc, DisplayNameKeepsWholeCharacters) {
  auto skill = Skill::Create();
  skill->Configure("三绝剑法", 1.0f, 1, 0, 12);
  EXPECT_EQ(skill->GetDisplayName(), "三绝");
  EXPECT_EQ(skill->GetLevelUpCost(), 800);  // grade 1, level 1: 300 + 500
}

}  // namespace
}  // namespace game
