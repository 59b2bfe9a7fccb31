/*
 * Gives the story tables one compile-time constant for each shared speaker, line text and battle
 * id, so that a wording is changed in one place. A StoryStep keeps its speaker and text as views,
 * and the constants point at storage that lasts for the whole run, so a table can hold them
 * without owning anything. When such a step is queued, StoryScene::QueueStep copies the views into
 * strings. The battle ids instead go to the handler's battle calls as lists of strings.
 */
#pragma once

// The fixed texts the story scenes share, by label: the speakers (each also names its
// portrait; S01 is the narration, S02 the hero), the texts more than one line uses, and the
// person ids of the battles. A rank-and-file id (the tpl_…_dizi form) is the one a battle
// repeats to fill its enemy side.

#include <string_view>

#include "core/DialogKeys.h"
#include "story/PlotCostTable.h"

namespace game::story_labels {

// ---- Speakers ----
inline constexpr std::string_view S01 = DialogKeys::kNarrator;
// S01 and S02 are aliases of the dialogue's own keys, so a comparison with DialogKeys and one with
// these labels give the same answer even after a key's text changes. A literal copied in here
// would break that link without a compile error.
inline constexpr std::string_view S02 = DialogKeys::kSideHero;
// From here on the literal itself is the key for both the speaker and the portrait, so editing one
// affects both. QueueStep passes a speaker on as written and looks up only the line's text in
// PersonTable, so a person id used as a speaker is not turned into a name there.
inline constexpr std::string_view S03 = "林素衣";
inline constexpr std::string_view S04 = "沈青岚";
inline constexpr std::string_view S05 = "赵老七";
inline constexpr std::string_view S06 = "萧寒山";
inline constexpr std::string_view S07 = "阿莲";
inline constexpr std::string_view S08 = "柳如烟";
inline constexpr std::string_view S09 = "方丈";
inline constexpr std::string_view S10 = "陈守拙";
inline constexpr std::string_view S11 = "刘捕头";
inline constexpr std::string_view S12 = "苏墨";
inline constexpr std::string_view S13 = "老渔夫";
inline constexpr std::string_view S14 = "韩夫人";
inline constexpr std::string_view S15 = "钱掌柜";
inline constexpr std::string_view S16 = "店小二";
inline constexpr std::string_view S17 = "镖师";
inline constexpr std::string_view S18 = "孙药婆";
inline constexpr std::string_view S19 = "驿丞";
inline constexpr std::string_view S20 = "老樵夫";
inline constexpr std::string_view S21 = "周县尉";
inline constexpr std::string_view S22 = "黑衣人";
inline constexpr std::string_view S23 = "铁匠";
// Some speakers differ by a single character: S22 黑衣人 and S49 黑袍人, or S39 守山弟子 and S71 巡山弟子. They
// are separate keys, so choose by label and compare the whole text.
inline constexpr std::string_view S24 = "守城兵";
inline constexpr std::string_view S25 = "船娘";
inline constexpr std::string_view S26 = "秦无衣";
inline constexpr std::string_view S27 = "孟知府";
inline constexpr std::string_view S28 = "船老大";
inline constexpr std::string_view S29 = "老乞丐";
inline constexpr std::string_view S30 = "韩烈";
inline constexpr std::string_view S31 = "白衣书生";
inline constexpr std::string_view S32 = "卖花女";
inline constexpr std::string_view S33 = "马夫";
inline constexpr std::string_view S34 = "说书先生";
inline constexpr std::string_view S35 = "当铺朝奉";
inline constexpr std::string_view S36 = "游方道士";
inline constexpr std::string_view S37 = "血刀客";
inline constexpr std::string_view S38 = "崔判官";
inline constexpr std::string_view S39 = "守山弟子";
inline constexpr std::string_view S40 = "师爷";
inline constexpr std::string_view S41 = "红袖";
inline constexpr std::string_view S42 = "黑风寨主";
inline constexpr std::string_view S43 = "神秘老者";
inline constexpr std::string_view S44 = "刀疤脸";
inline constexpr std::string_view S45 = "慕容雪";
inline constexpr std::string_view S46 = "水寨头目";
inline constexpr std::string_view S47 = "霍千山";
inline constexpr std::string_view S48 = "金算盘";
inline constexpr std::string_view S49 = "黑袍人";
inline constexpr std::string_view S50 = "村长";
// The same two characters also stand inside the battle id P47 and, behind the offer prefix, in the
// action key A18 of city_labels. The three are separate keys: this one only speaks, and changing
// it does not change the other two.
inline constexpr std::string_view S51 = "路霸";
inline constexpr std::string_view S52 = "老药师";
inline constexpr std::string_view S53 = "顾长风";
inline constexpr std::string_view S54 = "猎户";
inline constexpr std::string_view S55 = "狼王";
inline constexpr std::string_view S56 = "哑仆";
inline constexpr std::string_view S57 = "庄主";
inline constexpr std::string_view S58 = "杜三娘";
inline constexpr std::string_view S59 = "孙伯";
inline constexpr std::string_view S60 = "山贼头目";
inline constexpr std::string_view S61 = "蒙面剑客";
inline constexpr std::string_view S62 = "当铺打手";
// This text ends in all of S17 (镖师), just as S70 ends in S57 (庄主) and S15 ends in S72 (掌柜). Test
// for a speaker with whole-string equality; a substring or suffix search would take one for the
// other.
inline constexpr std::string_view S63 = "探路镖师";
inline constexpr std::string_view S64 = "江湖郎中";
inline constexpr std::string_view S65 = "账房先生";
inline constexpr std::string_view S66 = "教头";
inline constexpr std::string_view S67 = "魔教护法";
inline constexpr std::string_view S68 = "魔教长老";
inline constexpr std::string_view S69 = "老仆";
inline constexpr std::string_view S70 = "少庄主";
inline constexpr std::string_view S71 = "巡山弟子";
inline constexpr std::string_view S72 = "掌柜";
inline constexpr std::string_view S73 = "擂台主";
inline constexpr std::string_view S74 = "莫老怪";
inline constexpr std::string_view S75 = "云游僧";
inline constexpr std::string_view S76 = "女飞贼";
inline constexpr std::string_view S77 = "屠夫";
inline constexpr std::string_view S78 = "书童";
inline constexpr std::string_view S79 = "老兵";
inline constexpr std::string_view S80 = "铁面人";
inline constexpr std::string_view S81 = "毒娘子";
inline constexpr std::string_view S82 = "魔教教主";
inline constexpr std::string_view S83 = "左使";
inline constexpr std::string_view S84 = "右使";
inline constexpr std::string_view S85 = "圣女";
inline constexpr std::string_view S86 = "老门房";
inline constexpr std::string_view S87 = "盟主";
inline constexpr std::string_view S88 = "独眼狼";
inline constexpr std::string_view S89 = "牢头";
inline constexpr std::string_view S90 = "青衣客";
inline constexpr std::string_view S91 = "税吏";
inline constexpr std::string_view S92 = "行商";
inline constexpr std::string_view S93 = "乞儿";

// ---- Shared line texts ----
inline constexpr std::string_view T01 = "（本章完）";
// The words alone close nothing. A step ends through a tap effect that calls CloseStep, so a line
// showing T01 or T02 as the last of its scene still needs its onTap.
inline constexpr std::string_view T02 = "（序章一节终了）";
inline constexpr std::string_view T03 = "（你们拔腿就跑，总算甩开了追兵。）";
// Two ellipsis characters, not six full stops. As with the other non-ASCII labels, size() counts
// bytes and not characters, so cutting a text by a character count can split one.
inline constexpr std::string_view T04 = "……";
inline constexpr std::string_view T05 = "此言当真？";
inline constexpr std::string_view T06 = "好，就这么办。";
inline constexpr std::string_view T07 = "杀！";
// The tip for too little silver, as the cost table shows it.
inline constexpr std::string_view T08 = PlotCostTable::kYlShortTip;
// Shared texts pass through the PersonTable lookup in QueueStep like any other line. A text equal
// to a person's id would be replaced by that person's name, so no wording here may match an id.
inline constexpr std::string_view T09 = "这是何物？";
inline constexpr std::string_view T10 = "数日之后。";
inline constexpr std::string_view T11 = "且慢！";
inline constexpr std::string_view T12 = "一路风尘，终于到了。";
inline constexpr std::string_view T13 = "师父保重！";
inline constexpr std::string_view T14 = "要钱没有，要命一条！";
inline constexpr std::string_view T15 = "来得正好！";
inline constexpr std::string_view T16 = "告辞。";
inline constexpr std::string_view T17 = "站住！";
inline constexpr std::string_view T18 = "好险……";
inline constexpr std::string_view T19 = "不可能！";
inline constexpr std::string_view T20 = "给我上！";
inline constexpr std::string_view T21 = "天下武功，唯快不破。";
inline constexpr std::string_view T22 = "山雨欲来风满楼。";
inline constexpr std::string_view T23 = "来者何人？";
inline constexpr std::string_view T24 = "这点银子，拿去吧。";
inline constexpr std::string_view T25 = "多谢好汉，请过。";
inline constexpr std::string_view T26 = "后会有期。";
inline constexpr std::string_view T27 = "客官，来看看货吧。";

// ---- Person ids ----
// Each one enters a battle of some scene, so each names a row that fights (no name-only row).
inline constexpr std::string_view P01 = "tzs01";
// The label's number is not the id's number. P02 happens to be tzs02, but P13 is sw02, P15 is sw06
// and sw05 comes only at P56. Take the id from the constant and never build it from the label.
inline constexpr std::string_view P02 = "tzs02";
inline constexpr std::string_view P03 = "sq01";
// The battle calls take std::string, and a string_view does not convert to one implicitly, so each
// label is wrapped as std::string(P04). A list of P03 once and P04 three times has four entries
// but names only two rows.
inline constexpr std::string_view P04 = "tpl_黑风寨_dizi";
inline constexpr std::string_view P05 = "sq02";
inline constexpr std::string_view P06 = "tpl_青狼帮_dizi";
inline constexpr std::string_view P07 = "tpl_水寨_dizi";
inline constexpr std::string_view P08 = "tpl_湖匪_dizi";
inline constexpr std::string_view P09 = "tpl_马贼_dizi";
inline constexpr std::string_view P10 = "sw01";
// The zbing ids come in two runs: 01 and 02 here, then 03 to 05 at P33 to P35.
inline constexpr std::string_view P11 = "zbing01";
inline constexpr std::string_view P12 = "zbing02";
inline constexpr std::string_view P13 = "sw02";
inline constexpr std::string_view P14 = "tpl_打手_dizi";
inline constexpr std::string_view P15 = "sw06";
inline constexpr std::string_view P16 = "sw07";
inline constexpr std::string_view P17 = "sw08";
inline constexpr std::string_view P18 = "sw09";
inline constexpr std::string_view P19 = "sw10";
inline constexpr std::string_view P20 = "sw11";
inline constexpr std::string_view P21 = "tpl_官兵_dizi";
inline constexpr std::string_view P22 = "sw12";
inline constexpr std::string_view P23 = "sw13";
inline constexpr std::string_view P24 = "sw14";
inline constexpr std::string_view P25 = "tpl_金兵_dizi";
inline constexpr std::string_view P26 = "sw15";
inline constexpr std::string_view P27 = "sw16";
inline constexpr std::string_view P28 = "sw17";
inline constexpr std::string_view P29 = "tpl_教徒_dizi";
inline constexpr std::string_view P30 = "sw18";
inline constexpr std::string_view P31 = "sw19";
inline constexpr std::string_view P32 = "sw20";
inline constexpr std::string_view P33 = "zbing03";
inline constexpr std::string_view P34 = "zbing04";
inline constexpr std::string_view P35 = "zbing05";
inline constexpr std::string_view P36 = "wms01";
inline constexpr std::string_view P37 = "wms02";
inline constexpr std::string_view P38 = "wms03";
inline constexpr std::string_view P39 = "wms04";
inline constexpr std::string_view P40 = "gc01";
inline constexpr std::string_view P41 = "gc02";
inline constexpr std::string_view P42 = "tpl_魔教_dizi";
// Several id families start here with a later member. The earlier ones follow further down: mj01
// is P67, ty01 is P68, gb01 and gb02 are P59 and P70, and ts01 is P65.
inline constexpr std::string_view P43 = "mj03";
inline constexpr std::string_view P44 = "ty03";
inline constexpr std::string_view P45 = "gb03";
inline constexpr std::string_view P46 = "ts02";
// This id and the next are also the enemies of the two city tolls, A18 and A19 in city_labels, so
// a change here reaches beyond the story scenes.
inline constexpr std::string_view P47 = "tpl_路霸_dizi";
inline constexpr std::string_view P48 = "tpl_税丁_dizi";
// The numbering goes from P48 straight to P50, so P01 to P70 are 69 ids. Nothing may assume an
// unbroken run.
inline constexpr std::string_view P50 = "tpl_山贼_dizi";
inline constexpr std::string_view P51 = "tpl_流寇_dizi";
inline constexpr std::string_view P52 = "tpl_水匪_dizi";
inline constexpr std::string_view P53 = "tpl_刀客_dizi";
inline constexpr std::string_view P54 = "tpl_刺客_dizi";
inline constexpr std::string_view P55 = "tpl_海盗_dizi";
inline constexpr std::string_view P56 = "sw05";
inline constexpr std::string_view P57 = "xx02";
inline constexpr std::string_view P58 = "em03";
inline constexpr std::string_view P59 = "gb01";
inline constexpr std::string_view P60 = "xx01";
inline constexpr std::string_view P61 = "xy01";
inline constexpr std::string_view P62 = "kl01";
inline constexpr std::string_view P63 = "yj01";
// Used as a line's text, a label like this one is shown as the person's name, because QueueStep
// finds the row and swaps the name in. Without a matching row the raw id would be shown.
inline constexpr std::string_view P64 = "em01";
inline constexpr std::string_view P65 = "ts01";
inline constexpr std::string_view P66 = "hs01";
inline constexpr std::string_view P67 = "mj01";
inline constexpr std::string_view P68 = "ty01";
inline constexpr std::string_view P69 = "bd01";
inline constexpr std::string_view P70 = "gb02";

}  // namespace game::story_labels
