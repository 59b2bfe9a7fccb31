/*
 * Builds the task an NPC gives for a template key. Build fills the common fields, packs the task
 * with the controllers and the giver into a local struct, and tries the head challenge, the sized
 * rows, the fixed rows and the coded templates in that order. The builders write texts, targets
 * and places into that shared task, or into a fresh one for the head challenge. Setting offer
 * makes Build show the dialogue sequence at the end; other templates queue their own lines, whose
 * callbacks act later. Some also change the world while building, such as sect power or the event
 * timer.
 */
#include "battle/NpcTaskTemplates.h"

#include <algorithm>
#include <vector>

#include "battle/BtlCtl.h"
#include "battle/BtlNpc.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "story/BtlStoryTask.h"
#include "story/PlotCostTable.h"
#include "world/BtlNpcCallbacks.h"
#include "world/CtyMgr.h"
#include "world/PersonTable.h"
#include "world/SectInfo.h"

namespace game {

// The NPC follows this key with the next chain task: one text on both sides.
static_assert(NpcTaskTemplates::kSectFeud == BtlNpc::kSectFeudKey);

namespace {

using Texts = std::vector<std::string>;

// ---- Texts of the templates ----
constexpr std::string_view kRankErrandAExtra = "体力+50";
constexpr std::string_view kRankErrandBExtra = "体力+80";
constexpr std::string_view kRankErrandADesc = "门中{0}近来行踪可疑，你去查探一番。";
constexpr std::string_view kRankErrandAGoal = "击败{0}";
constexpr std::string_view kRankErrandBDesc = "山下盗匪猖獗，替师门清剿一番。";
constexpr std::string_view kRankErrandBGoal = "清剿山下盗匪";
constexpr std::string_view kHeadDesc = "想坐{0}之位，先过我这一关。";
constexpr std::string_view kHeadGoal = "挑战{0}";
// {0} is twice the hero's rank plus 3, so rank 2 reads 7.
constexpr std::string_view kHeadGiverLine = "连胜{0}场，方有资格挑战。";
constexpr std::string_view kHeadHeroLine = "弟子愿意一试！";
constexpr std::string_view kStrikeADesc = "敌派屡犯我门，是时候还以颜色了。";
constexpr std::string_view kStrikeAGoal = "前往{0}击败{1}弟子";
// The giver's lines receive the rival alone, so {0} is the rival here, while in the goals it is
// the place.
constexpr std::string_view kStrikeAGiverLine = "{0}欺人太甚，你可敢去教训他们？";
constexpr std::string_view kStrikeAHeroLine = "弟子愿往！";
// Both strikes pass the place first and the rival second, so the rival stays {1} although this
// sentence begins with it.
constexpr std::string_view kStrikeBDesc = "{1}在{0}聚众，意图不轨。";
constexpr std::string_view kStrikeBGoal = "前往{0}挫败{1}";
constexpr std::string_view kStrikeBGiverLine = "{0}已成心腹之患。";
// {0} is the head title of the hero's sect, not the sect's name.
constexpr std::string_view kStrikeBHeroLine = "为了{0}，弟子万死不辞！";

// The items, rewards and texts of one sized template in its three sizes. A row is found by the
// position of its key in NpcTaskTemplates::kSized, so both arrays must keep the same order, and a
// key added there needs a row here.
struct SizedRow {
  std::string_view bigItem1, bigItem2;  // mode 2
  std::string_view item1;               // mode 1
  std::string_view item0;               // mode 0
  std::array<std::string_view, 3> bigRewards, midRewards, smallRewards;
  std::string_view bigText, midText, smallText;
};
// "key|count" entries; a sized task's texts are its description and goal at once.
constexpr std::array<SizedRow, 4> kSizedRows = {{
    {"女儿红|5",
     "竹叶青|3",
     "女儿红|3",
     "女儿红|1",
     {"银两+3000", "声望+300", "体力+100"},
     {"银两+1200", "声望+120", "体力+40"},
     {"银两+400", "声望+40", "体力+20"},
     "帮我寻来五坛女儿红、三坛竹叶青。",
     "帮我寻来三坛女儿红。",
     "帮我寻来一坛女儿红。"},
    {"玄铁|3",
     "汉白玉璧|1",
     "玄铁|1",
     "铁矿石|5",
     {"银两+3500", "声望+350", "木材+500"},
     {"银两+1500", "声望+150", "木材+200"},
     {"银两+500", "声望+50", "木材+80"},
     "铸剑需三块玄铁、一方汉白玉璧。",
     "铸剑需一块玄铁。",
     "铸剑需五块铁矿石。"},
    {"舍利子|2",
     "青铜鼎|1",
     "古钱币|3",
     "瓷碗|3",
     {"银两+3200", "声望+320", "药材+500"},
     {"银两+1300", "声望+130", "药材+200"},
     {"银两+450", "声望+45", "药材+80"},
     "替我收罗两颗舍利子、一尊青铜鼎。",
     "替我收罗三枚古钱币。",
     "替我收罗三只瓷碗。"},
    {"灵芝|3",
     "何首乌|3",
     "当归|5",
     "甘草|5",
     {"银两+3000", "声望+300", "粮食+500"},
     {"银两+1200", "声望+120", "粮食+200"},
     {"银两+400", "声望+40", "粮食+80"},
     "门中缺药，需三株灵芝、三株何首乌。",
     "门中缺药，需五株当归。",
     "门中缺药，需五株甘草。"},
}};

// How a fixed template sets its place.
enum class PlaceBy { None, Fixed, HeroSect, Camp };

// A template held as plain data. Entries left empty in rewards and defeats are dropped by ToTexts,
// so a row may give fewer than four, as kCampDuty does with three rewards. An empty item sets no
// key target.
struct FixedRow {
  std::string_view key;
  std::array<std::string_view, 4> rewards;
  std::array<std::string_view, 4> defeats;  // "id|count"
  std::string_view item;                    // "key|count"
  // The place column is read only when this is Fixed; the other choices work the place out from
  // the player's sect, or leave it unset.
  PlaceBy placeBy;
  std::string_view place;
  std::string_view desc;  // {0}: the place
  std::string_view goal;  // {0}: the place
};

// The templates whose texts and tables stand still; the others are built in code.
constexpr FixedRow kFixedRows[] = {
    {NpcTaskTemplates::kLevelGoal,
     {"银两+2000", "粮食+800", "木材+500", "体力+60"},
     {},
     {},
     PlaceBy::Fixed,
     NpcTaskTemplates::kLevelGoalPlace,
     "襄阳告急，先把功夫练扎实了再去。",
     "修炼至26级后前往{0}"},
    {NpcTaskTemplates::kHuntA,
     {"银两+1500", "粮食+600", "声望+80", "体力+40"},
     {"zbing01|3", "zbing02|3", "zbing03|2", "zbing04|1"},
     {},
     PlaceBy::None,
     {},
     "山贼占山为王，打家劫舍。",
     "剿灭山贼"},
    {NpcTaskTemplates::kFetchA,
     {"银两+800", "药材+300", "声望+40", "体力+30"},
     {},
     "当归|5",
     PlaceBy::None,
     {},
     "师兄伤重，急需当归。",
     "寻来五株当归"},
    {NpcTaskTemplates::kSectDuty,
     {"银两+600", "粮食+300", "声望+30", "体力+20"},
     {},
     {},
     PlaceBy::HeroSect,
     {},
     "这几日轮到你值守山门。",
     "回{0}值守"},
    {NpcTaskTemplates::kHuntB,
     {"银两+1800", "木材+600", "声望+90", "体力+40"},
     {"sw01|3", "sw02|2", "sw03|1"},
     {},
     PlaceBy::Fixed,
     NpcTaskTemplates::kHuntBPlace,
     "{0}一带猛兽伤人。",
     "前往{0}猎杀猛兽"},
    {NpcTaskTemplates::kHuntC,
     {"银两+2500", "药材+600", "声望+120", "体力+50"},
     {"zbing05|5"},
     {},
     PlaceBy::Fixed,
     NpcTaskTemplates::kHuntCPlace,
     "{0}有刀客滋事。",
     "前往{0}击败刀客"},
    {NpcTaskTemplates::kCampDuty,
     {"银两+1000", "粮食+500", "声望+60"},
     {},
     {},
     PlaceBy::Camp,
     {},
     "{0}驻地人手不足，你去帮衬几日。",
     "前往{0}驻地"},
    {NpcTaskTemplates::kLongTripA,
     {"银两+3000", "粮食+1000", "声望+150", "体力+60"},
     {},
     {},
     PlaceBy::Fixed,
     NpcTaskTemplates::kLongTripAPlace,
     "{0}群雄比武，你去为师门争光。",
     "在{0}击败18人"},
    {NpcTaskTemplates::kLongTripB,
     {"银两+6000", "粮食+2000", "声望+300", "体力+100"},
     {},
     {},
     PlaceBy::Fixed,
     NpcTaskTemplates::kLongTripBPlace,
     "{0}论剑，高手云集。",
     "在{0}击败55人"},
    {NpcTaskTemplates::kHuntD,
     {"银两+2200", "木材+700", "声望+100", "体力+50"},
     {"sw04|2"},
     {},
     PlaceBy::Camp,
     {},
     "{0}附近有猛兽出没。",
     "前往{0}猎杀猛兽"},
    {NpcTaskTemplates::kFetchB,
     {"银两+900", "药材+400", "声望+40", "体力+30"},
     {},
     "金银花|5",
     PlaceBy::None,
     {},
     "药房缺了金银花。",
     "寻来五株金银花"},
};

constexpr std::array<std::string_view, 3> kHomeErrandRewards = {"银两+500", "粮食+300", "声望+30"};
constexpr std::string_view kHomeErrandDesc = "去门中各处巡视一番。";
constexpr std::string_view kHomeErrandGoal = "巡视门派";
constexpr std::array<std::string_view, 4> kSectGiftRewards = {"银两+1000", "粮食+500", "声望+60", "体力+30"};
// Joined to the player's sect text to form the key of the item to bring back, so it must match how
// such items are named.
constexpr std::string_view kSectGiftItemSuffix = "信物";
constexpr std::string_view kSectGiftDesc = "「{0}」，这是门中旧话。把信物带回来。";
constexpr std::string_view kSectGiftGoal = "取回「{0}」信物";
constexpr std::string_view kEnvoyReward = "粮食+55";
// {0} is the receiving sect and {1} its rank 1 title.
constexpr std::string_view kEnvoyDesc = "替我给{0}的{1}送封信。";
constexpr std::string_view kEnvoyGoal = "将信送到{0}{1}手中";
constexpr std::string_view kCampEnvoyReward = "银两+800";
// Stands in the task's group list where the plain envoy puts a sect name.
constexpr std::string_view kCampEnvoyTarget = "驻地";
constexpr std::string_view kCampEnvoyDesc = "往{0}驻地传个话。";
constexpr std::string_view kCampEnvoyGoal = "前往{0}驻地传话";
constexpr std::array<std::string_view, 2> kTrainingRewards = {"体力+80", "声望+40"};
constexpr std::string_view kTrainingDesc = "功夫不可一日荒废。";
// {0} is the marker label from BtlCtl, so the text follows any change of that label.
constexpr std::string_view kTrainingGoal = "在{0}修炼";
constexpr std::array<std::string_view, 2> kGiftErrandRewards = {"银两+1500", "声望+100"};
constexpr std::string_view kGiftErrandDesc = "掌门有赏。";
// Chosen over the next text when the hero already has kGiftMove.
constexpr std::string_view kGiftErrandGoalWith = "以疾风剑法向掌门复命";
constexpr std::string_view kGiftErrandGoalWithout = "向掌门复命";
constexpr std::string_view kGiftErrandHeroLine = "弟子拜见{0}。";
constexpr std::string_view kGiftErrandGiverLine = "这些你拿去用吧。";
constexpr std::array<std::string_view, 2> kHeadErrandRewards = {"银两+800", "声望+80"};
constexpr std::string_view kHeadErrandDesc = "掌门有事相召。";
constexpr std::string_view kHeadErrandGoal = "回山拜见{0}";
// Used at story step 0; later steps take the shorter text below.
constexpr std::string_view kNextCityFirstGoal = "初出江湖，先往{0}";
constexpr std::string_view kNextCityGoal = "前往{0}";
constexpr std::string_view kReportHomeGoal = "回{0}复命";
// The sect feud's lines.
constexpr std::string_view kFeudLine1 = "江湖风云突变。";
constexpr std::string_view kFeudLine2 = "各派对我派虎视眈眈。";
constexpr std::string_view kFeudHeroLine = "那便一决高下！";
constexpr std::string_view kFeudGiftLine = "这个你拿着，路上用得着。";
// Handed to ShowDialogue in the speaker's place, where the other lines pass a giver image or the
// hero's key.
constexpr std::string_view kFeudPicture = "feud_banner";
constexpr std::string_view kFeudPictureLine = "群雄并起，烽烟四起。";
constexpr std::string_view kFeudLastLine = "去吧，莫堕我派威名。";
constexpr std::string_view kFeudOtherLine1 = "听说江湖上又起纷争。";
// {0} is the sect picked for the feud, or an empty text when none could be picked.
constexpr std::string_view kFeudOtherLine2 = "{0}与我派素有旧怨。";
constexpr std::string_view kFeudOtherHeroLine = "弟子明白。";
constexpr std::string_view kFeudOtherLastLine = "小心行事。";

// Writes one reward entry as prefix, separator and amount. The amount is a long long so that the
// rank formulas can be passed without narrowing.
std::string Reward(std::string_view prefix, long long amount) {
  return std::string(prefix) + Task::kRewardSeparator + std::to_string(amount);
}

// Prefers the battle's own controller and falls back to the global one. The result can still be
// null, so users of it check first.
GameCtl* CtlOf(BtlCtl* btlCtl) {
  if (btlCtl != nullptr && btlCtl->gameCtl) return btlCtl->gameCtl.Get();
  return GameCtl::instance.Get();
}

// The global controller is asked only when no battle controller is given. One that is given but
// has no story task yields null, and the builders then skip their dialogue.
BtlStoryTask* StoryOf(BtlCtl* btlCtl) {
  if (btlCtl == nullptr) {
    GameCtl* ctl = GameCtl::instance.Get();
    btlCtl = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  }
  return btlCtl != nullptr ? btlCtl->btlStoryTask.get() : nullptr;
}

// Gives an empty text when there is no controller or no player unit.
std::string HeroSect(GameCtl* ctl) {
  auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  return hero ? hero->menPai : std::string();
}

// Without a hero this is 0, so the reward formulas give the same amounts as for rank 0.
int HeroRank(GameCtl* ctl) {
  auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  return hero ? hero->GetStoredInt47() : 0;
}

std::string HeadTitle(const std::string& sect) { return SectMgr::GetSectRank(sect, 7); }

// The person's display name: its row's name, else the key without its prefix.
std::string PersonName(const std::string& id) {
  if (const PersonRow* row = PersonTable::Find(id)) return std::string(row->name);
  return GameGlobals::StripNamePrefix(id);
}

// Makes its own generator from the seed, as SeededRival does, so the number of draws one of them
// takes cannot shift the other's pick.
std::string SeededPlace(int seed) {
  engine::Random random = TaskManager::MakeTaskRandom(seed);
  return CtyMgr::PickListedPlaceNameSeeded(random);
}

std::string SeededRival(const std::string& heroSect, int seed) {
  engine::Random random = TaskManager::MakeTaskRandom(seed);
  return SectMgr::GetInstanceSect().PickRandomOtherSect(heroSect, random);
}

// Copies the entries in order and skips empty ones, which is how the unused slots of a row's
// fixed-size arrays disappear.
template <size_t N>
Texts ToTexts(const std::array<std::string_view, N>& texts) {
  Texts out;
  for (std::string_view t : texts)
    if (!t.empty()) out.emplace_back(t);
  return out;
}

// A sect the manager does not know is passed over without any change, which also covers an empty
// hero sect if none is registered under that name.
void AddSectPower(const std::string& sect, int amount) {
  if (auto info = SectMgr::GetInstanceSect().GetSect(sect)) info->AddSectPower(amount);
}

// Bundles what a dialogue callback needs. The callbacks capture the returned pointer by value, so
// the bundle is kept alive for as long as the queued line holds its callback.
std::shared_ptr<NpcTaskOfferLines> OfferLines(BtlCtl* btlCtl, const std::shared_ptr<Task>& task) {
  auto lines = std::make_shared<NpcTaskOfferLines>();
  lines->btlCtl = btlCtl;
  lines->task = task;
  return lines;
}

// The pointer leads into the static table, so it stays valid and must not be freed; null means the
// key has no fixed row.
const FixedRow* FindFixedRow(const std::string& key) {
  for (const FixedRow& row : kFixedRows)
    if (row.key == key) return &row;
  return nullptr;
}

// The position returned doubles as the index into kSizedRows; -1 means the key is not a sized one.
int SizedIndex(const std::string& key) {
  for (size_t i = 0; i < NpcTaskTemplates::kSized.size(); ++i)
    if (NpcTaskTemplates::kSized[i] == key) return static_cast<int>(i);
  return -1;
}

// What a template needs as it runs.
struct Build {
  BtlCtl* btlCtl;
  // May be null; the helpers above accept that and fall back to empty or 0.
  GameCtl* ctl;
  // May be null, in which case the task is still filled but nothing is shown.
  BtlStoryTask* story;
  std::shared_ptr<Task> task;
  // Null when no unit gives the task.
  UnitData* giver;
  // Holds back the lines that offer or reward from within a builder, and the direct acceptance of
  // kNextStoryCity.
  bool noOffer;
  // Set by a builder that wants Build to show the standard dialogue sequence once the task is
  // complete.
  bool offer = false;
  // When true, Build leaves the isDefinition flag as CreateTask set it.
  bool keepAutoGoal = false;
};

// Fills the task from its row. The place has to be settled before the texts, since both are
// formatted with t.kind: for kHuntB the {0} in the goal becomes kHuntBPlace. With PlaceBy::None
// the kind is left alone, and the rows of that sort have no {0}.
void BuildFixed(Build& b, const FixedRow& row) {
  Task& t = *b.task;
  t.rewardTexts = ToTexts(row.rewards);
  Texts defeats = ToTexts(row.defeats);
  // Targets are set only when the row names some, so a task without them keeps its initial state.
  if (!defeats.empty()) t.SetUnitTargets(defeats);
  if (!row.item.empty()) t.SetKeyTargets({std::string(row.item)});
  if (row.placeBy == PlaceBy::Fixed) t.kind = std::string(row.place);
  if (row.placeBy == PlaceBy::HeroSect) t.kind = HeroSect(b.ctl);
  if (row.placeBy == PlaceBy::Camp) t.kind = SectMgr::GetInstanceSect().GetPlayerSectCamp();
  t.desc = Utils::FormatPlaces(row.desc, {t.kind});
  t.objectiveText = Utils::FormatPlaces(row.goal, {t.kind});
  b.offer = true;
}

// Picks one of three sizes: 2 is the large one with two items, 1 the middle one, 0 the small one.
// Any other mode adds no items, rewards or texts. The index must come from SizedIndex and not be
// -1, as it is used unchecked.
void BuildSized(Build& b, int index, int mode) {
  Task& t = *b.task;
  // The giver's label keeps the same errand from two givers apart. Build has already taken
  // savedKey from the bare key, so the suffix does not reach it.
  t.id += std::string(NpcTaskTemplates::kSizedSeparator) + (b.giver != nullptr ? b.giver->unitLabel : std::string());
  const SizedRow& row = kSizedRows[static_cast<size_t>(index)];
  b.offer = true;
  if (mode == 2) {
    t.SetKeyTargets({std::string(row.bigItem1), std::string(row.bigItem2)});
    // Only the large size asks for a level; the other two leave the requirement untouched.
    t.requiredLevel = NpcTaskTemplates::kSizedBigLevel;
    t.rewardTexts = ToTexts(row.bigRewards);
    t.desc = t.objectiveText = std::string(row.bigText);
  } else if (mode == 1) {
    t.SetKeyTargets({std::string(row.item1)});
    t.rewardTexts = ToTexts(row.midRewards);
    t.desc = t.objectiveText = std::string(row.midText);
  } else if (mode == 0) {
    t.SetKeyTargets({std::string(row.item0)});
    t.rewardTexts = ToTexts(row.smallRewards);
    t.desc = t.objectiveText = std::string(row.smallText);
  }
}

// Both strikes: a seeded place and rival, the giver's line and the hero's answer, whose
// click queues the offer.
void BuildStrike(Build& b, bool second) {
  Task& t = *b.task;
  const std::string heroSect = HeroSect(b.ctl);
  const int level = HeroRank(b.ctl);
  t.rewardTexts = second ? NpcTaskTemplates::RivalStrikeBRewards(level) : NpcTaskTemplates::RivalStrikeARewards(level);
  // The place and the rival use separate seeds, and each strike has its own pair, so the two
  // strikes do not share a draw.
  t.kind = SeededPlace(second ? NpcTaskTemplates::kStrikeBPlaceSeed : NpcTaskTemplates::kStrikeAPlaceSeed);
  t.targetSect =
      SeededRival(heroSect, second ? NpcTaskTemplates::kStrikeBRivalSeed : NpcTaskTemplates::kStrikeARivalSeed);
  t.desc = second ? Utils::FormatPlaces(kStrikeBDesc, {t.kind, t.targetSect}) : std::string(kStrikeADesc);
  t.objectiveText = Utils::FormatPlaces(second ? kStrikeBGoal : kStrikeAGoal, {t.kind, t.targetSect});
  // The task is complete by now; only dialogue follows. The offer flag stays false, so Build adds
  // no sequence of its own and the hero's answer has to bring the offer.
  if (b.noOffer || b.story == nullptr) return;
  b.story->ShowDialogue(t.giverImage,
                        Utils::FormatPlaces(second ? kStrikeBGiverLine : kStrikeAGiverLine, {t.targetSect}));
  auto lines = OfferLines(b.btlCtl, b.task);
  // Copied out because the callback may run after Build has returned, when its local struct b is
  // gone; capturing b by reference would leave a dangling reference.
  GameCtl* ctl = b.ctl;
  const std::string heroLine =
      second ? Utils::FormatPlaces(kStrikeBHeroLine, {HeadTitle(heroSect)}) : std::string(kStrikeAHeroLine);
  b.story->ShowDialogue(std::string(DialogKeys::kSideHero), heroLine, [lines, ctl] { lines->Tell(ctl); });
}

// The head challenge gives back a fresh task with the key and its own fields only.
std::shared_ptr<Task> BuildHeadChallenge(Build& b) {
  const std::string heroSect = HeroSect(b.ctl);
  const int level = HeroRank(b.ctl);
  auto fresh = Task::CreateTask();
  fresh->id = b.task->id;
  // Its saved forms too: an accepted challenge must come back from the save.
  fresh->savedKey = b.task->savedKey;
  fresh->mode = b.task->mode;
  fresh->variant = b.task->variant;
  // Build clears this flag on its own task and not on the fresh one, so it must be cleared here.
  fresh->isDefinition = false;
  // Rank 2 gives 3000 and 1500; rank 0 gives 1000 and 500.
  fresh->rewardTexts = {Reward(NpcTaskTemplates::kR1, 1000LL * level + 1000),
                        Reward(NpcTaskTemplates::kR3, 500LL * level + 500)};
  const std::string title = HeadTitle(heroSect);
  fresh->desc = Utils::FormatPlaces(kHeadDesc, {title});
  fresh->objectiveText = Utils::FormatPlaces(kHeadGoal, {title});
  if (!b.noOffer && b.story != nullptr) {
    // The speaker is taken from the original task, because the fresh one is not given an image.
    b.story->ShowDialogue(b.task->giverImage, Utils::FormatPlaces(kHeadGiverLine, {std::to_string(2 * level + 3)}));
    auto lines = OfferLines(b.btlCtl, fresh);
    GameCtl* ctl = b.ctl;
    // The hero's line accepts the fresh task directly, while the strikes call Tell at this point.
    b.story->ShowDialogue(std::string(DialogKeys::kSideHero), std::string(kHeadHeroLine),
                          [lines, ctl] { lines->Accept(ctl); });
  }
  return fresh;
}

// Shows the feud's lines and shifts sect power. The shift happens as the task is built, even
// without a story to show it, so building this key again applies it again. The hero's sect gains
// in both branches; who loses depends on whether the hero belongs to the feud sect.
void BuildSectFeud(Build& b) {
  b.keepAutoGoal = true;
  const std::string heroSect = HeroSect(b.ctl);
  const std::string feudSect(NpcTaskTemplates::kFeudSect);
  SectMgr& sects = SectMgr::GetInstanceSect();
  // Holds the giver's image, which ShowDialogue takes as the speaker, and not a spoken line.
  const std::string giverLine = b.task->giverImage;
  const std::string hero(DialogKeys::kSideHero);
  BtlStoryTask* story = b.story;
  if (heroSect == feudSect) {
    // Picked before the dialogue but used only for the losses below; the lines of this branch name
    // no sect.
    const Texts picked = sects.PickOtherSects(feudSect, NpcTaskTemplates::kFeudMostSects);
    if (story != nullptr) {
      story->ShowDialogue(giverLine, std::string(kFeudLine1));
      story->ShowDialogue(giverLine, std::string(kFeudLine2));
      story->ShowDialogue(hero, std::string(kFeudHeroLine));
      auto lines = OfferLines(b.btlCtl, b.task);
      GameCtl* ctl = b.ctl;
      // The gift hangs on this line's callback, so it is given through the dialogue and not when
      // the task is built.
      story->ShowDialogue(giverLine, std::string(kFeudGiftLine), [lines, ctl] { lines->Gift(ctl); });
      story->ShowDialogue(std::string(kFeudPicture), std::string(kFeudPictureLine));
      story->ShowDialogue(giverLine, std::string(kFeudLastLine));
    }
    AddSectPower(heroSect, NpcTaskTemplates::kFeudGain);
    for (const std::string& sect : picked) AddSectPower(sect, -NpcTaskTemplates::kFeudLossHeavy);
    return;
  }
  const Texts picked = sects.PickOtherSects(heroSect + feudSect, 1);
  // No pick leaves an empty name: the line below is then formatted with nothing in its place, and
  // the loss for that sect is skipped.
  const std::string other = picked.empty() ? std::string() : picked.front();
  if (story != nullptr) {
    story->ShowDialogue(giverLine, std::string(kFeudOtherLine1));
    story->ShowDialogue(giverLine, Utils::FormatPlaces(kFeudOtherLine2, {other}));
    story->ShowDialogue(hero, std::string(kFeudOtherHeroLine));
    story->ShowDialogue(giverLine, std::string(kFeudOtherLastLine));
  }
  AddSectPower(heroSect, NpcTaskTemplates::kFeudGain);
  if (!other.empty()) AddSectPower(other, -NpcTaskTemplates::kFeudLoss);
  // The feud sect takes the heavy loss here, while the one sect picked takes the lighter one.
  AddSectPower(feudSect, -NpcTaskTemplates::kFeudLossHeavy);
}

// The templates written out in code; false for a key that has none of these.
bool BuildSpecial(Build& b, const std::string& key) {
  Task& t = *b.task;
  const std::string heroSect = HeroSect(b.ctl);
  const int level = HeroRank(b.ctl);
  CtyMgr& cities = CtyMgr::GetInstanceCty();
  if (key == NpcTaskTemplates::kRankErrandA) {
    t.rewardTexts = NpcTaskTemplates::RankErrandARewards(level);
    // The list is indexed by the hero's rank and holds positions counted from 1.
    const std::vector<int> targets = SectMgr::GetTargetList(heroSect);
    // Past the sect's list there is nobody left to look into.
    if (level >= 0 && level < static_cast<int>(targets.size())) {
      const int position = targets[static_cast<size_t>(level)];
      // A position of 3 reads element 2 of the member index; 0, or one above kMemberCount, would
      // read outside it and is skipped.
      if (position >= 1 && position <= SectMgr::kMemberCount)
        t.targetText = std::string(SectMgr::MemberIndex()[static_cast<size_t>(position - 1)]);
    }
    const std::string name = PersonName(t.targetText);
    t.desc = Utils::FormatPlaces(kRankErrandADesc, {name});
    t.objectiveText = Utils::FormatPlaces(kRankErrandAGoal, {name});
    cities.ResetEventTimerIfIdle(false);
    b.offer = true;
  } else if (key == NpcTaskTemplates::kRankErrandB) {
    t.rewardTexts = NpcTaskTemplates::RankErrandBRewards(level);
    t.desc = std::string(kRankErrandBDesc);
    t.objectiveText = std::string(kRankErrandBGoal);
    cities.ResetEventTimerIfIdle(false);
    b.offer = true;
  } else if (key == NpcTaskTemplates::kRivalStrikeA || key == NpcTaskTemplates::kRivalStrikeB) {
    BuildStrike(b, key == NpcTaskTemplates::kRivalStrikeB);
  } else if (key == NpcTaskTemplates::kSectGift) {
    t.rewardTexts = ToTexts(kSectGiftRewards);
    const std::string text = SectMgr::GetInstanceSect().GetPlayerSectText();
    // The count follows the bar, so this asks for one item.
    t.SetKeyTargets({text + std::string(kSectGiftItemSuffix) + "|1"});
    t.desc = Utils::FormatPlaces(kSectGiftDesc, {text});
    t.objectiveText = Utils::FormatPlaces(kSectGiftGoal, {text});
    b.offer = true;
  } else if (key == NpcTaskTemplates::kEnvoy) {
    // A list task, unlike the rows it would otherwise count as: a task of the definition
    // rows is never added to the list when accepted, so the letter could not be carried.
    b.offer = true;
    t.rewardTexts = {std::string(kEnvoyReward)};
    // The letter goes to a sect other than the giver's; without a giver, other than the hero's.
    const std::string from = b.giver != nullptr ? b.giver->menPai : heroSect;
    // Drawn from the shared generator and not from a task seed, so building the letter twice can
    // name two different sects.
    const std::string to = SectMgr::GetInstanceSect().PickRandomOtherSect(from, Utils::SharedRandom());
    // The receiver is stored both as the group to reach and, below, as the place to go.
    t.groupList = {to};
    t.kind = to;
    const std::string title = SectMgr::GetSectRank(to, 1);
    t.desc = Utils::FormatPlaces(kEnvoyDesc, {to, title});
    t.objectiveText = Utils::FormatPlaces(kEnvoyGoal, {to, title});
  } else if (key == NpcTaskTemplates::kHomeErrand) {
    t.rewardTexts = ToTexts(kHomeErrandRewards);
    t.desc = std::string(kHomeErrandDesc);
    t.objectiveText = std::string(kHomeErrandGoal);
    cities.ResetEventTimerIfIdle(true);
    b.offer = true;
  } else if (key == NpcTaskTemplates::kCampEnvoy) {
    t.rewardTexts = {std::string(kCampEnvoyReward)};
    t.groupList = {std::string(kCampEnvoyTarget)};
    t.kind = SectMgr::GetInstanceSect().GetPlayerSectCamp();
    t.desc = Utils::FormatPlaces(kCampEnvoyDesc, {t.kind});
    t.objectiveText = Utils::FormatPlaces(kCampEnvoyGoal, {t.kind});
    b.offer = true;
  } else if (key == NpcTaskTemplates::kTrainingDuty) {
    t.rewardTexts = ToTexts(kTrainingRewards);
    t.kind = heroSect;
    t.desc = std::string(kTrainingDesc);
    t.objectiveText = Utils::FormatPlaces(kTrainingGoal, {std::string(BtlCtl::kTsMarkerLabel)});
    b.offer = true;
  } else if (key == NpcTaskTemplates::kGiftErrand) {
    t.rewardTexts = ToTexts(kGiftErrandRewards);
    auto hero = b.ctl != nullptr ? b.ctl->GetPlayerUnit() : nullptr;
    // Only the wording of the goal depends on this; the rewards are the same with or without the
    // move.
    const bool holds = hero && hero->HasSkill(NpcTaskTemplates::kGiftMove);
    t.desc = std::string(kGiftErrandDesc);
    t.objectiveText = std::string(holds ? kGiftErrandGoalWith : kGiftErrandGoalWithout);
    if (!b.noOffer && b.story != nullptr) {
      b.story->ShowDialogue(std::string(DialogKeys::kSideHero),
                            Utils::FormatPlaces(kGiftErrandHeroLine, {HeadTitle(heroSect)}));
      auto lines = OfferLines(b.btlCtl, b.task);
      GameCtl* ctl = b.ctl;
      // The reward is tied to the giver's line. Build queues the standard sequence after this, so
      // these two lines are asked for first.
      b.story->ShowDialogue(t.giverImage, std::string(kGiftErrandGiverLine), [lines, ctl] { lines->Reward(ctl); });
    }
    b.offer = true;
  } else if (key == NpcTaskTemplates::kHeadErrand) {
    t.rewardTexts = ToTexts(kHeadErrandRewards);
    t.kind = heroSect;
    t.desc = std::string(kHeadErrandDesc);
    t.objectiveText = Utils::FormatPlaces(kHeadErrandGoal, {HeadTitle(heroSect)});
    b.offer = true;
  } else if (key == NpcTaskTemplates::kNextStoryCity) {
    // Missing player data counts as step 0 and so gets the first-journey text.
    const int step = b.ctl != nullptr && b.ctl->playerData ? b.ctl->playerData->storyStep : 0;
    // A step with no entry in the table leaves the place empty instead of failing.
    t.kind = PlotCostTable::GetListText(step).value_or(std::string());
    t.objectiveText = Utils::FormatPlaces(step == 0 ? kNextCityFirstGoal : kNextCityGoal, {t.kind});
    t.desc = t.objectiveText;
    t.isDefinition = false;  // a list task before it is accepted
    // Accepted on the spot with no dialogue, so the place, the texts and the flag have to be set
    // before this call.
    if (!b.noOffer) TaskManager::GetTaskManager().AcceptTask(b.task);
  } else if (key == NpcTaskTemplates::kReportHome) {
    t.kind = heroSect;
    t.objectiveText = Utils::FormatPlaces(kReportHomeGoal, {heroSect});
    t.desc = t.objectiveText;
    t.homeFlag = true;
  } else if (key == NpcTaskTemplates::kChapterOnly) {
    // The flag is left as created, and neither texts nor rewards are added; the template's whole
    // work is to switch the story to the chapter view.
    b.keepAutoGoal = true;
    if (b.story != nullptr) b.story->ShowInChapterView();
  } else if (key == NpcTaskTemplates::kSectFeud) {
    BuildSectFeud(b);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Grows with the square of rank plus one: at rank 2 the square is 9, giving 280 and 1230. The
// widening comes before the product so that it is computed as a long long.
std::vector<std::string> NpcTaskTemplates::RankErrandARewards(int level) {
  const long long s = (static_cast<long long>(level) + 1) * (level + 1);
  return {Reward(kR1, s * 20 + 100), Reward(kR2, s * 120 + 150), std::string(kRankErrandAExtra)};
}

// The same square as the first errand with higher amounts: rank 2 gives 310 and 1550.
std::vector<std::string> NpcTaskTemplates::RankErrandBRewards(int level) {
  const long long s = (static_cast<long long>(level) + 1) * (level + 1);
  return {Reward(kR1, s * 20 + 130), Reward(kR2, s * 150 + 200), std::string(kRankErrandBExtra)};
}

// Rank 2 makes n 5000, so three rewards are 5000 and the last is 1250.
std::vector<std::string> NpcTaskTemplates::RivalStrikeARewards(int level) {
  const long long n = 2000LL * level + 1000;
  return {Reward(kR2, n), Reward(kR4, n), Reward(kR1, n), Reward(kR3, n / 4)};
}

// Steeper than the first strike: rank 2 makes n 7000, and the last reward is 1750.
std::vector<std::string> NpcTaskTemplates::RivalStrikeBRewards(int level) {
  const long long n = 3000LL * level + 1000;
  return {Reward(kR2, n), Reward(kR5, n), Reward(kR1, n), Reward(kR3, n / 4)};
}

// Answers without building anything, which matters because some templates act on the world as they
// are built. The lookups mirror the order of Build.
bool NpcTaskTemplates::HasTemplate(const std::string& key) {
  static constexpr std::array<std::string_view, 15> kSpecialKeys = {
      kRankErrandA,  kRankErrandB, kRivalStrikeA, kRivalStrikeB,  kSectGift,   kEnvoy,       kHomeErrand, kCampEnvoy,
      kTrainingDuty, kGiftErrand,  kHeadErrand,   kNextStoryCity, kReportHome, kChapterOnly, kSectFeud};
  if (key.empty()) return false;
  if (key == kHeadChallenge || SizedIndex(key) >= 0 || FindFixedRow(key) != nullptr) return true;
  return std::find(kSpecialKeys.begin(), kSpecialKeys.end(), key) != kSpecialKeys.end();
}

// Returns null for an empty key, and a task with only the common fields for a key without a
// template. For the other keys the returned task is filled and, where the template asks for it,
// already shown.
std::shared_ptr<Task> NpcTaskTemplates::Build(BtlCtl* btlCtl, const std::string& key, UnitData* giverUnit,
                                              const std::string* image, int mode, int noOffer) {
  if (key.empty()) return nullptr;
  auto task = Task::CreateTask();
  task->id = key;
  // The names cross over here: the task's mode stores noOffer, and its variant stores the size
  // given as mode.
  task->mode = noOffer;
  task->variant = mode;
  if (image != nullptr) task->SetGiverImage(*image);
  task->savedKey = TaskManager::GetTaskManager().ToTaskListKey(key);

  ::game::Build b{btlCtl, CtlOf(btlCtl), StoryOf(btlCtl), task, giverUnit, noOffer == 1};
  // Stays the same object as task except for the head challenge, which returns its own.
  std::shared_ptr<Task> result = task;
  if (key == kHeadChallenge) {
    result = BuildHeadChallenge(b);
  } else if (const int sized = SizedIndex(key); sized >= 0) {
    BuildSized(b, sized, mode);
  } else if (const FixedRow* row = FindFixedRow(key)) {
    BuildFixed(b, *row);
  } else if (!BuildSpecial(b, key)) {
    // Leaves before the flag below is cleared, so isDefinition stays as CreateTask set it.
    return task;  // no template: the common fields only
  }
  // Done before the sequence is shown, so that the task is already a list task when the dialogue
  // receives it.
  if (!b.keepAutoGoal) task->isDefinition = false;
  // noOffer is not tested here; it travels with the task as its mode.
  if (b.offer && b.story != nullptr) b.story->ShowDialogueSequence(task);
  return result;
}

}  // namespace game
