#pragma once

// Every fixed item id of the game, by table and row, with the grade and category texts.
// An id is also the name shown for the item; none is all digits, so a saved reference
// tells an id from a row index. The id tables of ItemDb are built from these arrays in
// this order, and saves name items by their position: only append, never move a row.
//
// Rows are numbered from 1 as the labels are (Cons(1) is the first consumable).

#include <array>
#include <string_view>

#include "data/ChestItem.h"
#include "data/ItemData.h"

namespace game {

class ItemIds {
 public:
  static constexpr int kConsumableCount = 86;
  static constexpr int kEquipmentCount = 67;  // equip 1..67; equip 68..80 are the materials
  static constexpr int kMaterialCount = 13;
  static constexpr int kEquipRowCount = kEquipmentCount + kMaterialCount;
  static constexpr int kResourceCount = 13;
  static constexpr int kChestCount = 23;
  static constexpr int kChestExtraCount = 2;

  static constexpr std::array<std::string_view, kConsumableCount> kConsumables = {
      // grade 1
      "银锁片", "烧刀子", "铁矿石", "铜矿石", "锡矿石", "兽皮", "木簪", "香囊", "馒头", "烧饼", "肉包子", "腊肉",
      "铜镜", "瓷碗", "甘草", "当归", "金银花", "枸杞", "女儿红",
      // grade 2
      "护身符", "龙井", "玉镯", "碧螺春", "银簪", "灵芝", "何首乌", "川贝", "天麻", "三七", "鹿茸", "雪莲", "冬虫夏草",
      "黄芪", "茯苓", "古钱币", "桂花糕", "竹叶青", "翡翠耳坠", "珍珠项链",
      // grade 3
      "舍利子", "羊脂玉佩", "金步摇", "玛瑙手串", "琥珀坠", "白玉簪", "青铜鼎", "唐三彩", "千年人参", "血竭", "麝香",
      "熊胆", "龙涎香", "紫河车", "牛黄", "藏红花", "石斛", "夜明珠", "珊瑚树", "翠玉扳指", "朱果", "佛跳墙", "玄铁",
      "汉白玉璧",
      // grade 4
      "九龙玉杯", "凤冠", "七宝璎珞", "鎏金香炉", "青花瓷瓶", "焦尾琴", "东珠朝珠", "万年灵芝", "千年雪参",
      "九转还魂草", "赤炎果", "菩提子", "龙血草", "凤凰草", "紫金莲", "玉髓芝", "七叶一枝花", "兰亭帖", "碧玉如意",
      "翡翠白菜", "陨铁", "御膳点心", "驼峰宴"};

  // Twelve weapon lines of four ranks (two lines per kind: crossbow, sword, sabre, spear,
  // wrist guards, gloves), three armour lines of four ranks, seven hidden weapons.
  static constexpr std::array<std::string_view, kEquipmentCount> kEquipment = {
      "木弩",   "短弩",   "铁弩",     "诸葛连弩", "竹弩",   "连弩",   "神臂弩",   "穿云弩",    // 1-8
      "铁剑",   "青钢剑", "寒铁剑",   "湛卢剑",   "木剑",   "松纹剑", "龙泉剑",   "倚天剑",    // 9-16
      "钢刀",   "朴刀",   "雁翎刀",   "玄铁刀",   "柴刀",   "鬼头刀", "斩马刀",   "屠龙刀",    // 17-24
      "长枪",   "白蜡枪", "亮银枪",   "沥泉枪",   "竹枪",   "点钢枪", "虎头枪",   "霸王枪",    // 25-32
      "布护腕", "铁护腕", "银护腕",   "玄铁护腕", "皮护腕", "铜护腕", "金护腕",   "龙鳞护腕",  // 33-40
      "布手套", "铁手套", "银丝手套", "乌蚕手套", "皮手套", "铜指套", "金蚕手套", "天蚕手套",  // 41-48
      "藤甲",   "皮甲",   "锁子甲",   "明光铠",   "荆棘衣", "软猬甲", "玄刺甲",   "天蚕刺甲",  // 49-56
      "布衣",   "金丝甲", "乌金甲",   "天罡宝甲",                                              // 57-60
      "飞蝗石", "飞刀",   "袖箭",     "铁蒺藜",   "梅花针", "透骨钉", "霹雳弹"};               // 61-67

