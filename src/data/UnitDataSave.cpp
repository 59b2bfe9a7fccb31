// UnitData: the unit's save table (full and light forms) and its reader.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/ItemMaker.h"
#include "data/UnitData.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Stored keys: never change them, or stored units stop loading.
namespace key {
constexpr const char* kLabel = "lb";
constexpr const char* kPersonId = "id";
constexpr const char* kHpPercent = "hpp";
constexpr const char* kHpPoints = "hpd";
// The health itself, beside its percent: the percent alone gave it back rounded down.
constexpr const char* kHp = "hpc";
constexpr const char* kAtkPoints = "atk";
constexpr const char* kDefPoints = "def";
constexpr const char* kSpdPoints = "spd";
constexpr const char* kNlPoints = "nl";
constexpr const char* kWuXing = "wx";
constexpr const char* kDtCount = "dt";
constexpr const char* kDtMax = "dtm";
constexpr const char* kSectRank = "rk";
constexpr const char* kExp = "exp";
constexpr const char* kPlayer = "pl";
constexpr const char* kProfDao = "pdao";
constexpr const char* kProfJian = "pjian";
constexpr const char* kProfQiang = "pqiang";
constexpr const char* kProfHuWan = "phuwan";
constexpr const char* kProfShouTao = "pshoutao";
constexpr const char* kProfNu = "pnu";
constexpr const char* kProfAq = "paq";
constexpr const char* kMenPai = "mp";
constexpr const char* kAllZs = "azs";
constexpr const char* kAllSxf = "asxf";
constexpr const char* kZy = "zy";
constexpr const char* kZs = "zs";
constexpr const char* kSxf = "sxf";
constexpr const char* kBagSpare = "bag1";
constexpr const char* kBagConsumables = "bag2";
constexpr const char* kBagSkillBooks = "bag4";
constexpr const char* kBagOther = "bag5";
constexpr const char* kBagCarried = "bag3";
// Read when present; the writer leaves it to the sect manager.
constexpr const char* kFavour = "fv";
}  // namespace key

// The entry under k, or null when it is missing or null: one search of the table.
const Json* Entry(const Json& table, const char* k) {
  const auto it = table.find(k);
  return it == table.end() || it->is_null() ? nullptr : &*it;
}

// Calls f with each non-empty piece of a skill list text, in order.
template <class F>
void ForEachPiece(std::string_view text, F&& f) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('|', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) f(text.substr(start, end - start));
    start = end + 1;
  }
}

// The saved pieces "key_exp" of a skill list text, as new skills.
SkillList ReadSkills(const std::string& text) {
  SkillList skills;
  skills.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1);
  const ItemMaker& db = ItemMaker::Get();
  ForEachPiece(text, [&](std::string_view piece) {
    const size_t cut = piece.find('_');
    const std::string name = db.ResolveSkillBookId(std::string(piece.substr(0, cut)));
    if (cut == std::string_view::npos) throw InvalidValueError("skill entry without experience");
    const int exp = Utils::ParseIntText(piece.substr(cut + 1));
    skills.push_back(SkillFactory::CreateSkillByTextExp(name, exp));
  });
  return skills;
}

// The learned skills named by an equipped list text, first match by name; no limit.
SkillList BindEquipped(const std::string& text, const SkillList& learned) {
  SkillList equipped;
  const ItemMaker& db = ItemMaker::Get();
  ForEachPiece(text, [&](std::string_view piece) {
    const std::string name = db.ResolveSkillBookId(std::string(piece.substr(0, piece.find('_'))));
    for (const auto& s : learned) {
      if (s->GetName() == name) {
        equipped.push_back(s);
        break;
      }
    }
  });
  return equipped;
}

std::vector<std::string> ReadBagList(const Json& table, const char* k) {
  const Json* entry = Entry(table, k);
  if (entry == nullptr) return {};
  const Json& value = *entry;
  if (value.is_array()) return Bag::ParseListText(value.dump());
  if (value.is_string()) return Bag::ParseListText(value.get_ref<const std::string&>());
  return Bag::ParseListText(Utils::ToStringOr(value, ""));
}

}  // namespace

Json UnitData::ToHashtable(bool light) {
  Json t = Json::object();
  t.get_ref<Json::object_t&>().reserve(33);  // every key below, so the table never moves its entries
  t[key::kLabel] = unitLabel;
  t[key::kPersonId] = unitId;
  t[key::kHpPercent] = hpPercent;
  t[key::kHpPoints] = hpPoints;
  t[key::kAtkPoints] = atkPoints;
  t[key::kDefPoints] = defPoints;
  t[key::kSpdPoints] = spdPoints;
  t[key::kNlPoints] = nlPoints;
  t[key::kWuXing] = wuXing;
  t[key::kDtCount] = dtCount;
  t[key::kDtMax] = dtMax;
  t[key::kSectRank] = sectRank;
  t[key::kExp] = exp;
  t[key::kPlayer] = isPlayerUnit ? 1 : 0;
  t[key::kProfDao] = profDao;
  t[key::kProfJian] = profJian;
  t[key::kProfQiang] = profQiang;
  t[key::kProfHuWan] = profHuWan;
  t[key::kProfShouTao] = profShouTao;
  t[key::kProfNu] = profNu;
  t[key::kProfAq] = profAq;
  t[key::kMenPai] = menPai;
  t[key::kAllZs] = SkillListText(allZsSkills);
  t[key::kAllSxf] = SkillListText(allSxfSkills);
  if (!light) t[key::kZy] = SkillListText(zySkills);
  t[key::kZs] = SkillListText(zsSkills);
  t[key::kSxf] = SkillListText(sxfSkills);
  Bag none;
  Bag& b = bag ? *bag : none;
  if (!light) {
    t[key::kBagSpare] = b.SpareToText();
    t[key::kBagConsumables] = b.ConsumablesToText();
    t[key::kBagSkillBooks] = b.SkillBooksToText();
    t[key::kBagOther] = b.OtherToText();
  }
  t[key::kBagCarried] = b.CarriedToText();
  if (!light) t[key::kHp] = GetCurrentHp();
  return t;
}

