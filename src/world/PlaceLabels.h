#pragma once

// The names of the story's cities (C1 to C35), the listed cities (L1 to L7), the fixed
// places (F1 to F7) and the sect keys (M1 to M13). Every part of the game names a city
// through this table: the story, the plot trigger, the cost list, the city manager and the
// map must agree on each text. A sect's home city carries the sect's key as its name, and
// some listed cities and fixed places are story cities: those entries are the same text.

#include <array>
#include <string_view>

#include "core/CoreKeys.h"
#include "skills/SectNames.h"

namespace game::place {

// Sect keys: the sect list (M1 to M11) and the two playable keys outside it.
inline constexpr std::string_view kM1 = SectText(1);
inline constexpr std::string_view kM2 = SectText(3);
inline constexpr std::string_view kM3 = SectText(4);
inline constexpr std::string_view kM4 = SectText(6);
inline constexpr std::string_view kM5 = SectText(7);
inline constexpr std::string_view kM6 = SectText(9);
inline constexpr std::string_view kM7 = SectText(11);
inline constexpr std::string_view kM8 = SectText(12);
inline constexpr std::string_view kM9 = SectText(14);
inline constexpr std::string_view kM10 = SectText(16);
inline constexpr std::string_view kM11 = SectText(17);
inline constexpr std::string_view kM12 = SectText(20);
inline constexpr std::string_view kM13 = SectText(22);

// Fixed places: contest grounds and other places that are not ordinary cities.
inline constexpr std::string_view kF1 = "武林大会";
inline constexpr std::string_view kF2 = "论剑台";
inline constexpr std::string_view kF3 = "试炼塔";
inline constexpr std::string_view kF4 = "比武场";
inline constexpr std::string_view kF5 = "秘境";
inline constexpr std::string_view kF6 = "藏经阁";
inline constexpr std::string_view kF7 = "天下第一楼";

// Story cities in order of first use; C30 is the story's end text, which names no city.
inline constexpr std::string_view kC1 = "扬州";
inline constexpr std::string_view kC2 = kM1;
inline constexpr std::string_view kC3 = "洛阳";
inline constexpr std::string_view kC4 = "开封";
inline constexpr std::string_view kC5 = kM9;
inline constexpr std::string_view kC6 = "大理";
inline constexpr std::string_view kC7 = "杭州";
inline constexpr std::string_view kC8 = "成都";
inline constexpr std::string_view kC9 = kF6;
inline constexpr std::string_view kC10 = "襄阳";
inline constexpr std::string_view kC11 = "泉州";
inline constexpr std::string_view kC12 = "兰州";
inline constexpr std::string_view kC13 = kM3;
inline constexpr std::string_view kC14 = "苏州";
inline constexpr std::string_view kC15 = "长安";
inline constexpr std::string_view kC16 = kM7;
inline constexpr std::string_view kC17 = "太原";
inline constexpr std::string_view kC18 = "金陵";
inline constexpr std::string_view kC19 = kF5;
inline constexpr std::string_view kC20 = "岳阳";
inline constexpr std::string_view kC21 = kM5;
inline constexpr std::string_view kC22 = kM8;
inline constexpr std::string_view kC23 = "桂林";
inline constexpr std::string_view kC24 = "福州";
inline constexpr std::string_view kC25 = "济南";
inline constexpr std::string_view kC26 = kM6;
inline constexpr std::string_view kC27 = "武昌";
inline constexpr std::string_view kC28 = "嘉兴";
inline constexpr std::string_view kC29 = kM10;
inline constexpr std::string_view kC30 = CoreKeys::kStoryEndText;
// Cities outside the story.
inline constexpr std::string_view kC31 = kM2;
inline constexpr std::string_view kC32 = "镇江";
inline constexpr std::string_view kC33 = kM11;
inline constexpr std::string_view kC34 = "通天塔";
inline constexpr std::string_view kC35 = kM4;

// Listed cities, in this order.
inline constexpr std::string_view kL1 = kC3;
inline constexpr std::string_view kL2 = kC18;
inline constexpr std::string_view kL3 = kC1;
inline constexpr std::string_view kL4 = "大同";
inline constexpr std::string_view kL5 = kC8;
inline constexpr std::string_view kL6 = kC4;
inline constexpr std::string_view kL7 = kC7;

inline constexpr std::array<std::string_view, 7> kListedCities = {kL1, kL2, kL3, kL4, kL5, kL6, kL7};
inline constexpr std::array<std::string_view, 7> kFixedPlaces = {kF1, kF2, kF3, kF4, kF5, kF6, kF7};

}  // namespace game::place