  // equip 68..80: five wines, four cures, four strong cures.
  static constexpr std::array<std::string_view, kMaterialCount> kMaterials = {
      "迷魂酒", "醉仙酿", "十里香",     "百日醉",     "千日醉", "金疮药", "解毒丹",
      "清心丹", "寒玉散", "黑玉断续膏", "天香解毒丸", "醒神丹", "玄冰散"};

  // Battle-map resources: saved by id, they stand in no id table.
  static constexpr std::array<std::string_view, kResourceCount> kResources = {
      "战鼓", "陷坑", "军旗", "泥沼", "箭楼", "毒雾", "药箱", "乱石", "粮草", "浓烟", "酒坛", "荆棘丛", "烟尘"};

  // chest 2, 4-10 and 11-21 are the ids the chest rules go by.
  static constexpr std::array<std::string_view, kChestCount> kChests = {"英雄帖",
                                                                        ChestItem::kSpecialItemId,
                                                                        "百宝箱",
                                                                        ChestItem::kMoneyBagIds[0],
                                                                        ChestItem::kMoneyBagIds[1],
                                                                        ChestItem::kMoneyBagIds[2],
                                                                        ChestItem::kMoneyBagIds[3],
                                                                        ChestItem::kMoneyBagIds[4],
                                                                        ChestItem::kMoneyBagIds[5],
                                                                        ChestItem::kMoneyBagIds[6],
                                                                        ChestItem::kHpPillIds[0],
                                                                        ChestItem::kHpPillIds[1],
                                                                        ChestItem::kAtkPillIds[0],
                                                                        ChestItem::kAtkPillIds[1],
                                                                        ChestItem::kDefPillIds[0],
                                                                        ChestItem::kDefPillIds[1],
                                                                        ChestItem::kSpdPillIds[0],
                                                                        ChestItem::kSpdPillIds[1],
                                                                        ChestItem::kNlPillIds[0],
                                                                        ChestItem::kNlPillIds[1],
                                                                        ChestItem::kAllPillId,
                                                                        "论剑令",
                                                                        "江湖帖"};

  // Two further chests, saved by id.
  static constexpr std::array<std::string_view, kChestExtraCount> kChestExtras = {"铜钥匙", "银钥匙"};

  // Categories: 1-7 consumables, 8 materials, 9 battle-map resources.
  static constexpr std::array<std::string_view, 9> kCategories = {"珍宝", "美酒", "矿材", "饰物", "食物",
                                                                  "药材", "茗茶", "战斗", "资源"};

  // ---- By label (1-based); a row outside its table is a programming error ----
  static constexpr std::string_view Cons(int n) { return kConsumables.at(static_cast<size_t>(n - 1)); }
  static constexpr std::string_view Equip(int n) {
    return n <= kEquipmentCount ? kEquipment.at(static_cast<size_t>(n - 1))
                                : kMaterials.at(static_cast<size_t>(n - 1 - kEquipmentCount));
  }
  static constexpr std::string_view Chest(int n) { return kChests.at(static_cast<size_t>(n - 1)); }
  static constexpr std::string_view ChestX(int n) { return kChestExtras.at(static_cast<size_t>(n - 1)); }
  static constexpr std::string_view Res(int n) { return kResources.at(static_cast<size_t>(n - 1)); }
  static constexpr std::string_view Grade(int n) { return ItemData::kGradeTexts[n - 1]; }
  static constexpr std::string_view Category(int n) { return kCategories.at(static_cast<size_t>(n - 1)); }
  // Skill-book rows come from the skill catalogue, so they are no constants: ItemDb::Book.
};

}  // namespace game
