/*
 * Builds the book id list and its reverse index together on first use, then answers every lookup
 * from them. The order array gives the identities, SkillCatalogue gives their names, and each name
 * yields two ids, book and fragment. AssignListKey goes the other way, from a skill's name through
 * PositionOf to the key stored on the skill. Since keys are positions, the order array decides
 * what a saved key means.
 */
#include "skills/SkillBookList.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "data/SkillBookItem.h"
#include "data/SkillTypes.h"
#include "skills/Skill.h"
#include "skills/SkillCatalogue.h"

namespace game {

namespace {

// The skills of the book ids, in list order; each book is followed by its fragment.
// Saved list keys are positions in this list: never reorder it.
constexpr std::array<TJEnum, SkillBookList::kIdCount / 2> kSkillBookOrder = {
    TJEnum::ZY_ZJXJ,    TJEnum::ZY_JXXJ,   TJEnum::ZS_XFJ,       TJEnum::SXF_FXJ,   TJEnum::SXF_XXZ,
    TJEnum::SXF_MYSF,   TJEnum::ZS_LGJ,    TJEnum::ZS_YYJ,       TJEnum::ZS_CKYJ,   TJEnum::ZY_CLZJ,
    TJEnum::ZY_KSXJ,    TJEnum::SXF_CMXF,  TJEnum::SXF_YYMS,     TJEnum::ZS_JMSJ,   TJEnum::SXF_YW,
    TJEnum::ZS_HXBJ,    TJEnum::ZS_ZHJ,    TJEnum::SXF_MYJG,     TJEnum::SXF_QLXJ,  TJEnum::ZY_JYZJ,
    TJEnum::ZY_ZJZJ,    TJEnum::ZS_MTHY,   TJEnum::ZS_PXLFJ,     TJEnum::ZS_QXZY,   TJEnum::SXF_MYFS,
    TJEnum::ZS_FYQL,    TJEnum::ZS_LKZ,    TJEnum::ZS_XFZ,       TJEnum::ZS_LGZ,    TJEnum::ZS_QDZ,
    TJEnum::ZS_GYZ,     TJEnum::SXF_HXZ,   TJEnum::SXF_HYXF,     TJEnum::ZS_LYZ,    TJEnum::ZY_PHXJ,
    TJEnum::ZY_ZPZJ,    TJEnum::ZS_KYXZ,   TJEnum::ZS_HWJZ,      TJEnum::SXF_QQHTS, TJEnum::ZS_LGSMZ,
    TJEnum::ZS_TJSD,    TJEnum::SXF_HXS,   TJEnum::SXF_WJZY,     TJEnum::ZS_QDLMZ,  TJEnum::ZY_MXXJ,
    TJEnum::ZS_SFCYZ,   TJEnum::ZS_SYSZ,   TJEnum::ZS_LHLZ,      TJEnum::ZS_BFMZ,   TJEnum::SXF_XFNSJ,
    TJEnum::SXF_LHQT,   TJEnum::ZS_PJCYZ,  TJEnum::ZS_TBQ,       TJEnum::ZS_HSQ,    TJEnum::ZS_CYQF,
    TJEnum::ZS_JGQ,     TJEnum::ZS_LHQF,   TJEnum::SXF_QKNZ,     TJEnum::ZS_QJQ,    TJEnum::ZY_YLXJ,
    TJEnum::SXF_KSTS,   TJEnum::ZS_GRQF,   TJEnum::SXF_JGHJ,     TJEnum::ZS_XFQF,   TJEnum::ZS_KYMGQ,
    TJEnum::ZS_ZuiQuan, TJEnum::SXF_ZYHT,  TJEnum::ZY_GCXJ,      TJEnum::ZS_DNMQQ,  TJEnum::ZS_RYSQ,
    TJEnum::SXF_TYHZ,   TJEnum::ZS_HHSQ,   TJEnum::ZS_CYQ,       TJEnum::ZS_CYJF,   TJEnum::ZS_ZPJF,
    TJEnum::ZS_LNJJ,    TJEnum::SXF_QFJ,   TJEnum::SXF_MFZ,      TJEnum::ZS_JFJF,   TJEnum::SXF_CYJY,
    TJEnum::ZY_FYZJ,    TJEnum::ZS_JYLGJ,  TJEnum::ZS_TNJF,      TJEnum::ZS_SJJF,   TJEnum::ZS_DMSJ,
    TJEnum::SXF_HTJ,    TJEnum::ZS_TYSQJ,  TJEnum::ZS_TYES,      TJEnum::ZS_LYRZJ,  TJEnum::ZS_ZPSFJ,
    TJEnum::ZY_LYXJ,    TJEnum::ZS_XYQJ,   TJEnum::ZS_TLZXJ,     TJEnum::ZS_JXJT,   TJEnum::SXF_TGJZ,
    TJEnum::SXF_XYLXG,  TJEnum::ZS_GYCQP,  TJEnum::ZS_YDZ,       TJEnum::ZS_HYZ,    TJEnum::SXF_LYQF,
    TJEnum::SXF_YDZ,    TJEnum::ZS_CDSJ,   TJEnum::SXF_TXXF,     TJEnum::SXF_CuiDu, TJEnum::ZS_MYSZ,
    TJEnum::ZS_JXMQ,    TJEnum::SXF_MDZ,   TJEnum::ZS_PMLXZ,     TJEnum::SXF_MYSG,  TJEnum::ZS_XJSSS,
    TJEnum::ZS_GYES,    TJEnum::SXF_YHS,   TJEnum::SXF_PYSF,     TJEnum::ZS_YYPX,   TJEnum::ZS_FYTX,
    TJEnum::ZS_YXZY,    TJEnum::ZS_XYJS,   TJEnum::ZS_QYLH,      TJEnum::SXF_LHLJ,  TJEnum::ZS_BYGC,
    TJEnum::SXF_YLX,    TJEnum::ZS_YHLS,   TJEnum::SXF_WSZQ,     TJEnum::ZS_YXJT,   TJEnum::ZS_SBJZ,
    TJEnum::ZY_ZYZJ,    TJEnum::ZY_FTZJ,   TJEnum::ZS_HYMJ,      TJEnum::ZS_TYJJ,   TJEnum::ZS_LHPZQ,
    TJEnum::SXF_CXDF,   TJEnum::SXF_WXXG,  TJEnum::ZS_WXPMZ,     TJEnum::ZS_BSSMQ,  TJEnum::SXF_BJZQ,
    TJEnum::SXF_YXSG,   TJEnum::SXF_JXMG,  TJEnum::SXF_QYGQ,     TJEnum::SXF_BYZQ,  TJEnum::SXF_BaoZou,
    TJEnum::SXF_BaoLie, TJEnum::SXF_SiLie, TJEnum::SXF_KuangBao, TJEnum::SXF_LHSQ,  TJEnum::SXF_FTGQ};

// An array accepts fewer initialisers than its size and zero-fills the rest, so a list that is too
// short would still compile. This check runs at compile time and stops the build instead. Each
// skill added to the order needs kIdCount raised by two, because the array's size is half of it.
constexpr bool EveryBookNamesASkill() {
  for (TJEnum id : kSkillBookOrder) {
    if (id == TJEnum::None) return false;
  }
  return true;
}
static_assert(EveryBookNamesASkill(), "a skill-book position is left empty");

// The index is derived from ids and must be filled from the finished list, so that both agree on
// every position.
struct Lists {
  std::vector<std::string> ids;
  // Each id's first position: every skill built looks its key up.
  std::unordered_map<std::string, size_t> index;
};

const Lists& Built() {
  // A function-local static: the lambda runs once, on the first call, and later calls return the
  // same object. References handed out by Ids therefore stay valid while the program runs.
  static const Lists lists = [] {
    Lists made;
    made.ids.reserve(SkillBookList::kIdCount);
    for (TJEnum id : kSkillBookOrder) {
      // NameOf returns null for an identity without a catalogue entry, and a std::string cannot be
      // made from null. Every identity in the order array must therefore have a row there.
      const std::string name = SkillCatalogue::NameOf(id);
      // The skill at place n of the order gets position 2n for its book and 2n + 1 for the
      // fragment: ZS_XFJ, at place 2, gets 4 and 5. Inserting a skill in the middle would move
      // every later position by two and change the meaning of saved keys.
      made.ids.push_back(name);
      made.ids.push_back(name + std::string(SkillBookItem::kFragmentSuffix));
    }
    // emplace leaves an existing entry alone, so an id that occurs twice keeps its first position.
    // Assigning through operator[] would keep the last one.
    for (size_t i = 0; i < made.ids.size(); ++i) made.index.emplace(made.ids[i], i);
    return made;
  }();
  return lists;
}

}  // namespace

const std::vector<std::string>& SkillBookList::Ids() { return Built().ids; }

// Fragment ids are found as well, at odd positions. An unknown id gives no value, which keeps it
// apart from position 0, a real book.
std::optional<size_t> SkillBookList::PositionOf(const std::string& id) {
  const auto& index = Built().index;
  const auto it = index.find(id);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

// Reads the name at the time of the call, so the skill must be named first, and a later change of
// name leaves the old key in place. On a sealed skill SetListKey does nothing.
void SkillBookList::AssignListKey(Skill& skill) {
  if (skill.HasName()) {
    if (const std::optional<size_t> at = PositionOf(skill.GetName())) {
      // Stored as decimal text, for example "4" for ZS_XFJ.
      skill.SetListKey(std::to_string(*at));
      return;
    }
  }
  skill.SetListKey(skill.GetName());
}

}  // namespace game
