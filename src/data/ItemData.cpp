// ItemData: the base item record and its default battle use.

#include "data/ItemData.h"

namespace game {

ItemData::~ItemData() = default;

bool ItemData::UseOn(BtlUnit* /*target*/) { return false; }

}  // namespace game
