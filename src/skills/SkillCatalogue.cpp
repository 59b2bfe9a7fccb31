/*
 * Finds catalogue rows by identity through two pointer arrays, one for moves and inner arts and
 * one for ZY arts, filled on the first lookup. The arrays point into the rows themselves, so the
 * row tables must stay in place as long as lookups are made.
 */
#include "skills/SkillCatalogue.h"

#include <vector>

#include "core/Utils.h"
#include "skills/Skill.h"

namespace game {

namespace {

struct Index {
  std::array<const ArtRow*, kTJEnumCount> arts{};
  std::array<const ZyRow*, kTJEnumCount> zys{};
};

const Index& GetIndex() {
  static const Index index = [] {
    Index built;
    for (auto rows : {SkillCatalogue::Moves(), SkillCatalogue::InnerArts()}) {
      for (const ArtRow& row : rows) {
        const int id = static_cast<int>(row.identity);
        // Rows of object None are left out, so FindArt returns null for them. The range test
        // protects the array, and a repeated identity keeps its last row.
        if (row.object != SkillObjectKind::None && id > 0 && id < kTJEnumCount) built.arts[id] = &row;
      }
    }
    for (const ZyRow& row : SkillCatalogue::ZyArts()) {
      const int id = static_cast<int>(row.identity);
      if (id > 0 && id < kTJEnumCount) built.zys[id] = &row;
    }
    return built;
  }();
  return index;
}

// Zero and negative ids count as outside, so None finds nothing.
bool InRange(TJEnum id) {
  const int v = static_cast<int>(id);
  return v > 0 && v < kTJEnumCount;
}

}  // namespace

const ArtRow* SkillCatalogue::FindArt(TJEnum id) {
  return InRange(id) ? GetIndex().arts[static_cast<int>(id)] : nullptr;
}

const ZyRow* SkillCatalogue::FindZy(TJEnum id) { return InRange(id) ? GetIndex().zys[static_cast<int>(id)] : nullptr; }

const char* SkillCatalogue::NameOf(TJEnum id) {
  if (const ArtRow* row = FindArt(id)) return row->name;
  if (const ZyRow* row = FindZy(id)) return row->name;
  return nullptr;
}

namespace skillterms {

int L(Skill& s) { return s.GetEffectiveLevel(); }
int S(Skill& s) { return Utils::ScaleSmall(L(s)); }
int G(Skill& s) { return Utils::ScaleLarge(L(s)); }
// A formula must not read its own slot, as evaluating the slot would call the formula again
// without end.
int H(Skill& s, int slot) { return s.EvalHook(slot); }
// Fl(0.5f, 3) is 1, and Fl(0.5f, -3) is -1.
int Fl(float k, int x) { return static_cast<int>(static_cast<float>(x) * k); }
int Min(int a, int b) { return Utils::Min(a, b); }

}  // namespace skillterms

}  // namespace game
