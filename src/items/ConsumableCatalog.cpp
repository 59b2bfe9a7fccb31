// ConsumableCatalog: the consumable rows, in the order of their ids.

#include "items/ConsumableCatalog.h"

#include <array>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/MaterialItem.h"
#include "items/CatalogIndex.h"

namespace game {

namespace {

// The fixed values of one consumable. Grade and category are kept as numbers here and turned into
// words once, in Texts.
struct ConsumableRow {
  // Chooses the class of the new record and nothing else: the fields are filled the same way for
  // both kinds. Two rows set it.
  bool material;  // made as a MaterialItem with no battle values
  int price;
  int grade;     // 1..4
  int category;  // 1..7
  // Written to the record's noTrain field, which has a different name.
  bool noGift;
  const char* sources;  // city keys joined by '|'; null: none
  const char* desc;
};

// Source lists several rows share.
constexpr const char* kSL1 = "扬州|苏州|杭州";
// A list is copied into sourceCities as one string with its '|' marks; nothing here splits it.
// Changing a list changes each row that names it, as kSL2 does for two herbs.
constexpr const char* kSL2 = "成都|大理";
constexpr const char* kSL3 = "洛阳|开封";
constexpr const char* kSL4 = "长安|洛阳|襄阳";
constexpr const char* kSL5 = "大理|兰州";
constexpr const char* kSL6 = "泉州|福州";
constexpr const char* kSL7 = "燕京|太原";
constexpr const char* kSL8 = "西凉|兰州|长安";
constexpr const char* kSL9 = "江陵|襄阳";
constexpr const char* kSL10 = "杭州|泉州";

// A row belongs to the id at the same position in ItemIds::kConsumables, so a row put in the
// middle of one list alone would shift the values of the ids after it. Other tables also name
// these rows by number, as the pill costs of the chest catalogue do. With fewer rows than
// kConsumableCount the code still compiles, but the zeroed rows have a null desc, from which Texts
// must not build a string.
constexpr std::array<ConsumableRow, ItemIds::kConsumableCount> kRows = {{
    {false, 150, 1, 1, true, "扬州", "一块小小的银锁片，孩童佩戴以求平安。"},
    {false, 400, 1, 2, true, "苏州", "边塞烈酒，一口下去如刀割喉。"},
    {false, 200, 1, 3, false, "杭州", "寻常铁矿，可用于打造兵器。"},
    {false, 200, 1, 3, false, "洛阳", "铜矿石，铁匠铺常收。"},
    {false, 200, 1, 3, false, "长安", "锡矿石，可熔炼合金。"},
    {false, 200, 1, 3, false, "开封", "硝制好的兽皮，可制护具。"},
    {false, 120, 1, 4, false, "成都", "桃木雕成的发簪，朴素雅致。"},
    {false, 160, 1, 4, false, "大理", "绣着花鸟的香囊，幽香扑鼻。"},
    {false, 110, 1, 5, false, nullptr, "寻常干粮，可以充饥。"},
    {false, 110, 1, 5, false, kSL1, "芝麻烧饼，香脆可口。"},
    {false, 130, 1, 5, false, "襄阳", "皮薄馅大的肉包子。"},
    {false, 130, 1, 5, false, "泉州", "烟熏腊肉，耐存放。"},
    {false, 100, 1, 1, true, "福州", "一面磨得发亮的铜镜。"},
    {false, 130, 1, 1, false, "兰州", "官窑烧制的瓷碗。"},
    {false, 130, 1, 6, false, "太原", "甘草，调和诸药。"},
    {false, 160, 1, 6, true, kSL2, "当归，补血活血。"},
    {false, 130, 1, 6, false, kSL3, "金银花，清热解毒。"},
    {false, 130, 1, 6, false, kSL3, "枸杞，滋补肝肾。"},
    {false, 100, 1, 2, false, "燕京", "陈年好酒，绍兴人家嫁女时所开。"},
    {true, 300, 2, 1, true, nullptr, "高僧开过光的护身符。"},
    {false, 310, 2, 7, false, kSL4, "西湖龙井，色绿香郁。"},
    {false, 300, 2, 4, false, "江陵", "温润的玉镯。"},
    {false, 360, 2, 7, false, kSL4, "碧螺春，香气浓郁。"},
    {false, 340, 2, 4, false, "西凉", "银打的发簪，做工精巧。"},
    {false, 360, 2, 6, false, kSL5, "灵芝，扶正固本。"},
    {false, 350, 2, 6, false, kSL2, "何首乌，乌发养血。"},
    {false, 330, 2, 6, false, kSL4, "川贝，止咳化痰。"},
    {false, 330, 2, 6, false, kSL4, "天麻，平肝息风。"},
    {false, 330, 2, 6, false, kSL4, "三七，止血散瘀。"},
    {false, 340, 2, 6, false, kSL4, "鹿茸，壮阳益精。"},
    {false, 350, 2, 6, false, "扬州|苏州", "雪莲，生于雪山之巅。"},
    {false, 330, 2, 6, false, kSL4, "冬虫夏草，冬为虫，夏为草。"},
    {false, 310, 2, 6, false, kSL4, "黄芪，补气固表。"},
    {false, 340, 2, 6, false, kSL4, "茯苓，健脾安神。"},
    {false, 300, 2, 1, false, "扬州|杭州", "前朝的古钱币，收藏家所好。"},
    {false, 320, 2, 5, false, "扬州|洛阳", "桂花糕，甜而不腻。"},
    {false, 340, 2, 2, false, "扬州|长安", "竹叶青酒，清香醇厚。"},
    {false, 360, 2, 4, false, "扬州|开封", "翡翠耳坠，碧绿通透。"},
    {false, 400, 2, 4, false, "扬州|成都", "南海珍珠串成的项链。"},
    {true, 800, 3, 1, true, "扬州|大理", "高僧圆寂后留下的舍利子。"},
    {false, 930, 3, 4, false, kSL4, "羊脂白玉雕成的玉佩。"},
    {false, 940, 3, 4, false, "扬州|襄阳", "金步摇，行步则动。"},
    {false, 910, 3, 4, false, kSL4, "玛瑙串成的手串。"},
    {false, 940, 3, 4, false, kSL6, "琥珀坠子，内有古虫。"},
    {false, 940, 3, 4, false, kSL6, "白玉簪，莹润无瑕。"},
    {false, 920, 3, 1, false, "扬州|泉州", "古朴的青铜小鼎。"},
    {false, 940, 3, 1, false, "扬州|福州", "唐三彩骏马，色彩斑斓。"},
    {false, 920, 3, 6, false, "扬州|兰州", "千年人参，大补元气。"},
    {false, 910, 3, 6, false, kSL1, "血竭，活血定痛。"},
    {false, 930, 3, 6, false, kSL7, "麝香，开窍醒神。"},
    {false, 910, 3, 6, false, kSL7, "熊胆，清热明目。"},
    {false, 960, 3, 6, false, "扬州|太原", "龙涎香，香气经久不散。"},
    {false, 940, 3, 6, false, "扬州|燕京", "紫河车，大补气血。"},
    {false, 960, 3, 6, false, kSL7, "牛黄，清心开窍。"},
    {false, 940, 3, 6, false, "扬州|江陵", "藏红花，活血化瘀。"},
    {false, 940, 3, 6, false, kSL8, "石斛，滋阴清热。"},
    {false, 930, 3, 4, false, "扬州|西凉", "夜明珠，暗夜生辉。"},
    {false, 930, 3, 4, false, "苏州|杭州", "一株小巧的红珊瑚。"},
    {false, 900, 3, 4, false, "苏州|洛阳", "翠玉扳指，贵人所戴。"},
    {false, 940, 3, 6, false, kSL5, "朱果，百年一熟。"},
    {false, 900, 3, 5, false, kSL1, "佛跳墙，坛启荤香飘四邻。"},
    {false, 2000, 3, 3, false, "苏州|长安", "玄铁，重逾常铁，可铸神兵。"},
    {false, 2000, 3, 1, true, "苏州|开封", "汉白玉雕成的玉璧。"},
    {false, 3000, 4, 4, false, kSL7, "九龙玉杯，杯中可见九龙盘绕。"},
    {false, 3000, 4, 4, false, "苏州|成都", "镶满珠翠的凤冠。"},
    {false, 3000, 4, 4, false, "苏州|大理", "七宝璎珞，佛前供物。"},
    {false, 3000, 4, 1, false, "苏州|襄阳", "鎏金香炉，宫中旧物。"},
    {false, 3000, 4, 1, false, kSL9, "青花瓷瓶，釉色莹润。"},
    {false, 3000, 4, 1, false, kSL4, "焦尾琴，名琴之一。"},
    {false, 3000, 4, 4, false, kSL10, "东珠串成的朝珠。"},
    {false, 3000, 4, 6, false, kSL9, "万年灵芝，可活死人。"},
    {false, 3000, 4, 6, false, kSL7, "千年雪参，天山所产。"},
    {false, 3000, 4, 6, false, kSL9, "九转还魂草，起死回生。"},
    {false, 3000, 4, 6, false, kSL9, "赤炎果，食之如火烧身。"},
    {false, 3000, 4, 6, false, kSL4, "菩提子，静心明性。"},
    {false, 3000, 4, 6, false, kSL10, "龙血草，传说龙血所化。"},
    {false, 3000, 4, 6, false, kSL8, "凤凰草，浴火而生。"},
    {false, 3000, 4, 6, false, kSL8, "紫金莲，百年一开。"},
    {false, 3000, 4, 6, false, kSL7, "玉髓芝，生于玉矿深处。"},
    {false, 3000, 4, 6, false, "苏州|泉州", "七叶一枝花，专解蛇毒。"},
    {false, 3000, 4, 1, false, "苏州|福州", "兰亭帖的摹本，笔意犹存。"},
    {false, 3000, 4, 4, false, kSL8, "碧玉如意，吉祥之物。"},
    {false, 3000, 4, 4, false, kSL7, "翡翠雕成的白菜。"},
    {false, 3000, 4, 3, false, kSL8, "天外陨铁，坚不可摧。"},
    {false, 3000, 4, 5, false, "苏州|兰州", "御膳房的点心，民间难得一尝。"},
    {false, 3000, 4, 5, false, kSL4, "驼峰宴，塞外珍馐。"},
}};

// Built on the first lookup. The index keeps views of the ids and not copies, so the id array has
// to outlive it. Were an id listed twice, the first position would win.
const CatalogIndex& Index() {
  static const CatalogIndex index(ItemIds::kConsumables);
  return index;
}

// A row's texts, made once: a load makes every consumable of the bag anew, and copying a
// made text is cheaper than making it from the row's characters each time.
struct RowTexts {
  std::string desc;
  std::string category;
  std::string gradeText;
  // Empty for a row without sources; the row's own null pointer still tells the two cases apart.
  std::string sources;
};

// The lambda runs once, on the first call. The vector is const afterwards, so references to its
// elements stay valid for the rest of the run, and element i always describes kRows[i].
const std::vector<RowTexts>& Texts() {
  static const std::vector<RowTexts> texts = [] {
    std::vector<RowTexts> out;
    out.reserve(kRows.size());
    for (const ConsumableRow& row : kRows) {
      // Category and grade words are copied into strings the table owns. The null test is needed
      // because a std::string must not be made from a null pointer.
      out.push_back({row.desc, std::string(ItemIds::Category(row.category)), std::string(ItemIds::Grade(row.grade)),
                     row.sources != nullptr ? row.sources : ""});
    }
    return out;
  }();
  return texts;
}

}  // namespace

// The instance holds no data of its own; rows, index and texts are statics of this source file.
ConsumableCatalog& ConsumableCatalog::GetConsumableCatalog() {
  static ConsumableCatalog instance;
  return instance;
}

// Finds the row by id, then fills a new record from the row's numbers and the prepared texts. The
// strings are copied, so a caller may change its record without touching the catalogue or other
// records. For the twentieth id this makes a MaterialItem with price 300, grade 2's word and no
// source cities.
std::shared_ptr<ItemData> ConsumableCatalog::BuildConsumableById(const std::string& itemId) const {
  const std::optional<size_t> found = Index().Find(itemId);
  // An unknown id ends here, before the texts are needed. The match is exact, so an id with a
  // count or a space attached is unknown too.
  if (!found) return nullptr;
  const ConsumableRow& row = kRows[*found];
  // Both branches become a pointer to ItemData, which needs MaterialItem to derive from it. The
  // shared pointer still destroys the object as the class it was made with.
  std::shared_ptr<ItemData> item = row.material ? std::make_shared<MaterialItem>() : std::make_shared<ItemData>();
  // The position that picked the row also picks its texts.
  const RowTexts& texts = Texts()[*found];
  item->desc = texts.desc;
  item->category = texts.category;
  item->gradeText = texts.gradeText;
  // Tests the row and not the text, so that a consumable without sources keeps the field's
  // starting value.
  if (row.sources != nullptr) item->sourceCities = texts.sources;
  item->noTrain = row.noGift;
  item->price = row.price;
  item->id = itemId;
  // The same for every consumable, hence no column in the table.
  item->carriable = false;
  return item;
}

}  // namespace game
