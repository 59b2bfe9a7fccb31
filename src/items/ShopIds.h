#pragma once

// The stock ids of the shops that are not plain catalogue rows. Some of them are also the
// names of weapon kinds (the category keys of the resource shop); the registry makes each
// kind's plain weapon from its name. A stock entry is either a fixed id or a skill-book row,
// since book ids come from the skill catalogue at run time.

#include <array>
#include <string>
#include <string_view>

#include "data/ItemIds.h"
#include "items/ItemDb.h"

namespace game {

struct StockEntry {
  std::string_view id;  // a fixed id, or empty for a skill-book row
  int bookRow = 0;
  std::string Resolve() const { return bookRow > 0 ? ItemDb::Book(bookRow) : std::string(id); }
};

class ShopIds {
 public:
  // Weapon kind names (the kind texts of the item registry).
  static constexpr std::string_view kHuWan = ItemDb::kHuWanName;
  static constexpr std::string_view kShouTao = ItemDb::kShouTaoName;
  static constexpr std::string_view kJian = ItemDb::kJianName;
  static constexpr std::string_view kDao = ItemDb::kDaoName;
  static constexpr std::string_view kQiang = ItemDb::kQiangName;
  static constexpr std::string_view kNu = ItemDb::kNuName;

  static constexpr StockEntry S01{kHuWan};
  static constexpr StockEntry S02{kShouTao};
  static constexpr StockEntry S03{kJian};
  static constexpr StockEntry S04{kDao};
  static constexpr StockEntry S05{kQiang};
  static constexpr StockEntry S06{ItemIds::Equip(49)};
  static constexpr StockEntry S07{ItemIds::Equip(50)};
  static constexpr StockEntry S08{ItemIds::Equip(57)};
  static constexpr StockEntry S09{ItemIds::Equip(53)};
  static constexpr StockEntry S10{ItemIds::Equip(20)};
  static constexpr StockEntry S11{ItemIds::Equip(28)};
  static constexpr StockEntry S12{ItemIds::Equip(36)};
  static constexpr StockEntry S13{ItemIds::Equip(4)};
  static constexpr StockEntry S14{ItemIds::Equip(52)};
  static constexpr StockEntry S15{{}, 1};
  static constexpr StockEntry S16{{}, 3};
  static constexpr StockEntry S17{{}, 5};
  static constexpr StockEntry S18{{}, 7};
  static constexpr StockEntry S19{kNu};
  static constexpr StockEntry S20{{}, 55};
  static constexpr StockEntry S21{{}, 197};

  // The six special picks, SP0 first.
  static constexpr std::array<std::string_view, 6> kSpecial = {ItemIds::Equip(8),  ItemIds::Equip(16),
                                                               ItemIds::Equip(24), ItemIds::Equip(32),
                                                               ItemIds::Equip(40), ItemIds::Equip(48)};

  static constexpr StockEntry Equip(int n) { return StockEntry{ItemIds::Equip(n)}; }
  static constexpr StockEntry Book(int n) { return StockEntry{{}, n}; }
};

}  // namespace game
