#pragma once

// The gift screen (the main controller's songLayout). Song_Open with a unit lists the
// bag's items the unit likes and raises its favour meter; JLSong_Open with a JL record's
// index lists the items of the record's kinds (and, with 20 coins or more, a coin entry)
// and gives the record experience, every level gained rolling a bonus. The count comes
// from the quantity dialog; the gain is worked out in batches of ten.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class ItemData;
class SkillSlotData;
class UnitData;

class SongLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(SongLayout)

  // The coin entry of record gifts: one unit stands for kCoinsPerUnit coins.
  static constexpr std::string_view kCurrencyId = "song_coins";
  static constexpr std::string_view kCurrencyName = "金币";
  static constexpr std::string_view kCurrencyGrade = "通宝";
  static constexpr int kCoinsPerUnit = 20;
  static constexpr int kCurrencyMax = 1000;
  // Kinds texts of the records by index: 0-2, 3-4, 5, any other.
  static constexpr std::string_view kKindsA = "矿材珍宝";
  static constexpr std::string_view kKindsB = "饰物珍宝";
  static constexpr std::string_view kKindsC = "茗茶美酒";
  static constexpr std::string_view kKindsDefault = "珍宝";
  static constexpr std::string_view kGiveUnitText = "赠送";
  static constexpr std::string_view kGiveRecordText = "献上";
  static constexpr std::string_view kGradeSeparator = " · ";
  static constexpr std::string_view kUnitTipFormat = "好感提升{0}，当前好感{1}（{2}%）";
  static constexpr std::string_view kUnitTipClose = "";
  static constexpr std::string_view kRecordTipFormat = "{0}获得经验{1}，当前{2}级（{3}%）";
  static constexpr std::string_view kLevelsTipLead = "升级";
  static constexpr std::string_view kLineSeparator = "，";
  static constexpr std::string_view kPercentClose = "%，";
  static constexpr std::string_view kAtkText = "攻击+";
  static constexpr std::string_view kHitText = "命中+";
  static constexpr std::string_view kCrtText = "暴击+";
  static constexpr std::string_view kSuckText = "吸血+";
  static constexpr std::string_view kPieText = "破甲+";
  static constexpr std::string_view kGiveBackLead = "已达上限，";
  static constexpr std::string_view kGiveBackClose = "件物品已放回背包";

  static SongLayout* Build(engine::Object* parent, const std::string& name = "SongLayout");

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void RemapRefs(const engine::CloneMap& map) override;

  void ShowUnitGifts();
  void ShowRecordGifts(int index);
  // 1 + 0.02 × the three best-record values.
  float GetGiftMultiplier() const;
  void GiveToUnit(int n, const std::shared_ptr<ItemData>& item);
  void GiveToRecord(int n, const std::shared_ptr<ItemData>& item, int index);

  // ---- The rules, on their own ----
  // The favour the batches give before the multiplier: per batch of g, g × ((int)((1 − r) × F) + 1)
  // with F 20, 60, 120 or 200 by grade; 0 for another grade.
  static int UnitGiftTotal(int n, float meterRatio, const std::string& gradeText);
  // The experience of one batch of g at record level L.
  static int RecordBatchExp(int g, int level, const std::string& gradeText);
  // One bonus roll (0 atk, 1 hit, 2 crt, 3 suck, 4 pie) applied to the record; the line it adds.
  static std::string ApplyBonusRoll(SkillSlotData& record, int roll);
  // The coin entry's count for an amount of coins.
  static int CurrencyUnits(int coins);
  static std::string_view KindsTextFor(int index);

  engine::Ref<engine::Object> contentTr;
  std::shared_ptr<UnitData> giftUnit;

  // One shown row and the item it gives.
  struct GiftRow {
    engine::Ref<engine::Object> row;
    std::shared_ptr<ItemData> item;
  };
  std::vector<GiftRow> rows;

 private:
  void AddRow(const std::shared_ptr<ItemData>& item, bool forRecord, int index);
  void ClearRows();
  // The row's count label shows the item's amount, or the row goes when it is spent.
  void UpdateRow(const std::shared_ptr<ItemData>& item);
  // Takes n of the item from the hero's bag list that holds it.
  void TakeFromBag(const std::shared_ptr<ItemData>& item, int n);
  void Tip(const std::string& text) const;
};

}  // namespace game
