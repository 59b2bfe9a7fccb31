// Every inner-art row of the catalogue, built by the factory at each level from 1 to 12, against
// the row's own hook formulas and grade; slots a row leaves out read 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "data/SkillTypes.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"

namespace game {
namespace {

using E = TJEnum;
using Formula = int (*)(int, int, int);

// A hook formula over the level L and its two scalings S and G.
#define X(expr) [](int L [[maybe_unused]], int S [[maybe_unused]], int G [[maybe_unused]]) -> int { return (expr); }

// The small scaling: L up to 5, L+2 for 6..9, L+4 from 10.
int Small(int l) { return l <= 5 ? l : l <= 9 ? l + 2 : l + 4; }
// The large scaling: L up to 5, L+2 for 6..8, 2L for 9..10, 3L from 11.
int Large(int l) { return l <= 5 ? l : l <= 8 ? l + 2 : l <= 10 ? 2 * l : 3 * l; }

// One expected catalogue row. The formulas are plain function pointers, so X must stay a lambda
// without captures, and each one receives L, S and G even where it uses a single one of them.
struct ArtRowCase {
  E identity;
  float grade;
  // Formulas keyed by hook slot. SXF_MDZ at level 6 has S = G = 8, so slot 4 gives 10 * 8 + 50 =
  // 130, slot 6 gives (8 - 2) / 2 + 1 = 4 and slot 7 gives 15 * 8 + 50 = 170.
  std::map<int, Formula> hooks;
};

// clang-format off
const std::vector<ArtRowCase>& Rows() {
  // All arithmetic is on ints and truncates, so the grouping matters: (15 * G / 10) + 20 at G = 3
  // is 45 / 10 + 20 = 24, while dividing first would give 23. The cap in std::min((135 * G / 100),
  // 45) only takes hold at level 12, where G = 36 gives 48; at level 11 G = 33 still gives 44.
  // Results may be negative, as 3 * S - 50 is at every level, or fall with the level, as 75 - 4 *
  // L does.
  static const std::vector<ArtRowCase> rows = {
      {E::SXF_MDZ, 6.0f, {{4, X(10 * S+50)}, {6, X((S-2)/2+1)}, {7, X(15 * G+50)}}},
      {E::SXF_HTJ, 3.0f, {{1, X(S+4)}, {4, X(2 * S+25)}}},
      {E::SXF_QFJ, 2.0f, {{1, X(L+L/2+5)}, {4, X(3 * L+20)}}},
      {E::SXF_QLXJ, 4.0f, {{1, X(4 * L+7)}, {4, X(3 * S+15)}, {11, X(1)}}},
      {E::SXF_PYSF, 2.0f, {{1, X(3 * S-50)}, {2, X(4 * S+45)}}},
      {E::SXF_MFZ, 2.0f, {{4, X(6 * L+6)}, {6, X(20 * G+70)}}},
      {E::SXF_JGHJ, 3.0f, {{4, X(3 * S+30)}, {6, X(3 * S+10)}}},
      {E::SXF_CMXF, 3.0f, {{4, X(2 * S+20)}, {6, X(10 * G+30)}}},
      {E::SXF_HXZ, 1.0f, {{6, X(40 * S+60)}, {7, X(2)}}},
      {E::SXF_HYXF, 2.0f, {{1, X(2 * L+3)}}},
      {E::SXF_QQHTS, 3.0f, {{1, X(S+3)}, {2, X(2 * S+40)}}},
      {E::SXF_CXDF, 4.0f, {{1, X(2 * S+5)}, {4, X(3 * L+45)}}},
      {E::SXF_TXXF, 4.0f, {{6, X(10 * G)}}},
      {E::SXF_FXJ, 1.0f, {{4, X(S+20)}, {6, X(5 * S+10)}}},
      {E::SXF_YW, 3.0f, {{1, X(5 * S)}, {6, X(8 * S+30)}}},
      {E::SXF_MYSF, 2.0f, {{4, X(2 * S+25)}, {6, X(L/3+1)}}},
      {E::SXF_YYMS, 3.0f, {{1, X(4 * S+20)}, {2, X(75-4 * L)}}},
      {E::SXF_XXZ, 1.0f, {{1, X(10 * S)}, {2, X(7 * S)}}},
      {E::SXF_MYJG, 5.0f, {{4, X(3 * S+45)}, {6, X(L/2+1)}}},
      {E::SXF_MYFS, 6.0f, {{1, X(7 * S+50)}, {2, X((13 * L / 10)+5)}, {4, X(50)}}},
      {E::SXF_XFNSJ, 6.3f, {{1, X(G/3+8)}, {2, X((7 * G / 10)+15)}, {3, X((4 * G / 10)+12)}}},
      {E::SXF_XYLXG, 6.5f, {{1, X(2 * S+20)}, {2, X(10)}, {6, X(5 * G+30)}}},
      {E::SXF_TYHZ, 7.0f, {{1, X(std::min((135 * G / 100), 45)+20)}, {6, X(S/2+2)}, {7, X(S)}}},
      {E::SXF_LHQT, 6.2f, {{1, X(std::min((135 * G / 100), 45)+20)}, {6, X(S/2+2)}, {7, X(10 * L)}}},
      {E::SXF_TGJZ, 6.2f, {{1, X(15 * S+30)}, {4, X(4 * L+30)}}},
      {E::SXF_MYSG, 6.5f, {{1, X(2 * L+20)}, {2, X(10)}, {4, X(3 * L+25)}, {6, X(3 * G+20)}, {7, X(4)}}},
      {E::SXF_YHS, 1.0f, {{4, X(7 * S+20)}}},
      {E::SXF_YLX, 6.5f, {{1, X(S+2)}, {2, X(G/2+12)}}},
      {E::SXF_HXS, 4.0f, {{1, X(G)}, {4, X(G+20)}}},
      {E::SXF_LYQF, 2.0f, {{6, X(3 * G)}, {7, X(10 * G+20)}}},
      {E::SXF_ZYHT, 5.0f, {{1, X(5)}, {2, X((25 * S / 10)+20)}, {4, X(2 * S+25)}, {6, X(2 * G)}}},
      {E::SXF_LHLJ, 5.0f, {{1, X(2 * S+20)}, {4, X(4 * L+25)}, {5, X(3 * L+40)}}},
      {E::SXF_WSZQ, 6.5f, {{1, X((23 * L / 10)+20)}, {2, X(G/3+8)}, {3, X(10 * S+140)}, {4, X(2 * L+25)}, {6, X(S+2)}}},
      {E::SXF_SiLie, 7.0f, {{1, X(5 * L)}, {2, X(4 * L)}}},
      {E::SXF_TNS, 2.0f, {{4, X(4 * L+30)}, {6, X(10 * L)}, {7, X(40 * L)}}},
      {E::SXF_TTZ, 2.0f, {{4, X(4 * L+30)}, {6, X(10 * L)}, {7, X(40 * L)}}},
      {E::SXF_LHSQ, 10.0f, {{1, X(5)}, {4, X(2 * S+13)}, {6, X(S/2+1)}}},
      {E::SXF_CYJY, 2.0f, {{6, X(4 * L+10)}}},
      {E::SXF_KuangBao, 8.0f, {{1, X((15 * S / 10)+10)}, {2, X((15 * S / 10)+8)}}},
      {E::SXF_BaoZou, 6.0f, {{1, X(L)}, {4, X(10 * L+30)}}},
      {E::SXF_BaoLie, 6.0f, {{1, X(9 * L+15)}}},
      {E::SXF_CuiDu, 5.0f, {{4, X(3 * S+30)}, {6, X(L/3+1)}}},
      {E::SXF_YDZ, 2.0f, {{1, X(4 * L+45)}, {4, X(5 * L+20)}, {6, X((L-1)/3+1)}}},
      {E::SXF_KSTS, 2.0f, {{1, X(S)}}},
      {E::SXF_QKNZ, 2.0f, {{1, X(5 * S+20)}, {4, X(L+20)}}},
      {E::SXF_WJZY, 5.8f, {{1, X(25)}, {6, X(10 * G+40)}, {7, X(40 * G+200)}}},
      {E::SXF_ShiXue, 7.0f, {{6, X(2 * L+3)}, {7, X(70)}, {8, X(3)}}},
      {E::SXF_YeXing, 3.5f, {{6, X(2 * L)}}},
      {E::SXF_CJGJ, 5.0f, {{1, X(7 * L)}}},
      {E::SXF_FTGQ, 10.0f, {{1, X(4 * L+20)}, {2, X(3 * L)}, {3, X(5 * L)}}},
      {E::SXF_BYZQ, 6.8f, {{4, X((15 * G / 10)+20)}}},
      {E::SXF_BJZQ, 6.8f, {{6, X(S)}}},
      {E::SXF_QYGQ, 6.8f, {{1, X((15 * G / 10)+20)}, {2, X((15 * G / 10)+15)}}},
      {E::SXF_JXMG, 7.0f, {{1, X((55 * G / 100)+2)}}},
      {E::SXF_YXSG, 6.5f, {{1, X((13 * G / 10)+11)}}},
      {E::SXF_WXXG, 6.5f, {{2, X((12 * S / 10)+7)}}},
      {E::SXF_Xing, 4.0f, {{1, X(4 * G+55)}}},
      {E::SXF_Mie, 4.0f, {{1, X(3 * G+30)}}},
  };
  return rows;
}
// clang-format on

TEST(InnerArtCatalogueRows, EveryRowsHooksFollowItsFormulasAtEveryLevel) {
  // Guards this table, not the factory: a row lost in an edit fails here instead of silently going
  // unchecked. Raise the number when adding a row.
  ASSERT_EQ(Rows().size(), 58u);
  for (const ArtRowCase& row : Rows()) {
    // Levels 1 to 12 reach every branch of both scalings, including the steps after 5, 9 (Small),
    // 8 and 10 (Large).
    for (int level = 1; level <= 12; ++level) {
      auto art = SkillFactory::BuildSkill(row.identity, level, 0);
      // ASSERT ends the whole test, not just this row, because the lines below dereference the
      // art.
      ASSERT_TRUE(art);
      // Checked before the hooks, since an art built at another level would make the hook
      // comparisons below meaningless.
      ASSERT_EQ(art->GetLevel(), level);
      EXPECT_EQ(art->GetClassType(), SkillClassType::SXF) << static_cast<int>(row.identity);
      EXPECT_FLOAT_EQ(art->GetGrade(), row.grade) << static_cast<int>(row.identity);
      // Only these slots are compared. A formula filed under a slot outside the list would never
      // be evaluated, so a row that uses a new slot needs it added here too.
      for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) {
        const auto formula = row.hooks.find(slot);
        // SXF_HTJ at level 7 has S = 9, so slot 1 expects 9 + 4 = 13, slot 4 expects 2 * 9 + 25 =
        // 43 and the other slots expect 0.
        const int expected = formula == row.hooks.end() ? 0 : formula->second(level, Small(level), Large(level));
        EXPECT_EQ(art->EvalHook(slot), expected)
            << "identity " << static_cast<int>(row.identity) << " hook " << slot << " level " << level;
      }
    }
  }
}

#undef X

}  // namespace
}  // namespace game
