#pragma once

// A skill book or a book fragment. A book's id is the skill's id text; a fragment's id is
// the same text followed by the two-character fragment suffix, and its count counts
// fragments. The bag joins needCount fragments into one book.

#include <string>
#include <string_view>

#include "data/ItemData.h"
#include "data/SkillTypes.h"

namespace game {

// What a book or fragment record takes from the skill of its base id: the same for every
// record of one id, since it reads only the skill's catalogue row.
struct SkillBookTraits {
  SkillClassType skillClass = SkillClassType::ZS;
  int needCount = 0;
  std::string skillDesc;
  float skillGrade = 0.0f;
  std::string desc;
};

class SkillBookItem : public ItemData {
 public:
  // Saved ids carry it: never change it.
  static constexpr std::string_view kFragmentSuffix = "残页";
  // The ZY art whose fragments join ten at a time whatever its grade.
  static constexpr std::string_view kTenFragmentZyId = "紫金心经";
  // Description tails: a fragment (class, fragments per book), a book, a joined book.
  static constexpr std::string_view kFragmentFormat = "\n{0}残页，集齐{1}页可合成完整秘籍";
  static constexpr std::string_view kBookFormat = "\n{0}秘籍，阅读后可习得";
  static constexpr std::string_view kJoinedBookFormat = "\n由残页合成的{0}秘籍，阅读后可习得";

  using Traits = SkillBookTraits;
  static Traits BuildTraits(const std::string& bookId);

  // Builds the record of a book or fragment id from the skill of its base id.
  explicit SkillBookItem(const std::string& bookId);
  // The same record from the id's traits built before (the registry keeps them per id).
  SkillBookItem(const std::string& bookId, const Traits& traits);

  static bool IsFragmentId(std::string_view text);
  // The id without the fragment suffix (unchanged when it has none).
  static std::string BaseId(const std::string& text);

  bool IsFragment() const { return IsFragmentId(id); }
  // Turns a fragment record into a book record; a book never turns back.
  void MakeWholeBook();
  // Books sell for nothing as plain items; their own sale pays GetSalePrice a piece.
  static int GetZero() { return 0; }
  // (grade + 0.3) x 15 a fragment, times the fragments per book for a book; single
  // precision, cut toward zero.
  int GetSalePrice() const;

  SkillClassType skillClass = SkillClassType::ZS;
  // Fragments per book; below 1 the fragments never join.
  int needCount = 0;
  std::string skillDesc;
  float skillGrade = 0.0f;
};

}  // namespace game
