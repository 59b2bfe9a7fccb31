// EquipCatalog: the equipment rows, in the order of their ids, and the offer lists.

#include "items/EquipCatalog.h"

#include <array>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/GoodsItem.h"
#include "data/ItemIds.h"
#include "data/Truncate.h"
#include "engine/Random.h"
#include "items/CatalogIndex.h"
#include "items/CostSpec.h"

namespace game {

namespace {

// Decides the record type that BuildEquipById makes: GoodsItem for Armour, EquipItemExtra for
// Hidden, EquipItem for Weapon.
enum class Cls { Weapon, Armour, Hidden };
// How the description is made from its text.
enum class Desc { Plain, Shield, OwnValue, NoArgs, Amount };

// The values of one piece. The row holds no id: it belongs to the id at the same position in
// ItemIds::kEquipment, so moving a row without its id gives the values to another piece.
struct EquipRow {
  Cls cls;
  SkillEnum kind;
  // Runs from 1 to 4 within a line and becomes the record's grade; hidden weapons all have 1.
  int rank;
  int price;
  // attack, accuracy, defence, lifeStealPct, pierce, piercePct
  std::array<int, 6> stats;
  // Becomes specialValue on the record. Shield and OwnValue descriptions also print it.
  int effectValue;
  float effectRate;
  float critBonus;
  // Becomes the record's amount, and is the number an Amount description prints.
  int amount;
  int amount2;
  // Becomes amount3 on the record. The weapon and armour builders set it to 0; only a hidden
  // weapon can carry another value.
  int effectValue2;
  // City names joined by a bar, or null. Hidden weapons are of rank 1 as well but have none.
  const char* sources;  // rank 1 only
  CostSpec cost;        // ranks 2 to 4
  Desc descKind;
  const char* desc;
};

using T = CostSpec::Table;

// What a rank costs to forge: the piece one rank below and an ore.
constexpr CostSpec Forge(int row, int rank, int firstOre) {
  // Weapons pass 3 and armour passes 6 as firstOre, which matters at rank 2 only; ranks 3 and 4
  // use the same consumables, 62 and 84, for both. Row 6 at rank 2 gives Equip 5 and Cons 3.
  CostSpec spec;
  // Rows count from 1 and the ranks of a line follow each other, so row - 1 is the same line one
  // rank lower. At rank 1 it would name a piece of the line before, so the row builders don't call
  // Forge there.
  spec.parts[0] = {T::Equip, row - 1, 1};
  if (rank == 2) spec.parts[1] = {T::Cons, firstOre, 5};
  if (rank == 3) spec.parts[1] = {T::Cons, 62, 2};
  if (rank == 4) spec.parts[1] = {T::Cons, 84, 1};
  return spec;
}

// The weapon values a row can name. Unnamed ones stay 0, so a row lists just what it has.
// Designated initialisers must follow the declaration order, so moving a member here stops the
// rows that name it out of order from compiling.
struct Stats {
  int attack = 0, accuracy = 0, defence = 0, lifeSteal = 0, pierce = 0, piercePct = 0;
  int effectValue = 0;
  float effectRate = 0.0f;
  float critBonus = 0.0f;
  int amount = 0, amount2 = 0;
};

// Builds a weapon row. The row argument is the 1-based position in kRows and must be kept in step
// by hand when rows move; it serves only to name the piece below in the forge cost.
constexpr EquipRow W(int row, SkillEnum kind, int rank, int price, Stats s, const char* sources, const char* desc) {
  // The values are matched to the fields of EquipRow by position, so a field added or moved there
  // has to be added or moved here and in the other two builders.
  return {Cls::Weapon,
          kind,
          rank,
          price,
          {s.attack, s.accuracy, s.defence, s.lifeSteal, s.pierce, s.piercePct},
          s.effectValue,
          s.effectRate,
          s.critBonus,
          s.amount,
          s.amount2,
          0,
          rank == 1 ? sources : nullptr,
          rank == 1 ? CostSpec{} : Forge(row, rank, 3),
          Desc::Plain,
          desc};
}

// Builds an armour row. The amount comes before the value in the arguments but after it in the
// row: row 49 passes 20 and 30, which gives amount 20 and effectValue 30. The six weapon stats
// stay 0, as BuildEquipById does not copy them for armour.
constexpr EquipRow A(int row, SkillEnum kind, int rank, int price, int amount, int value, float rate,
                     const char* sources, Desc descKind, const char* desc) {
  return {Cls::Armour,
          kind,
          rank,
          price,
          {},
          value,
          rate,
          0.0f,
          amount,
          0,
          0,
          rank == 1 ? sources : nullptr,
          rank == 1 ? CostSpec{} : Forge(row, rank, 6),
          descKind,
          desc};
}

// Builds a hidden weapon row: kind Aq, rank 1, with no source cities and an empty cost, so the
// record gets neither a source nor a recipe.
constexpr EquipRow H(int price, int amount, float rate, int value2, Desc descKind, const char* desc) {
  return {Cls::Hidden, SkillEnum::Aq, 1, price, {}, 0, rate, 0.0f, amount, 0, value2, nullptr, {}, descKind, desc};
}

// Descriptions several rows share.
constexpr const char* kNuA = "轻巧的弩机，可连发弩箭。";
// Weapon rows use Desc::Plain, which returns the text unformatted; a place such as {0} in one of
// these texts would be shown as it stands.
constexpr const char* kNuB = "弩身加厚，弩箭可穿透护甲。";
constexpr const char* kSword1 = "百炼精钢所铸之剑。";
constexpr const char* kSword2 = "剑身泛着青光，锋利无比。";
constexpr const char* kSword3 = "寒铁铸成，剑气逼人。";
constexpr const char* kSword4 = "上古名剑，吹毛断发。";
constexpr const char* kBlade1 = "厚背薄刃，大开大合。";
constexpr const char* kBlade2 = "刀身修长，其形如翎。";
constexpr const char* kBlade3 = "玄铁打造的宝刀，沉重霸道。";
constexpr const char* kSpear1 = "长枪在手，一寸长一寸强。";
constexpr const char* kGuard1 = "护住手腕，出拳更稳。";
constexpr const char* kGuard2 = "铁片缀成，拳劲更重。";
constexpr const char* kGuard3 = "银丝缠绕，轻灵坚韧。";
constexpr const char* kGlove2 = "指节包铁，擒拿更利。";
constexpr const char* kGlove3 = "细丝织就，刀剑难伤。";
// Armour: the shield format (shield value, its seven tenths).
constexpr const char* kShieldFormat = "受击时以护盾抵挡{0}点伤害，护盾破后每次减伤{1}点。";

// Twelve weapon lines of four ranks, three armour lines of four ranks, then the hidden weapons.
// Forge and BuildStockLists compute positions from this layout, so a new line must not shift it
// without changing them. The rows must also number exactly kEquipmentCount: more do not compile,
// while fewer leave zeroed rows with a null desc, from which BuildDesc cannot make a string.
constexpr std::array<EquipRow, ItemIds::kEquipmentCount> kRows = {{
    W(1, SkillEnum::Nu, 1, 1200, {.attack = 50, .piercePct = 15, .amount = 50, .amount2 = 8}, "襄阳|太原", kNuA),
    W(2, SkillEnum::Nu, 2, 3600, {.attack = 100, .piercePct = 25, .amount = 50, .amount2 = 8}, nullptr, kNuA),
    W(3, SkillEnum::Nu, 3, 12000, {.attack = 180, .piercePct = 35, .amount = 50, .amount2 = 8}, nullptr, kNuA),
    W(4, SkillEnum::Nu, 4, 40000, {.attack = 300, .piercePct = 45, .amount = 40, .amount2 = 6}, nullptr,
      "巧夺天工的连弩，一发十矢。"),
    W(5, SkillEnum::Nu, 1, 1200, {.attack = 40, .defence = 10, .pierce = 80, .amount = 40, .amount2 = 7}, "燕京", kNuB),
    W(6, SkillEnum::Nu, 2, 3600,
      {.attack = 70, .defence = 18, .lifeSteal = 10, .pierce = 160, .amount = 40, .amount2 = 7}, nullptr, kNuB),
    W(7, SkillEnum::Nu, 3, 12000,
      {.attack = 180, .defence = 30, .lifeSteal = 20, .pierce = 240, .amount = 40, .amount2 = 7}, nullptr, kNuB),
    W(8, SkillEnum::Nu, 4, 40000,
      {.attack = 260, .defence = 55, .lifeSteal = 30, .pierce = 320, .amount = 30, .amount2 = 5}, nullptr,
      "弩箭破空之声如裂帛，百步之外穿云透石。"),
    W(9, SkillEnum::Jian, 1, 1500, {.attack = 25, .defence = 20, .piercePct = 15, .critBonus = 0.26f}, "苏州|杭州",
      kSword1),
    W(10, SkillEnum::Jian, 2, 4500, {.attack = 40, .defence = 30, .piercePct = 25, .critBonus = 0.31f}, nullptr,
      kSword2),
    W(11, SkillEnum::Jian, 3, 12000, {.attack = 120, .defence = 45, .piercePct = 35, .critBonus = 0.41f}, nullptr,
      kSword3),
    W(12, SkillEnum::Jian, 4, 55000, {.attack = 200, .defence = 60, .piercePct = 45, .critBonus = 0.51f}, nullptr,
      kSword4),
    W(13, SkillEnum::Jian, 1, 1500, {.attack = 22, .accuracy = 20, .defence = 20, .pierce = 80, .critBonus = 0.26f},
      "苏州|杭州", kSword1),
    W(14, SkillEnum::Jian, 2, 4500,
      {.attack = 40, .accuracy = 30, .defence = 30, .lifeSteal = 10, .pierce = 160, .critBonus = 0.31f}, nullptr,
      kSword2),
    W(15, SkillEnum::Jian, 3, 12000,
      {.attack = 100, .accuracy = 50, .defence = 40, .lifeSteal = 20, .pierce = 240, .critBonus = 0.41f}, nullptr,
      kSword3),
    W(16, SkillEnum::Jian, 4, 55000,
      {.attack = 160, .accuracy = 80, .defence = 50, .lifeSteal = 30, .pierce = 320, .critBonus = 0.51f}, nullptr,
      kSword4),
    W(17, SkillEnum::Dao, 1, 1500, {.attack = 20, .defence = 10, .piercePct = 15, .effectRate = 0.5f}, "开封", kBlade1),
    W(18, SkillEnum::Dao, 2, 4500, {.attack = 30, .defence = 18, .piercePct = 25, .effectRate = 0.5f}, nullptr,
      kBlade1),
    W(19, SkillEnum::Dao, 3, 15000, {.attack = 80, .defence = 25, .piercePct = 35, .effectRate = 0.6f}, nullptr,
      kBlade2),
    W(20, SkillEnum::Dao, 4, 60000, {.attack = 120, .defence = 40, .piercePct = 45, .effectRate = 0.75f}, nullptr,
      kBlade3),
    W(21, SkillEnum::Dao, 1, 1500, {.attack = 20, .accuracy = 30, .lifeSteal = 10, .pierce = 80, .effectRate = 0.5f},
      "西凉", kBlade1),
    W(22, SkillEnum::Dao, 2, 4500, {.attack = 34, .accuracy = 40, .lifeSteal = 18, .pierce = 160, .effectRate = 0.5f},
      nullptr, kBlade1),
    W(23, SkillEnum::Dao, 3, 15000, {.attack = 70, .accuracy = 60, .lifeSteal = 18, .pierce = 240, .effectRate = 0.6f},
      nullptr, kBlade2),
    W(24, SkillEnum::Dao, 4, 60000,
      {.attack = 120, .accuracy = 90, .lifeSteal = 30, .pierce = 320, .effectRate = 0.75f}, nullptr, kBlade3),
    W(25, SkillEnum::Qiang, 1, 1300, {.attack = 40, .pierce = 80, .effectValue = 40}, "长安|洛阳", kSpear1),
    W(26, SkillEnum::Qiang, 2, 4000, {.attack = 70, .lifeSteal = 10, .pierce = 160, .effectValue = 40}, nullptr,
      kSpear1),
    W(27, SkillEnum::Qiang, 3, 16000, {.attack = 130, .lifeSteal = 20, .pierce = 240, .effectValue = 40}, nullptr,
      kSpear1),
    W(28, SkillEnum::Qiang, 4, 70000, {.attack = 220, .lifeSteal = 30, .pierce = 320, .effectValue = 50}, nullptr,
      "岳家军传下的名枪，枪出如龙。"),
    W(29, SkillEnum::Qiang, 1, 1500, {.attack = 25, .accuracy = 20, .defence = 10, .piercePct = 25, .effectValue = 40},
      "长安|洛阳", kSpear1),
    W(30, SkillEnum::Qiang, 2, 4500, {.attack = 45, .accuracy = 30, .defence = 18, .piercePct = 35, .effectValue = 40},
      nullptr, kSpear1),
    W(31, SkillEnum::Qiang, 3, 15000,
      {.attack = 110, .accuracy = 50, .defence = 28, .piercePct = 45, .effectValue = 40}, nullptr, kSpear1),
    W(32, SkillEnum::Qiang, 4, 60000,
      {.attack = 190, .accuracy = 70, .defence = 40, .piercePct = 60, .effectValue = 60}, nullptr,
      "重逾百斤的大枪，非神力者不能举。"),
    W(33, SkillEnum::HuWan, 1, 1400, {.attack = 25, .piercePct = 20, .effectValue = 50, .amount = 2, .amount2 = 6},
      "成都|大理", kGuard1),
    W(34, SkillEnum::HuWan, 2, 4200, {.attack = 45, .piercePct = 30, .effectValue = 50, .amount = 2, .amount2 = 7},
      nullptr, kGuard2),
    W(35, SkillEnum::HuWan, 3, 17000, {.attack = 125, .piercePct = 40, .effectValue = 50, .amount = 2, .amount2 = 8},
      nullptr, kGuard3),
    W(36, SkillEnum::HuWan, 4, 80000, {.attack = 175, .piercePct = 50, .effectValue = 50, .amount = 3, .amount2 = 16},
      nullptr, "玄铁护腕，挥拳如有千钧之力。"),
    W(37, SkillEnum::HuWan, 1, 1500,
      {.attack = 20, .accuracy = 20, .defence = 20, .pierce = 100, .effectValue = 50, .amount = 2, .amount2 = 6},
      "成都|大理", kGuard1),
    W(38, SkillEnum::HuWan, 2, 4500,
      {.attack = 40,
       .accuracy = 30,
       .defence = 30,
       .lifeSteal = 10,
       .pierce = 200,
       .effectValue = 50,
       .amount = 2,
       .amount2 = 7},
      nullptr, kGuard2),
    W(39, SkillEnum::HuWan, 3, 15000,
      {.attack = 80,
       .accuracy = 50,
       .defence = 45,
       .lifeSteal = 20,
       .pierce = 300,
       .effectValue = 50,
       .amount = 2,
       .amount2 = 8},
      nullptr, kGuard3),
    W(40, SkillEnum::HuWan, 4, 70000,
      {.attack = 140,
       .accuracy = 80,
       .defence = 60,
       .lifeSteal = 30,
       .pierce = 400,
       .effectValue = 50,
       .amount = 3,
       .amount2 = 10},
      nullptr, "龙鳞缀成的护腕，刀枪不入。"),
    W(41, SkillEnum::ShouTao, 1, 1400,
      {.attack = 15, .accuracy = 40, .piercePct = 15, .effectValue = 50, .effectRate = 0.05f, .amount = 4}, "泉州|福州",
      "粗布缝制的手套，聊胜于无。"),
    W(42, SkillEnum::ShouTao, 2, 4200,
      {.attack = 35, .accuracy = 50, .piercePct = 25, .effectValue = 50, .effectRate = 0.05f, .amount = 5}, nullptr,
      kGlove2),
    W(43, SkillEnum::ShouTao, 3, 17000,
      {.attack = 65, .accuracy = 80, .piercePct = 35, .effectValue = 50, .effectRate = 0.05f, .amount = 6}, nullptr,
      kGlove3),
    W(44, SkillEnum::ShouTao, 4, 80000,
      {.attack = 120, .accuracy = 90, .piercePct = 45, .effectValue = 50, .effectRate = 0.06f, .amount = 8}, nullptr,
      "乌蚕丝织就，水火不侵。"),
    W(45, SkillEnum::ShouTao, 1, 1500,
      {.attack = 10, .accuracy = 20, .defence = 25, .pierce = 80, .effectValue = 50, .effectRate = 0.05f, .amount = 5},
      "泉州|福州", kGlove2),
    W(46, SkillEnum::ShouTao, 2, 8000,
      {.attack = 20, .accuracy = 30, .defence = 35, .pierce = 160, .effectValue = 50, .effectRate = 0.05f, .amount = 6},
      nullptr, kGlove3),
    W(47, SkillEnum::ShouTao, 3, 15000,
      {.attack = 50, .accuracy = 50, .defence = 50, .pierce = 240, .effectValue = 50, .effectRate = 0.05f, .amount = 7},
      nullptr, "金蚕丝织成的手套，可空手夺白刃。"),
    W(48, SkillEnum::ShouTao, 4, 80000,
      {.attack = 105,
       .accuracy = 90,
       .defence = 70,
       .pierce = 320,
       .effectValue = 50,
       .effectRate = 0.06f,
       .amount = 9},
      nullptr, "天蚕丝所织，天下至宝。"),
    A(49, SkillEnum::SBJ, 1, 2000, 20, 30, 0.0f, "襄阳", Desc::Shield, kShieldFormat),
    A(50, SkillEnum::SBJ, 2, 8000, 45, 50, 0.0f, nullptr, Desc::Shield, kShieldFormat),
    A(51, SkillEnum::SBJ, 3, 20000, 90, 80, 0.0f, nullptr, Desc::Shield, kShieldFormat),
    A(52, SkillEnum::SBJ, 4, 120000, 200, 120, 0.0f, nullptr, Desc::Shield, kShieldFormat),
    A(53, SkillEnum::FSD, 1, 4000, 30, 30, 0.24f, "江陵", Desc::OwnValue, "荆棘编成的护衣，反弹{0}点伤害。"),
    A(54, SkillEnum::FSD, 2, 10000, 60, 42, 0.39f, nullptr, Desc::OwnValue, "满身倒刺的宝甲，反弹{0}点伤害。"),
    A(55, SkillEnum::FSD, 3, 30000, 120, 55, 0.49f, nullptr, Desc::OwnValue, "玄铁倒刺密布，反弹{0}点伤害。"),
    A(56, SkillEnum::FSD, 4, 140000, 240, 75, 0.64f, nullptr, Desc::OwnValue, "天蚕丝缀玄刺，反弹{0}点伤害。"),
    A(57, SkillEnum::KSD, 1, 4000, 30, 0, 0.14f, "杭州", Desc::NoArgs, "一件粗布衣，能卸去少许力道。"),
    A(58, SkillEnum::KSD, 2, 12000, 70, 0, 0.21f, nullptr, Desc::NoArgs, "金丝织成的软甲，可卸去部分伤害。"),
    A(59, SkillEnum::KSD, 3, 35000, 150, 0, 0.31f, nullptr, Desc::NoArgs, "乌金打造的宝甲，可卸去大量伤害。"),
    A(60, SkillEnum::KSD, 4, 140000, 300, 0, 0.41f, nullptr, Desc::NoArgs, "天罡宝甲，万法不侵。"),
    H(200, 0, 0.0f, 0, Desc::Plain, "随手拾来的石子，打在身上不痛不痒。"),
    H(80, 3, 0.3f, 0, Desc::Amount, "薄刃飞刀，每次掷出{0}把，可令敌人眩晕。"),
    H(80, 5, 0.0f, 35, Desc::Amount, "机括袖箭，每次射出{0}支，中者血流不止。"),
    H(80, 5, 0.2f, 0, Desc::Amount, "铁蒺藜，每次撒出{0}枚，伤敌筋骨。"),
    H(50, 5, 0.0f, 0, Desc::Amount, "梅花针，每次发出{0}枚，专打穴道。"),
    H(50, 5, 0.0f, 0, Desc::Amount, "透骨钉，每次打出{0}枚，力透骨髓。"),
    H(50, 5, 0.0f, 0, Desc::Amount, "霹雳弹，每次掷出{0}颗，炸开烈火。"),
}};

// Turns an id into its row position. It is built at first use, so it does not depend on the order
// in which statics of other sources are initialised.
const CatalogIndex& Index() {
  static const CatalogIndex index(ItemIds::kEquipment);
  return index;
}

std::string BuildDesc(const EquipRow& row) {
  switch (row.descKind) {
    case Desc::Shield: {
      // The second number is seven tenths of the shield value as a whole number: the values 30,
      // 50, 80 and 120 in the table give 21, 35, 56 and 84.
      const int part = trunc::ToInt(static_cast<float>(row.effectValue) * 0.7f);
      return Utils::FormatPlaces(row.desc, {std::to_string(row.effectValue), std::to_string(part)});
    }
    // Prints the row's effectValue: row 53 shows 30, row 56 shows 75.
    case Desc::OwnValue:
      return Utils::FormatPlaces(row.desc, {std::to_string(row.effectValue)});
    case Desc::NoArgs:
      return Utils::FormatPlaces(row.desc, {});
    // Prints how many go out at once: the hidden weapon with amount 3 shows 3.
    case Desc::Amount:
      return Utils::FormatPlaces(row.desc, {std::to_string(row.amount)});
    // Leaves the switch so that the text is returned without passing through the formatter.
    case Desc::Plain:
      break;
  }
  return row.desc;
}

// A description depends on its row alone; a save rebuilds every piece from its row, so
// each text is made once.
const std::vector<std::string>& Descs() {
  // Every row adds one text, in row order, so the position found for an id picks its description
  // as well.
  static const std::vector<std::string> descs = [] {
    std::vector<std::string> out;
    out.reserve(kRows.size());
    for (const EquipRow& row : kRows) out.push_back(BuildDesc(row));
    return out;
  }();
  return descs;
}

// Recipe texts by row position, made from the whole table on the first call. BuildEquipById reads
// an entry only when the row's cost is not empty.
const std::vector<std::string>& Recipes() {
  static const std::vector<std::string> texts = CostTexts(kRows);
  return texts;
}

// The source cities of each row (empty for none), made once like the descriptions.
const std::vector<std::string>& Sources() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    out.reserve(kRows.size());
    // A null source must become an empty text, because a std::string cannot be built from a null
    // pointer. The entry is still added, since leaving it out would shift the cities of all later
    // rows.
    for (const EquipRow& row : kRows) out.emplace_back(row.sources != nullptr ? row.sources : "");
    return out;
  }();
  return texts;
}

}  // namespace

