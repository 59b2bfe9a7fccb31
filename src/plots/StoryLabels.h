#pragma once

// The fixed texts the story scenes share, by label: the speakers (each also names its
// portrait; S01 is the narration, S02 the hero), the texts more than one line uses, and the
// person ids of the battles. A rank-and-file id (the tpl_…_dizi form) is the one a battle
// repeats to fill its enemy side.

#include <string_view>

#include "core/DialogKeys.h"

namespace game::story_labels {

// ---- Speakers ----
inline constexpr std::string_view S01 = DialogKeys::kNarrator;
inline constexpr std::string_view S02 = DialogKeys::kSideHero;
inline constexpr std::string_view S03 = "林素衣";
inline constexpr std::string_view S04 = "沈青岚";
inline constexpr std::string_view S05 = "赵老七";
inline constexpr std::string_view S07 = "阿莲";
inline constexpr std::string_view S10 = "陈守拙";
inline constexpr std::string_view S11 = "刘捕头";
inline constexpr std::string_view S12 = "苏墨";
inline constexpr std::string_view S15 = "钱掌柜";
inline constexpr std::string_view S17 = "镖师";
inline constexpr std::string_view S18 = "孙药婆";
inline constexpr std::string_view S21 = "周县尉";
inline constexpr std::string_view S28 = "船老大";
inline constexpr std::string_view S30 = "韩烈";
inline constexpr std::string_view S34 = "说书先生";
inline constexpr std::string_view S35 = "当铺朝奉";
inline constexpr std::string_view S39 = "守山弟子";
inline constexpr std::string_view S42 = "黑风寨主";
inline constexpr std::string_view S46 = "水寨头目";
inline constexpr std::string_view S55 = "狼王";
inline constexpr std::string_view S59 = "孙伯";
inline constexpr std::string_view S60 = "山贼头目";
inline constexpr std::string_view S61 = "蒙面剑客";
inline constexpr std::string_view S62 = "当铺打手";
inline constexpr std::string_view S63 = "探路镖师";
inline constexpr std::string_view S88 = "独眼狼";
inline constexpr std::string_view S89 = "牢头";

// ---- Shared line texts ----
inline constexpr std::string_view T01 = "（本章完）";
inline constexpr std::string_view T02 = "（序章一节终了）";
inline constexpr std::string_view T04 = "……";
inline constexpr std::string_view T05 = "此言当真？";
inline constexpr std::string_view T06 = "好，就这么办。";
inline constexpr std::string_view T09 = "这是何物？";
inline constexpr std::string_view T10 = "数日之后。";
inline constexpr std::string_view T13 = "师父保重！";
inline constexpr std::string_view T14 = "要钱没有，要命一条！";
inline constexpr std::string_view T15 = "来得正好！";

// ---- Person ids ----
inline constexpr std::string_view P01 = "tzs01";
inline constexpr std::string_view P02 = "tzs02";
inline constexpr std::string_view P03 = "sq01";
inline constexpr std::string_view P04 = "tpl_黑风寨_dizi";
inline constexpr std::string_view P05 = "sq02";
inline constexpr std::string_view P06 = "tpl_青狼帮_dizi";
inline constexpr std::string_view P07 = "tpl_水寨_dizi";
inline constexpr std::string_view P08 = "tpl_湖匪_dizi";
inline constexpr std::string_view P09 = "tpl_马贼_dizi";
inline constexpr std::string_view P10 = "sw01";
inline constexpr std::string_view P11 = "zbing01";
inline constexpr std::string_view P12 = "zbing02";
inline constexpr std::string_view P13 = "sw02";
inline constexpr std::string_view P14 = "tpl_打手_dizi";
inline constexpr std::string_view P50 = "tpl_山贼_dizi";
inline constexpr std::string_view P51 = "sw03";
inline constexpr std::string_view P55 = "sw04";
inline constexpr std::string_view P56 = "sw05";

}  // namespace game::story_labels
