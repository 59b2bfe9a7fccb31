/*
 * Collects the keys by which the market scene recognises cities, actions, goods and grades. City
 * keys, stock ids and grade texts are aliases of the world and item tables, so they follow a
 * change made there, while the action keys are literals defined here. All of it is fixed at
 * compile time, so an alias that cannot be evaluated then, such as an array index past the end,
 * fails the build.
 */
#pragma once

// The fixed texts of the market cities' scene (PlotScene77), by label: the cities it
// knows by name, its action keys, the ids of its three stock lists and the four quality
// texts the merchant prices by. The keys that begin with kChallengePrefix open the arena.

#include <string_view>

#include "data/ChestItem.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "world/PlaceLabels.h"

namespace game::market_labels {

// ---- City keys (a city's map label) ----
inline constexpr std::string_view Y10 = place::kC3;
// The Y numbers do not run along with the place numbers: Y10 is kC3, Y11 is kC14 and Y12 goes back
// to kC11. A city is matched by its label text, so go through these names and do not calculate one
// number from the other.
inline constexpr std::string_view Y11 = place::kC14;
inline constexpr std::string_view Y12 = place::kC11;
inline constexpr std::string_view Y13 = place::kC8;
inline constexpr std::string_view Y14 = place::kC27;
inline constexpr std::string_view Y15 = place::kC32;
inline constexpr std::string_view Y16 = place::kC9;
inline constexpr std::string_view Y17 = place::kC19;

// ---- Action keys ----
inline constexpr std::string_view kChallengePrefix = "擂台";
// The numbers share one series with city_labels, which has A01 to A08, A18, A19 and A33. That is
// why A33 is absent between A32 and A34 here, and why using both namespaces together gives no
// clash among the A labels.
inline constexpr std::string_view A20 = "城中漫步";
// Seven keys begin with kChallengePrefix: this one, A38 and A41 to A45. The prefix is what counts,
// so a new key that starts with 擂台 joins the arena group whatever its number, and rewording one of
// these so that it starts differently takes it out.
inline constexpr std::string_view A21 = "擂台比武";
inline constexpr std::string_view A22 = "乡绅求助";
inline constexpr std::string_view A23 = "商贩收货";
inline constexpr std::string_view A24 = "医馆问诊";
inline constexpr std::string_view A25 = "酒食铺子";
inline constexpr std::string_view A26 = "路拾钱袋";
inline constexpr std::string_view A27 = "收购战利品";
inline constexpr std::string_view A28 = "赌坊试手";
inline constexpr std::string_view A29 = "意外之财";
inline constexpr std::string_view A30 = "兵器铺";
inline constexpr std::string_view A31 = "酒药行";
inline constexpr std::string_view A32 = "街头风波";
inline constexpr std::string_view A34 = "看杂耍";
inline constexpr std::string_view A35 = "听说书";
inline constexpr std::string_view A36 = "逛庙会";
inline constexpr std::string_view A37 = "游湖";
inline constexpr std::string_view A38 = "擂台切磋";
inline constexpr std::string_view A39 = "品茶";
inline constexpr std::string_view A40 = "赏灯";
inline constexpr std::string_view A41 = "擂台挑战";
inline constexpr std::string_view A42 = "擂台打擂";
inline constexpr std::string_view A43 = "擂台争霸";
inline constexpr std::string_view A44 = "擂台夺魁";
inline constexpr std::string_view A45 = "擂台论英雄";

// ---- Stock list 2 (goods) ----
inline constexpr std::string_view B01 = ItemIds::Cons(9);
// The argument is the item's number in its own table and follows neither the label nor the order
// here: B03 is 11, B04 is 2 and B05 is 15. The 26 numbers are all different, so no item is listed
// twice. Keep that in mind when adding one.
inline constexpr std::string_view B02 = ItemIds::Cons(10);
inline constexpr std::string_view B03 = ItemIds::Cons(11);
inline constexpr std::string_view B04 = ItemIds::Cons(2);
inline constexpr std::string_view B05 = ItemIds::Cons(15);
inline constexpr std::string_view B06 = ItemIds::Cons(16);
inline constexpr std::string_view B07 = ItemIds::Cons(19);
inline constexpr std::string_view B08 = ItemIds::Cons(12);
inline constexpr std::string_view B09 = ItemIds::Cons(17);
inline constexpr std::string_view B10 = ItemIds::Cons(18);
inline constexpr std::string_view B11 = ItemIds::Cons(21);
inline constexpr std::string_view B12 = ItemIds::Cons(23);
inline constexpr std::string_view B13 = ItemIds::Cons(25);
inline constexpr std::string_view B14 = ItemIds::Cons(26);
inline constexpr std::string_view B15 = ItemIds::Cons(27);
inline constexpr std::string_view B16 = ItemIds::Cons(28);
inline constexpr std::string_view B17 = ItemIds::Cons(29);
inline constexpr std::string_view B18 = ItemIds::Cons(33);
inline constexpr std::string_view B19 = ItemIds::Cons(34);
inline constexpr std::string_view B20 = ItemIds::Cons(36);
inline constexpr std::string_view B21 = ItemIds::Cons(37);
inline constexpr std::string_view B22 = ItemIds::Cons(30);
inline constexpr std::string_view B23 = ItemIds::Cons(31);
inline constexpr std::string_view B24 = ItemIds::Cons(48);
inline constexpr std::string_view B25 = ItemIds::Cons(60);
inline constexpr std::string_view B26 = ItemIds::Cons(32);

// ---- Stock list 1 (equipment) ----
inline constexpr std::string_view W01 = ItemIds::Equip(13);
// These come from Equip and not Cons, and the two are numbered separately: W07 is Equip(9) while
// B01 is Cons(9). The section headings carry the list numbers, and the sections stand in the order
// 2, 1, 4, so a list's number is not its position in this header.
inline constexpr std::string_view W02 = ItemIds::Equip(21);
inline constexpr std::string_view W03 = ItemIds::Equip(29);
inline constexpr std::string_view W04 = ItemIds::Equip(5);
inline constexpr std::string_view W05 = ItemIds::Equip(37);
inline constexpr std::string_view W06 = ItemIds::Equip(57);
inline constexpr std::string_view W07 = ItemIds::Equip(9);
inline constexpr std::string_view W08 = ItemIds::Equip(17);
inline constexpr std::string_view W09 = ItemIds::Equip(25);
inline constexpr std::string_view W10 = ItemIds::Equip(1);
inline constexpr std::string_view W11 = ItemIds::Equip(49);
inline constexpr std::string_view W12 = ItemIds::Equip(41);
inline constexpr std::string_view W13 = ItemIds::Equip(10);
inline constexpr std::string_view W14 = ItemIds::Equip(18);
inline constexpr std::string_view W15 = ItemIds::Equip(26);
inline constexpr std::string_view W16 = ItemIds::Equip(2);
inline constexpr std::string_view W17 = ItemIds::Equip(50);
inline constexpr std::string_view W18 = ItemIds::Equip(61);
inline constexpr std::string_view W19 = ItemIds::Equip(14);
inline constexpr std::string_view W20 = ItemIds::Equip(51);

// ---- Stock list 4 (pills; the bag keeps them in its fifth list) ----
inline constexpr std::string_view D01 = ChestItem::kAtkPillIds[0];
// Each array holds one kind of pill, and the index picks an entry within that kind. D01 to D05
// take entry 0 of five different kinds.
inline constexpr std::string_view D02 = ChestItem::kDefPillIds[0];
inline constexpr std::string_view D03 = ChestItem::kSpdPillIds[0];
inline constexpr std::string_view D04 = ChestItem::kHpPillIds[0];
inline constexpr std::string_view D05 = ChestItem::kNlPillIds[0];
// D06 and D07 are entry 1 of kinds already listed: D06 goes with D04, and D07 with D01. The other
// three kinds appear here with entry 0 only.
inline constexpr std::string_view D06 = ChestItem::kHpPillIds[1];
inline constexpr std::string_view D07 = ChestItem::kAtkPillIds[1];
// A single id and not an array, so it takes no index.
inline constexpr std::string_view D08 = ChestItem::kAllPillId;

// ---- Quality texts, lowest first (Q1 is every item's default) ----
inline constexpr std::string_view Q1 = ItemData::kGradeTexts[0];
// The label is one ahead of the index: Q2 is kGradeTexts[1] and Q4 is kGradeTexts[3]. Because
// these are the table's own texts, an item's grade can be compared with them directly, but the
// strings themselves do not sort by quality; the order lies in the index.
inline constexpr std::string_view Q2 = ItemData::kGradeTexts[1];
inline constexpr std::string_view Q3 = ItemData::kGradeTexts[2];
inline constexpr std::string_view Q4 = ItemData::kGradeTexts[3];

}  // namespace game::market_labels