// The single instance also holds the stock lists, so lists built for one caller serve the next.
EquipCatalog& EquipCatalog::GetInstance() {
  static EquipCatalog instance;
  return instance;
}

std::optional<std::string_view> EquipCatalog::BasicWeaponId(SkillEnum kind) {
  std::optional<size_t> best;
  for (size_t i = 0; i < kRows.size(); ++i) {
    const EquipRow& row = kRows[i];
    // Armour and hidden weapons carry a kind too, so the class has to be checked as well; a kind
    // found only on armour, such as SBJ, ends with no result.
    if (row.cls != Cls::Weapon || row.kind != kind) continue;
    // The strict comparison keeps the earlier row on a tie. Jian has rank 1 at rows 9 and 13; row
    // 9 is met first and stays.
    if (!best || row.rank < kRows[*best].rank) best = i;
  }
  if (!best) return std::nullopt;
  // The row index also indexes the id table. The view refers to the text held there and copies
  // nothing.
  return ItemIds::kEquipment[*best];
}

// One lookup gives the position that picks the row and its prepared texts. The record is new on
// each call, so affixes later rolled on one piece do not reach another piece of the same id.
std::shared_ptr<ItemData> EquipCatalog::BuildEquipById(const std::string& itemId) const {
  const std::optional<size_t> found = Index().Find(itemId);
  if (!found) return nullptr;
  const EquipRow& row = kRows[*found];
  std::shared_ptr<ItemData> item;
  if (row.cls == Cls::Armour) {
    // The type matters beyond this function: EquipAffixes::Takes recognises armour by its being a
    // GoodsItem.
    item = std::make_shared<GoodsItem>();
  } else {
    // Held as an EquipItem so that both weapon classes share the six setters below; the object
    // keeps its own type, by which Takes tells hidden weapons apart.
    std::shared_ptr<EquipItem> weapon =
        row.cls == Cls::Hidden ? std::make_shared<EquipItemExtra>() : std::make_shared<EquipItem>();
    // The setters follow the order of the stats array: attack goes to 2, accuracy to 3, and so on
    // up to piercePct at 7. A change to that order in the row builders must be made here too.
    weapon->SetStoredInt2(row.stats[0]);
    weapon->SetStoredInt3(row.stats[1]);
    weapon->SetStoredInt4(row.stats[2]);
    weapon->SetStoredInt5(row.stats[3]);
    weapon->SetStoredInt6(row.stats[4]);
    weapon->SetStoredInt7(row.stats[5]);
    item = weapon;
  }
  item->price = row.price;
  item->weaponKind = row.kind;
  item->grade = row.rank;
  // Several values change their name on the record: effectValue becomes specialValue, effectRate
  // becomes rate, critBonus becomes critDamage. Row 9 thus gives critDamage 0.26.
  item->specialValue = row.effectValue;
  item->rate = row.effectRate;
  item->critDamage = row.critBonus;
  item->amount = row.amount;
  item->amount2 = row.amount2;
  item->amount3 = row.effectValue2;
  // Without source cities the field keeps the value the new record came with; the same holds for
  // the recipe below.
  if (row.sources != nullptr) item->sourceCities = Sources()[*found];
  if (!row.cost.Empty()) item->recipe = Recipes()[*found];
  item->desc = Descs()[*found];
  item->id = itemId;
  return item;
}

