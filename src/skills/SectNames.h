#pragma once

// The sect texts that skills name as their school, numbered 1 to 26. Texts 1, 3, 4, 6,
// 7, 9, 11, 12, 14, 16, 17, 20 and 22 are also the names of sects or teams of the world
// data, so a treasure's sect bonus that names such a sect reaches its skills; keep the
// two sides equal. The others name only schools of the skill catalogue.

#include <array>
#include <string_view>

namespace game {

inline constexpr int kSectTextCount = 26;

// Index 0 is unused (no sect).
inline constexpr std::array<std::string_view, kSectTextCount + 1> kSectTexts = {
    "",
    "华山派",    // 1
    "青城派",    // 2
    "逍遥派",    // 3
    "峨眉派",    // 4
    "少林寺",    // 5
    "丐帮",      // 6
    "明教",      // 7
    "灵鹫宫",    // 8
    "星宿派",    // 9
    "唐门",      // 10
    "天鹰教",    // 11
    "昆仑派",    // 12
    "神箭世家",  // 13
    "天山派",    // 14
    "关外刀客",  // 15
    "霸刀门",    // 16
    "杨家将",    // 17
    "岳家枪",    // 18
    "梨花山庄",  // 19
    "神枪会",    // 20
    "玄真道观",  // 21
    "铁掌帮",    // 22
    "天音阁",    // 23
    "紫阳观",    // 24
    "枯木禅院",  // 25
    "乾坤谷",    // 26
};

// The sect text of number n, or the empty text outside 1..26.
constexpr std::string_view SectText(int n) {
  return n >= 1 && n <= kSectTextCount ? kSectTexts[n] : std::string_view();
}

}  // namespace game
