// MaterialCatalog: the battle items and the battle-map resources, in the order of their ids.

#include "items/MaterialCatalog.h"

#include <array>

#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/MaterialItem.h"
#include "items/CatalogIndex.h"
#include "items/CostSpec.h"

namespace game {

namespace {

// A row carries no id: its position in kMaterials ties it to the id at the same position in
// ItemIds::kMaterials.
struct MaterialRow {
  int price;
  int grade;  // 1..4
  int healPct;
  int jieTurns;
  int mingTurns;
  int zuiTurns;
  int hanTurns;
  int amount;
  CostSpec cost;
  const char* desc;
};

struct ResourceRow {
  float effectRate;
  const char* desc;
};

using T = CostSpec::Table;

// A stronger brew or cure: two of the weaker one, and for cures a herb.
constexpr CostSpec Brew(int weakerRow, int herb = 0) {
  // Brew(73, 25) asks for two of equipment row 73 and one of consumable row 25. Since 0 means no
  // herb, consumable row 0 can't be named as one.
  CostSpec spec;
  spec.parts[0] = {T::Equip, weakerRow, 2};
  if (herb != 0) spec.parts[1] = {T::Cons, herb, 1};
  return spec;
}

// The rows must keep the order of ItemIds::kMaterials. Missing rows at the end would still
// compile, as zeros with a null desc. The weaker row given to Brew is 68 plus that item's position
// here: the tenth row builds on position 5, hence 73. Moving rows or changing the number of
// equipment ids means changing these numbers too.
constexpr std::array<MaterialRow, ItemIds::kMaterialCount> kMaterials = {{
    {60, 1, 0, 0, 0, 2, 0, 1, {}, "掺了蒙汗药的酒，可令敌人醉倒。"},
    {120, 1, 0, 0, 0, 2, 0, 2, Brew(68), "醉仙酿，神仙闻了也要醉。"},
    {180, 1, 0, 0, 0, 2, 0, 3, Brew(69), "十里飘香，闻者即醉。"},
    {300, 2, 0, 0, 0, 2, 0, 5, Brew(70), "百日醉，一醉百日方醒。"},
    {500, 3, 0, 0, 0, 2, 0, 7, Brew(71), "千日醉，天下第一烈酒。"},
    {120, 1, 25, 0, 0, 0, 0, 0, {}, "金疮药，恢复四分之一的伤势。"},
    {120, 1, 0, 2, 0, 0, 0, 0, {}, "解毒丹，可解百毒。"},
    {120, 1, 0, 0, 2, 0, 0, 0, {}, "清心丹，令人神志清明。"},
    {120, 1, 0, 0, 0, 0, 2, 0, {}, "寒玉散，止血祛火。"},
    {300, 2, 35, 0, 0, 0, 0, 0, Brew(73, 25), "黑玉断续膏，续筋接骨。"},
    {300, 2, 0, 5, 0, 0, 0, 0, Brew(74, 17), "天香解毒丸，百毒不侵。"},
    {300, 2, 0, 0, 5, 0, 0, 0, Brew(75, 15), "醒神丹，久护心神。"},
    {300, 2, 0, 0, 0, 0, 5, 0, Brew(76, 31), "玄冰散，久镇伤火。"},
}};

constexpr const char* kSmokeText = "烟尘弥漫，令人难以视物。";
constexpr const char* kPitText = "地上的陷阱，踏入者行动受阻。";

// Matched by position to ItemIds::kResources in the same way, so a new row goes at the place of
// its id.
constexpr std::array<ResourceRow, ItemIds::kResourceCount> kResources = {{
    {0.3f, "擂响战鼓，士气大振。"},
    {-0.5f, kPitText},
    {0.3f, "高举军旗，众人奋勇。"},
    {-0.5f, kPitText},
    {0.3f, "登上箭楼，居高临下。"},
    {-0.5f, "毒雾笼罩，气力渐消。"},
    {0.3f, "军中药箱，可疗伤势。"},
    {-0.5f, "乱石遍地，寸步难行。"},
    {0.2f, "粮草充足，军心稳固。"},
    {-0.3f, kSmokeText},
    {0.2f, "一坛好酒，喝了胆气更壮。"},
    {-0.3f, "荆棘丛生，划伤皮肉。"},
    {0.0f, kSmokeText},
}};

// Made on the first call. It is built from the ids in table order, so a found position is used
// directly as a row of kMaterials.
const CatalogIndex& MaterialIndex() {
  static const CatalogIndex index(ItemIds::kMaterials);
  return index;
}

const CatalogIndex& ResourceIndex() {
  static const CatalogIndex index(ItemIds::kResources);
  return index;
}

// Built once for the whole table and read at the material's own position, so it needs a text for
// every row, also for those without a cost.
const std::vector<std::string>& Recipes() {
  static const std::vector<std::string> texts = CostTexts(kMaterials);
  return texts;
}

}  // namespace

MaterialCatalog& MaterialCatalog::GetInstance() {
  static MaterialCatalog instance;
  return instance;
}

// Material ids are tried first, then resource ids. A resource becomes a plain ItemData, with no
// price, grade or recipe set here.
std::shared_ptr<ItemData> MaterialCatalog::BuildMaterialById(const std::string& itemId) const {
  std::shared_ptr<ItemData> item;
  if (const std::optional<size_t> found = MaterialIndex().Find(itemId)) {
    const MaterialRow& row = kMaterials[*found];
    auto material = std::make_shared<MaterialItem>();
    material->healPercent = row.healPct;
    material->jieTurns = row.jieTurns;
    material->mingTurns = row.mingTurns;
    material->zuiTurns = row.zuiTurns;
    material->hanTurns = row.hanTurns;
    material->amount = row.amount;
    material->price = row.price;
    // The first row has an empty cost, so its recipe stays as constructed; the second takes
    // Recipes()[1].
    if (!row.cost.Empty()) material->recipe = Recipes()[*found];
    material->desc = row.desc;
    material->category = ItemIds::Category(8);
    material->gradeText = ItemIds::Grade(row.grade);
    item = material;
  } else if (const std::optional<size_t> res = ResourceIndex().Find(itemId)) {
    const ResourceRow& row = kResources[*res];
    item = std::make_shared<ItemData>();
    item->rate = row.effectRate;
    item->desc = row.desc;
    item->category = ItemIds::Category(9);
  } else {
    return nullptr;
  }
  item->id = itemId;
  // Set for materials and resources alike, so this kind alone does not tell them apart; the
  // category does.
  item->weaponKind = SkillEnum::YA;
  return item;
}

}  // namespace game