void EquipCatalog::AddStockList(std::vector<IdList>& lists, const IdList& ids) { lists.push_back(ids); }

void EquipCatalog::BuildStockLists() {
  // The main lists stand for both fields here, so the two must be filled together; a second pass
  // would append every tier again.
  if (!mainLists.empty()) return;
  // The tiers are ranks 1 to 3 and tier k lands at index k - 1. Pieces of rank 4 enter neither
  // list.
  for (int k = 1; k <= kTierCount; ++k) {
    IdList weapons;
    for (int line = 0; line < 12; ++line) weapons.emplace_back(ItemIds::Equip(4 * line + k));
    AddStockList(mainLists, weapons);
    IdList armour;
    for (int line = 0; line < 3; ++line) armour.emplace_back(ItemIds::Equip(48 + 4 * line + k));
    AddStockList(secondLists, armour);
  }
}

EquipCatalog::IdList EquipCatalog::BuildShopEquipList(bool weapons, std::string_view tier, engine::Random& rng) {
  // The lists are filled on demand, so a caller need not call BuildStockLists first.
  if (mainLists.empty()) BuildStockLists();
  // Index 0 stays for kTier1 and for any text that matches neither comparison.
  size_t t = 0;
  if (tier == kTier2) t = 1;
  if (tier == kTier3) t = 2;
  // Returns before the generator is used, so an armour offer takes no draw from it.
  if (!weapons) return secondLists[t];
  IdList offer;
  // Positions 0 to 5 are the first six weapon lines, two each of Nu, Jian and Dao; the other six
  // lines are in the list but not offered. In the second tier, position 4 gives row 4 * 4 + 2 =
  // 18.
  for (int position : Utils::PermutationWith(0, 5, rng)) offer.push_back(mainLists[t][static_cast<size_t>(position)]);
  return offer;
}

}  // namespace game