std::shared_ptr<UnitData> UnitData::LoadUnitFromHashtable(PlayerData* player, const Json& table, bool light,
                                                          const std::shared_ptr<BWItem>& trained) {
  if (table.is_null()) return nullptr;
  if (!table.is_object()) throw InvalidValueError("unit table is not a table");
  const std::string personId = Utils::ToStringOr(table, key::kPersonId, std::string(kDefaultPersonId));
  // A table holding every learned list replaces all five of the person's lists below, so
  // the row's skills would only be built to be dropped.
  const bool allLists = Entry(table, key::kAllZs) != nullptr && Entry(table, key::kAllSxf) != nullptr &&
                        Entry(table, key::kZy) != nullptr;
  std::shared_ptr<UnitData> unit = PersonFactory::GetPersonFactory().MakePerson(
      personId, "", 0, -1, allLists ? PersonFactory::RowSkills::Skip : PersonFactory::RowSkills::Learn);
  if (!unit) return nullptr;
  UnitData& u = *unit;

  u.unitLabel = Utils::ToStringOr(table, key::kLabel, u.unitLabel);
  auto readInt = [&table](const char* k, int& field) { field = Utils::ParseIntOr(table, k, field); };
  readInt(key::kHpPercent, u.hpPercent);
  readInt(key::kHpPoints, u.hpPoints);
  readInt(key::kAtkPoints, u.atkPoints);
  readInt(key::kDefPoints, u.defPoints);
  readInt(key::kSpdPoints, u.spdPoints);
  readInt(key::kNlPoints, u.nlPoints);
  readInt(key::kWuXing, u.wuXing);
  readInt(key::kDtCount, u.dtCount);
  readInt(key::kDtMax, u.dtMax);
  readInt(key::kSectRank, u.sectRank);
  readInt(key::kExp, u.exp);
  readInt(key::kProfDao, u.profDao);
  readInt(key::kProfJian, u.profJian);
  readInt(key::kProfQiang, u.profQiang);
  readInt(key::kProfHuWan, u.profHuWan);
  readInt(key::kProfShouTao, u.profShouTao);
  readInt(key::kProfNu, u.profNu);
  readInt(key::kProfAq, u.profAq);
  readInt(key::kFavour, u.favour);
  u.isPlayerUnit = Utils::ParseIntOr(table, key::kPlayer, u.isPlayerUnit ? 1 : 0) == 1;
  if (const Json* v = Entry(table, key::kMenPai)) u.menPai = Utils::ToStringOr(*v, u.menPai);

  // Saved lists take the place of the ones the person was made with, so a save and load
  // never doubles them and the equipped lists hold the saved skills.
  if (const Json* v = Entry(table, key::kAllZs)) {
    u.allZsSkills = ReadSkills(Utils::ToStringOr(*v, ""));
    u.zsSkills.clear();
  }
  if (const Json* v = Entry(table, key::kAllSxf)) {
    u.allSxfSkills = ReadSkills(Utils::ToStringOr(*v, ""));
    u.sxfSkills.clear();
  }
  if (const Json* v = Entry(table, key::kZs)) u.zsSkills = BindEquipped(Utils::ToStringOr(*v, ""), u.allZsSkills);
  if (const Json* v = Entry(table, key::kSxf)) u.sxfSkills = BindEquipped(Utils::ToStringOr(*v, ""), u.allSxfSkills);
  // Read whenever present, in either form; the light writer leaves it out, so a light
  // table of its own keeps the person's ZY arts.
  if (const Json* v = Entry(table, key::kZy)) u.zySkills = ReadSkills(Utils::ToStringOr(*v, ""));

  auto fresh = std::make_shared<Bag>();
  fresh->carriedTexts = ReadBagList(table, key::kBagCarried);
  if (!light) {
    fresh->spareTexts = ReadBagList(table, key::kBagSpare);
    fresh->consumableTexts = ReadBagList(table, key::kBagConsumables);
    fresh->skillBookTexts = ReadBagList(table, key::kBagSkillBooks);
    fresh->otherTexts = ReadBagList(table, key::kBagOther);
  }
  fresh->RestoreFromTexts(player);
  u.bag = std::move(fresh);
  // Last: the maximum counts the carried equipment. A save without it keeps the health the
  // person was made with.
  if (const Json* v = Entry(table, key::kHp)) {
    // The hero's maximum counts the trained table, which the controller gives it only after
    // the load: a bound without it cut a full health on every load.
    const int most = trained ? u.GetMaxHpWith(*trained) : u.GetMaxHp();
    u.hp = std::clamp(Utils::ParseIntOr(*v, u.hp), 0, std::max(most, u.GetMaxHp()));
  }
  return unit;
}

}  // namespace game
