/*
 * Defines the battle-text colours twice from the same numbers, as named constants and as an
 * indexable array.
 */
#include "core/JumpColors.h"

#include "core/Utils.h"

namespace game {

const engine::Color JumpColors::Green = Utils::RgbColor(1, 197, 87, 1.0f);
const engine::Color JumpColors::Red = Utils::RgbColor(255, 0, 0, 1.0f);
const engine::Color JumpColors::Yellow = Utils::RgbColor(255, 235, 4, 1.0f);
const engine::Color JumpColors::Orange = Utils::RgbColor(255, 119, 0, 1.0f);
const engine::Color JumpColors::White = Utils::RgbColor(255, 255, 255, 1.0f);

// Repeats the components instead of using the constants, so a colour changed above must be changed
// here too.
const std::array<engine::Color, JumpColors::kCount> JumpColors::colors = {
    Utils::RgbColor(1, 197, 87, 1.0f),  Utils::RgbColor(255, 0, 0, 1.0f),     Utils::RgbColor(255, 235, 4, 1.0f),
    Utils::RgbColor(255, 119, 0, 1.0f), Utils::RgbColor(255, 255, 255, 1.0f),
};

}  // namespace game
