/*
 * Records as compile-time data which units post and handle each hub message, and in which scene
 * mode the handling takes effect. A type's row sits at its enum number minus one, since Type::None
 * has no row: Action_StartBattle is 4 and stands at kRoutes[3]. The rows describe the wiring and
 * do not create it: MsgCenter::Post hands every type to its listeners without looking here, so
 * each receiver picks out its own types. The array is inline and constexpr and its texts are views
 * of literals, so several units can include it without duplicate definitions or start-up work.
 */
#pragma once

// The routing table of MsgCenter: for each message type, who posts it, who acts on it and in
// which mode. Nothing in the game reads it; the wiring test (tests/wiring/) holds the code to
// it: a row's senders and receivers are the units of src/ ("story/PlotEvent") that post the
// type and that handle it, and a row whose mode is not None must have both. A row of mode
// None says in its note why no receiver acts on the type.
//
// When a post or a handler is added, its unit joins the row; the test names the row when it
// is out of date.

#include <string_view>

#include "core/MsgCenter.h"

namespace game::routes {

// Tells where a type is acted on. A type has a single row, so Both covers handling in the two
// scenes together; the receivers of both modes then share one text, and the note can tell them
// apart, as the Action_StartBattle row does for its two controllers.
enum class Mode {
  // None does not mean that the unit columns are empty. Task_Get has a sender and no receiver,
  // Pack_Sell has receivers and no sender, and Dialog_Interception has both, with a receiver that
  // ignores it. Code that reads the table must therefore test the mode and not infer it from blank
  // columns. A first post of Pack_Sell would change its mode as well as its senders, because the
  // bag panels already answer it.
  None,    // no receiver acts on it (the note says why)
  Main,    // acted on in the main mode (the Game scene)
  Second,  // acted on in the second mode (the Game2 scene)
  Both,
};

// The rows fill this struct by position, and its last three members have the same type. Senders
// and receivers written in the wrong order would still compile, and so would a row after those
// members were reordered here, with its texts landing under the wrong names. Keep the member
// order, and add a new member at the end so that the existing rows keep their meaning.
struct Route {
  MsgCenter::Type type;
  // Follows the receivers, not the senders: Team_Refresh is posted by battle/BtlCtl and data/Team,
  // and is Second because the units that act on it belong to the second mode.
  Mode mode;
  // Unit names are paths below src/ without an extension, in alphabetical order within a row. The
  // space is the one separator, so a list split over two literals needs it at the end of the first
  // piece. In the City_GetTo row, online/ArenaChampionPanel would otherwise run into
  // online/RandomChallengePanel and the two would read as one unknown unit.
  std::string_view senders;    // units that post it, space-separated
  // Compare whole names, not prefixes: battle/BtlCtl, battle/BtlCtlSetup and battle/BtlCtlLoop are
  // different units, and a plain substring search for the first also finds the others. A unit may
  // stand on both sides of a row, as game/GameCtl2 does for DuanZao_Open, which it posts and
  // handles itself.
  std::string_view receivers;  // units that handle it, space-separated
  // Empty where the columns say enough. For a type that is acted on it is optional and adds what
  // they cannot show, such as the button behind the post or what each mode does with it.
  std::string_view note;
};

using T = MsgCenter::Type;

// One row per type, in the order of the enum, 1 to 85.
inline constexpr Route kRoutes[] = {
    {T::Action_PreBattle, Mode::Both, "story/PlotEvent story/TowerTrialScript",
     "battle/DeployPanel game/GameCtlMessages",
     "the hub stores the pending battle kind; main: the controller starts the team's battle; second: the deploy panel"},
    {T::Action_PreTempBattle, Mode::Second, "game/GameCtl2", "battle/BtlCtl battle/DeployPanel", ""},
    {T::Action_PreSingleBattle, Mode::Second, "game/GameCtl2", "battle/DeployPanel game/GameCtl2", ""},
    {T::Action_StartBattle, Mode::Both, "battle/DeployPanel missions/BtlInfoStart world/CityMapPanel",
     "battle/BtlCtlSetup game/GameCtl2",
     "main: the battle controller; second: its controller fights the deployed members"},
    {T::Action_PreTiGuan, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::Action_ShowResult, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::Action_EndBattle, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::Action_ForceStop, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::Action_GoCity, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::Battle_Exam, Mode::Main, "world/BtlNpcCallbacks", "battle/BtlCtlSetup missions/MpHandler", ""},
    {T::Battle_Solo, Mode::Main, "battle/BtlNpcTalk", "battle/BtlCtlSetup missions/MpHandler", ""},
    {T::Battle_Leave, Mode::Main, "battle/BtlMapPoint", "battle/BtlCtlSetup", ""},
    {T::Battle_GRBeAtk, Mode::Main, "game/GameCtlMessages", "battle/BtlCtlSetup", ""},
    {T::Skill_LvUp, Mode::Main, "skills/Skill", "battle/BtlCtlSetup", ""},
    {T::Unit_LvUp, Mode::Main, "data/UnitData", "battle/BtlCtlSetup", ""},
    {T::Wave_Baowei, Mode::Main, "missions/BaoweiWave",
     "game/GameCtlMessages game/TimePassPanel game/TimeProgressPanel2", ""},
    {T::Dead, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::JQDead, Mode::Main, "battle/BtlCtl", "story/PlaceTravelTask", ""},
    {T::Dialog_Interception, Mode::None, "core/DialogBox", "game/GameCtl2",
     "posted with the dialogue's yes/no; the second mode's controller ignores it and nothing else acts"},
    {T::Task_Get, Mode::None, "story/TaskManager", "",
     "posted for listeners this game does not have: no receiver acts on an accepted task"},
    {T::Story_End, Mode::Both, "plots/StoryScene", "game/GameCtl2 game/GameCtlMessages story/PlaceTravelTask", ""},
    {T::Pack_Open, Mode::Both, "battle/BtlUIHandle game/GameCtl2", "panels/BagPanel panels/BookPanel", ""},
    {T::Pack_Sell, Mode::None, "", "panels/BagPanel panels/BookPanel",
     "the bag panels answer it (sell mode), but no operation of the game posts it"},
    {T::DuanZao_Open, Mode::Second, "game/GameCtl2", "game/GameCtl2",
     "the 锻造 button; the controller shows the forge"},
    {T::Bang_Open, Mode::Second, "game/GameCtl2", "game/GameCtl2 online/RecordSummaryPanel", "the 战绩 button"},
    {T::Shop_Open, Mode::Both, "items/ShopStock items/ShopStockTable", "game/GameCtlMessages items/ShopLayout", ""},
    {T::HeiShi_Open, Mode::Second, "game/GameCtl2", "game/GameCtl2 panels/BlackMarketPanel", "the 黑市 button"},
    {T::CJG_Open, Mode::Both, "items/ShopStockTable", "game/GameCtl2 panels/ShopListPanel", ""},
    {T::XW_Open, Mode::Main, "battle/BtlNpcTalk missions/BtlChallengeTaskActions world/BtlNpcCallbacks",
     "panels/ShopListPanel", ""},
    {T::Shop_WQ_Open, Mode::Main, "battle/BtlMapPoint plots/cities/PlotScene77", "panels/ShopListPanel", ""},
    {T::Shop_JS_Open, Mode::Main, "battle/BtlMapPoint plots/cities/PlotScene77", "panels/ShopListPanel", ""},
    {T::Shop_ZZ_Open, Mode::Main, "battle/BtlMapPoint", "panels/ShopListPanel", ""},
    {T::Shop_CY_Open, Mode::Main, "battle/BtlMapPoint plots/cities/PlotScene77", "panels/ShopListPanel", ""},
    {T::Shop_Shi_Open, Mode::Main, "battle/BtlMapPoint", "panels/ShopListPanel", ""},
    {T::Shop_Zyj_Open, Mode::Main, "battle/BtlMapPoint", "panels/ShopListPanel", ""},
    {T::CJG_Enter, Mode::Main, "battle/BtlMapPoint", "panels/ShopListPanel", ""},
    {T::Skill_Open, Mode::Main, "panels/UnitInfoPanel panels/UnitStatsPanel", "game/GameCtlMessages panels/SkillLayout",
     ""},
    {T::SkillLearn_Open, Mode::Second, "panels/BookPanel", "battle/UnitPickGrid game/GameCtl2", ""},
    {T::Skill_Change, Mode::Main, "panels/UnitInfoPanel", "battle/BtlCtlSetup", ""},
    {T::Song_Open, Mode::Main, "battle/BtlNpcTalk missions/BtlChallengeTaskActions",
     "game/GameCtlMessages panels/SongLayout", ""},
    {T::JLSong_Open, Mode::Main, "panels/JlListPanel", "game/GameCtlMessages panels/SongLayout", ""},
    {T::Zs_Open, Mode::Main, "battle/BtlUIHandle", "game/GameCtlMessages panels/ZsLayout", ""},
    {T::Zs_Update, Mode::Main, "data/PlayerData", "game/GameCtlMessages panels/ZsLayout", ""},
    {T::JL_Open, Mode::Main, "panels/SongLayout panels/ZsLayout", "game/GameCtlMessages panels/JlListPanel", ""},
    {T::Reserved45, Mode::None, "", "", "reserved: never posted, every receiver ignores it"},
    {T::Reserved46, Mode::None, "", "", "reserved: never posted, every receiver ignores it"},
    {T::Reserved47, Mode::None, "", "", "reserved: never posted, every receiver ignores it"},
    {T::Reserved48, Mode::None, "", "", "reserved: never posted, every receiver ignores it"},
    {T::tongGuan, Mode::Second, "game/GameCtl2", "game/GameCtl2 panels/XmLayout", ""},
    {T::Task_List_Open, Mode::Main, "battle/BtlUIHandle", "game/GameCtlMessages panels/TaskLayout", ""},
    {T::SuiCong_Open, Mode::Main, "game/GameCtlTime", "game/GameCtlMessages panels/FollowerListPanel", ""},
    {T::MenPaiKeyOpen, Mode::Second, "game/GameCtl2", "game/GameCtl2 panels/UnitListPanel", "the 门派 button"},
    {T::Team_Open, Mode::Second, "game/GameCtl2", "battle/DeployPanel", ""},
    {T::Recovery_Open, Mode::Second, "game/GameCtl2", "battle/TeamPickPanel", "the 疗伤 button"},
    {T::UnitInfo2_Open, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::UnitInfo_Open, Mode::Both, "battle/BtlUIHandle game/GameCtl2",
     "game/GameCtlMessages panels/UnitInfoPanel panels/UnitStatsPanel", ""},
    {T::OtherUnitInfo_Open, Mode::Second, "battle/DeployPanel panels/UnitListPanel",
     "battle/UnitAttrPanel game/GameCtl2", ""},
    {T::UnitInfo_Open_Look, Mode::Second, "game/AwardSelectPanel", "panels/UnitStatsPanel", ""},
    {T::UnitInfo_Refresh, Mode::Both, "panels/SkillLayout panels/UnitInfoPanel",
     "game/GameCtlMessages panels/UnitInfoPanel panels/UnitStatsPanel", ""},
    {T::Team_Refresh, Mode::Second, "battle/BtlCtl data/Team", "battle/DeployPanel game/GameCtl2", ""},
    {T::City_Leave, Mode::Main, "story/WrappedTask", "world/CityMapPanel", "a harbour left without a travel task"},
    {T::City_Leave_NotCancel, Mode::Main, "story/TowerTrialScript", "world/CityMapPanel",
     "the tower left without a travel task"},
    {T::City_GetTo, Mode::Main,
     "battle/BtlCtlSetup game/GameCtlMessages game/TimePanelSupport game/TimeProgressPanel2 online/ArenaChampionPanel "
     "online/RandomChallengePanel online/RankRow story/PlotEventBattles world/CityItemMenu world/MapPlaceItem",
     "world/CityMapPanel", ""},
    {T::Map_Change, Mode::Main, "plots/steps/Steps00To12 world/CityItemMenu", "story/PlaceTravelTask", ""},
    {T::All_Task_Finish, Mode::Main, "story/Task", "world/CityMapPanel", "the last task done"},
    {T::Update_Citys, Mode::Main, "panels/TaskLayout", "world/CityMapPanel", ""},
    {T::Status_Gold, Mode::Second, "data/Team", "game/GameCtl2", ""},
    {T::Status_BaoShi, Mode::Second, "core/RunState", "game/GameCtl2", "the gem count on the top bar"},
    {T::Status_ZhouMu, Mode::Second, "core/RunState", "game/GameCtl2", "the run's load knows the count"},
    {T::Status_Food, Mode::Second, "data/Team", "game/GameCtl2", ""},
    {T::Status_Score, Mode::Second, "data/Team", "game/GameCtl2", ""},
    {T::Status_SED, Mode::Second, "data/Team", "game/GameCtl2", ""},
    {T::Status_XDZ, Mode::None, "", "game/GameCtlMessages",
     "the main controller hands it to the battle controller, which ignores it; nothing posts it"},
    {T::Status_NuQi, Mode::Main, "battle/BtlUnitBase", "battle/BtlCtlSetup", ""},
    {T::Status_All, Mode::Main, "data/ChestItem skills/Skill", "battle/BtlCtlSetup", ""},
    {T::Round_End, Mode::Both, "battle/BtlCtlLoop battle/BtlUnitBase", "battle/BtlCtlSetup game/GameCtl2", ""},
    {T::JuQing_TX, Mode::None, "", "game/GameCtl2 game/GameCtlMessages",
     "the main controller stops it (not passed on) and the second one ignores it; nothing posts it"},
    {T::Game_Next, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::Chapter_Pause, Mode::Both, "core/PanelBase", "core/DialogBox game/GameCtl2", ""},
    {T::Chapter_Continue, Mode::Both, "core/PanelBase story/PlaceTravelTask story/TowerTrialScript",
     "core/DialogBox game/GameCtl2", ""},
    {T::TiaoZhan_Finish, Mode::None, "", "", "nothing posts it and no receiver acts on it"},
    {T::TTT_Finish, Mode::Main, "battle/BtlCtl", "story/TowerTrialScript", ""},
    {T::MHJT_ZY, Mode::Main, "battle/BtlMapPoint", "battle/BtlCtlSetup",
     "the controller hands it to the scenario handler and the floor's rules give the effect"},
    {T::MHJT_Res, Mode::Main, "battle/BtlCtlLoop", "missions/CgHandlerGongDa", ""},
    {T::MHJT_XT, Mode::Main, "online/RandomChallengePanel", "game/GameCtlMessages online/RandomChallengePanel",
     "a floor's stat pattern, kept in the record"},
};

// The division gives the number of rows, which must be 85: kTypeCount is 86 and Type::None has no
// row. A new type numbered 86 needs kTypeCount raised to 87 by hand and a row added here; raising
// the count without the row stops the build wherever this header is included. Only the number of
// rows is compared, so their order, and that no type appears twice, stay with whoever edits the
// table.
static_assert(sizeof(kRoutes) / sizeof(kRoutes[0]) == MsgCenter::kTypeCount - 1, "one row per type");

}  // namespace game::routes
