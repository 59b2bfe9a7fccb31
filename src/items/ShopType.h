#pragma once

// The kinds of shop a stock list is made for; stored as its number.

namespace game {

enum class ShopType : int { Weapon = 0, Armor = 1, Drug = 2, Book = 3, Hidden = 4, Businessman = 5, mwxf = 6 };

}  // namespace game
