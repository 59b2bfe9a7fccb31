#include <gtest/gtest.h>

#include <vector>

#include "SkillTestSupport.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "skills/Skill.h"
#include "skills/SkillCatalogue.h"
#include "skills/SkillFactory.h"

namespace game {
namespace {

// A skill of the identity at effective level L: levels up to 12 are built directly,
// higher ones come from the holder's treasure bonus (the formulas don't clamp them).
struct AtLevel {
  AtLevel(TJEnum id, int level) {
    const int built = level > 12 ? 12 : level;
    skill = SkillFactory::BuildSkill(id, built, 0);
    treasure.allSkillLv = level - built;
    owner.treasure = &treasure;
    skill->SetOwner(&owner);
  }
  std::shared_ptr<Skill> skill;
  BWItem treasure;
  test::FakeOwner owner;
};

TEST(SkillFormulas, HookValuesAtLevels) {
  struct Case {
    TJEnum id;
    int level;
    int slot;
    int expected;
  };
  const Case cases[] = {
      // S = L up to 5, L+2 for 6..9, L+4 from 10.
      {TJEnum::ZS_SJJF, 1, 1, 37},
      {TJEnum::ZS_SJJF, 1, 4, 45},
      {TJEnum::ZS_SJJF, 1, 6, 14},
      {TJEnum::ZS_SJJF, 1, 12, 16},
      {TJEnum::ZS_SJJF, 12, 1, 217},
      {TJEnum::ZS_SJJF, 12, 4, 100},
      {TJEnum::ZS_SJJF, 12, 6, 74},
      {TJEnum::ZS_SJJF, 12, 12, 82},
      // Falling formulas are not clamped.
      {TJEnum::ZS_JYLGJ, 1, 4, 58},
      {TJEnum::ZS_JYLGJ, 12, 4, 14},
      {TJEnum::ZS_JYLGJ, 16, 4, -2},
      {TJEnum::ZS_LYRZJ, 1, 1, 68},
      {TJEnum::ZS_LYRZJ, 12, 1, 30},
      {TJEnum::SXF_PYSF, 1, 1, -47},
      {TJEnum::SXF_PYSF, 12, 1, -2},
      {TJEnum::SXF_PYSF, 13, 1, 1},
      // min(floor(1.35 G), 45) + 20: G = 33 at 11, 36 at 12.
      {TJEnum::SXF_TYHZ, 11, 1, 64},
      {TJEnum::SXF_TYHZ, 12, 1, 65},
      {TJEnum::SXF_TYHZ, 14, 1, 65},
      // floor(2.3 x 10) is 23 in single precision.
      {TJEnum::SXF_WSZQ, 10, 1, 43},
      // (L-2)/2+1 truncates toward zero at L = 1.
      {TJEnum::ZS_LGJ, 1, 6, 1},
      {TJEnum::ZS_LGJ, 4, 6, 2},
      // Hooks built on other hooks: H7 = 2 H6, H8 = H7 + 4.
      {TJEnum::ZS_QJQ, 7, 7, 6},
      {TJEnum::ZS_ZuiQuan, 8, 8, 7},
      // G = 2L at 9 and 10, 3L from 11.
      {TJEnum::ZS_QDZ, 9, 7, 140},
      {TJEnum::ZS_QDZ, 11, 7, 215},
      // Constants at every level.
      {TJEnum::ZS_TYSQJ, 1, 11, 2},
      {TJEnum::ZS_TYSQJ, 12, 11, 2},
      {TJEnum::ZS_ZHJ, 1, 4, 150},
      {TJEnum::ZS_ZHJ, 12, 4, 150},
  };
  for (const Case& c : cases) {
    AtLevel at(c.id, c.level);
    ASSERT_EQ(at.skill->GetEffectiveLevel(), c.level);
    EXPECT_EQ(at.skill->EvalHook(c.slot), c.expected) << static_cast<int>(c.id) << " L" << c.level << " H" << c.slot;
  }
}

TEST(SkillFormulas, HooksFollowTheLevelOnEveryRead) {
  AtLevel at(TJEnum::ZS_SJJF, 1);
  EXPECT_EQ(at.skill->EvalHook1(), 37);
  at.treasure.allSkillLv = 11;
  EXPECT_EQ(at.skill->EvalHook1(), 217);
}

TEST(SkillFormulas, DescriptionValuesInRowOrder) {
  struct Case {
    TJEnum id;
    int level;
    std::vector<int> values;
  };
  // ZS_HYMJ: H11 + 1, H4, H6 at L = 3 (H11 = 2, H4 = 42, H6 = 3).
  // SXF_XFNSJ: H1, H1 / 2, H2, H3 at L = 12 (G = 36: 20, 10, 40, 26).
  // SXF_FXJ: H4, H6 at L = 2. SXF_LHSQ: H6 twice, then H4 and H1.
  const Case cases[] = {
      {TJEnum::ZS_HYMJ, 3, {3, 42, 3}}, {TJEnum::SXF_XFNSJ, 12, {20, 10, 40, 26}}, {TJEnum::SXF_FXJ, 2, {22, 20}},
      {TJEnum::SXF_XXZ, 7, {90, 63}},   {TJEnum::SXF_LHSQ, 4, {3, 3, 21, 5}},
  };
  for (const Case& c : cases) {
    AtLevel at(c.id, c.level);
    std::vector<Utils::Arg> args(c.values.begin(), c.values.end());
    const std::string expected = Utils::FormatStyled(SkillCatalogue::FindArt(c.id)->description, args);
    // Moves with an accuracy hook carry it after the text.
    EXPECT_EQ(at.skill->GetDescription().rfind(expected, 0), 0u) << static_cast<int>(c.id);
  }
  // Hook 12 at 1 or more follows the text.
  AtLevel sjjf(TJEnum::ZS_SJJF, 1);
  const std::string bare = Utils::FormatStyled(SkillCatalogue::FindArt(TJEnum::ZS_SJJF)->description, {37, 45, 14});
  const std::string full = sjjf.skill->GetDescription();
  EXPECT_EQ(full.rfind(bare, 0), 0u);
  EXPECT_NE(full.find("16", bare.size()), std::string::npos);
}

TEST(SkillFormulas, SectEffectLowersTheFormulaLevel) {
  MpEftItem effect;
  effect.zsLevelCut = 11;
  AtLevel at(TJEnum::ZS_SJJF, 12);
  at.owner.effect = &effect;
  EXPECT_EQ(at.skill->EvalHook1(), 37);  // back to L = 1
}

}  // namespace
}  // namespace game
