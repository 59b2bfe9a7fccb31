// GameCtl: creation, the set-up of a run, and the seeding of the run's generators.

#include "core/GameCtl.h"

#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlUIHandle.h"
#include "core/DialogBox.h"
#include "core/GameGlobals.h"
#include "core/RedPointCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "game/SettingsPanel.h"
#include "items/CultivationTable.h"
#include "missions/WaveManager.h"
#include "online/AndroidBridge.h"
#include "online/NativeCallBridge.h"
#include "online/ServerSession.h"
#include "protocol/GameProtocol.h"
#include "story/BtlStoryTask.h"
#include "story/PlotEvent.h"
#include "story/PlotTrigger.h"
#include "story/StoryManager.h"
#include "story/TaskDefs.h"
#include "story/TaskManager.h"
#include "world/CityMapPanel.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"
#include "world/PlaceLabels.h"
#include "world/SectMgr.h"

namespace game {

namespace {
// Built-in values of us and tk; secrets, see kUsSetting.
constexpr std::string_view kDefaultUs = "sect_local_player";
// Why a record failed the validity test.
constexpr std::string_view kNoAccountTip = "存档无法使用：缺少账号信息，无法进入游戏";
constexpr std::string_view kOtherOwnerTip = "存档无法使用：存档属于其他账号，无法进入游戏";
constexpr std::string_view kOldVersionTip = "存档无法使用：存档版本过旧，无法进入游戏";
constexpr int kFrameRate = 60;
constexpr float kMusicVolume = 0.5f;
}  // namespace

const std::string_view GameCtl::kStartItemId = ItemIds::Equip(9);
const std::string_view GameCtl::kGiftItemA = ItemIds::Chest(22);
const std::string_view GameCtl::kGiftItemB = ItemIds::Chest(23);
const std::string_view GameCtl::kWavePayItem = ItemIds::Cons(19);

// Stored settings win over the built-in values. InitGame later compares us with the owner named in
// the player record.
GameCtl::GameCtl() {
  const engine::Prefs& prefs = engine::Prefs::Get();
  us = prefs.GetString(std::string(kUsSetting), std::string(kDefaultUs));
  tk = prefs.GetString(std::string(kTkSetting), std::string(protocol::kDefaultArenaToken));
}

// Everything that points at the controller holds it by Ref and reads null without help.
GameCtl::~GameCtl() = default;

void GameCtl::OnAttached() { instance = this; }

// A battle counts as running while its object is active in the hierarchy; null means none. Being
// static, it also serves GameCtl2 with that scene's battle.
bool GameCtl::BattleRunning(const BtlCtl* battle) {
  return battle != nullptr && battle->GetObject() != nullptr && battle->GetObject()->ActiveInHierarchy();
}

void GameCtl::Awake() {
  instance = this;
  const int speed = SettingsPanel::GetSpeedIndex();
  // An index outside 0 to 2 leaves the time scale as it is and never reaches the table.
  if (speed >= 0 && speed <= 2) engine::Time::SetScale(SettingsPanel::kSpeedScales[speed]);

  AndroidBridge& bridge = AndroidBridge::GetInstance();
  bridge.SetGameCtl(this);
  AndroidBridge::InstallAsGameSound();
  bridge.soundOn = SettingsPanel::IsSoundOn();
  engine::Time::SetTargetFrameRate(kFrameRate);
  if (mBgAs) {
    if (!SettingsPanel::IsMusicOn()) mBgAs->Stop();
    mBgAs->SetVolume(kMusicVolume);
  }
}

void GameCtl::DispatchMessage(MsgCenter::Type type, const std::any& payload) { OnCtlMessage(type, payload); }

// Derives both seeds from the record alone, so unchanged values give the same random sequences
// again. With rollBase 1000, a number of 99 gives n2 = 1, a = 2 and globaSeed 1004; a rollExtra of
// 103 gives m = 3 and gmfSeed 1036.
void GameCtl::SeedValues(PlayerData& data, uint64_t& globaSeed, uint64_t& gmfSeed) {
  if (data.rollBase == 0) {
    // Kept on the record, so entries added later do not shift the seeds. With no entries the
    // product is 0 and is worked out again next time.
    data.rollBase = static_cast<int>(static_cast<uint32_t>(Utils::CharCount(data.ownerUserId)) *
                                     static_cast<uint32_t>(data.entryRecords.size()));
  }
  // 32-bit arithmetic that wraps, as the stored seeds were made.
  const uint32_t base = static_cast<uint32_t>(data.rollBase);
  const int64_t n2 = (static_cast<int64_t>(data.GetNumberText77()) + 2) % 100;
  const uint32_t a = static_cast<uint32_t>(2 * n2);
  const uint32_t m = static_cast<uint32_t>(data.rollExtra % 100);
  globaSeed = static_cast<uint32_t>(base + a * a);
  gmfSeed = static_cast<uint32_t>(base + 4u * m * m);
}

// Reseeds globaRandom only; gmfRandom goes on from where it stands.
void GameCtl::RollDailyEvent() {
  if (!playerData) return;
  uint64_t globaSeed = 0, gmfSeed = 0;
  SeedValues(*playerData, globaSeed, gmfSeed);
  globaRandom.Seed(globaSeed);
}

// Sets a run up in a fixed order: listener, record checks, managers, rebuild from the save, hero,
// seeds, then the views that show the result. A missing or invalid record ends it early with
// running false, before any manager has been given this controller.
void GameCtl::InitGame() {
  needUpdateZhanli = true;
  // The old listener goes before the new one is stored, so a second set-up does not answer each
  // message twice.
  CtlBase::RemoveListener();
  msgListener =
      MessageDelegate([this](MsgCenter::Type type, const std::any& payload) { DispatchMessage(type, payload); });
  MsgCenter::GetInstance().AddListener(msgListener);
  running = true;

  SaveFile& save = SaveFile::GetInstanceSave();
  playerData = save.player;
  // Comes before the null test, so the tip shows even when no record was loaded. The flag is
  // cleared only once the tip has been shown.
  if (save.unreadableSave && tipLayout) {
    tipLayout->ShowTip(std::string(SaveFile::kUnreadableTip), true);
    save.unreadableSave = false;
  }
  if (!playerData) {
    running = false;
    return;
  }
  if (playerData->gameCtl == nullptr) playerData->gameCtl = this;
  if (!playerData->CheckValid()) {
    // Tell the player why nothing happens instead of stopping silently.
    running = false;
    if (tipLayout) {
      // The first reason that fits is told: no account, then another owner; whatever else failed
      // counts as an old version.
      const std::string_view why = us.empty()                      ? kNoAccountTip
                                   : playerData->ownerUserId != us ? kOtherOwnerTip
                                                                   : kOldVersionTip;
      tipLayout->ShowTip(std::string(why), true);
    }
    return;
  }

  PersonFactory::GetPersonFactory().SetGameCtl(this);
  WaveManager::GetWaveManager().SetGameCtl(this);
  SectMgr::GetInstanceSect().SetGameCtlSect(this);
  CtyMgr::GetInstanceCty().SetGameCtl(this);
  TaskManager::GetTaskManager().SetGameCtl(this);
  playerData->RebuildFromSave();
  NativeCallBridge::GetInstanceBridge().BindActivity(this);
  WaveManager::GetWaveManager().ResumeSavedWave();
  lastTickTime = AndroidBridge::GetInstance().GetNativeLong();
  if (btlCtl) BtlUIHandle::Construct(btlCtl.Get());
  if (bigMap) bigMap->CollectCityNodes();

  // Tested after the rebuild, so a hero that came with the save keeps its bag. Only a record still
  // without one gets a new hero carrying a single start item.
  if (!playerData->hero) {
    auto hero = PersonFactory::GetPersonFactory().MakePerson(PersonFactory::kHeroId, "", 0, -1);
    playerData->hero = hero;
    hero->SetTierValue(0);
    hero->bag = std::make_shared<Bag>();
    // A plain pointer back to the record: the record owns the hero and the hero owns the bag, so
    // an owning pointer here would close a cycle that is never freed.
    hero->bag->owner = playerData.get();
    hero->bag->AddItemById(std::string(kStartItemId), 1);
  }
  if (btlCtl) btlCtl->btlStoryTask = BtlStoryTask::Create(this);

  uint64_t globaSeed = 0, gmfSeed = 0;
  // Both generators start again from the record at each set-up, and not before the rebuild has
  // filled it.
  SeedValues(*playerData, globaSeed, gmfSeed);
  globaRandom.Seed(globaSeed);
  gmfRandom.Seed(gmfSeed);

  if (RedPointCtl::instance != nullptr) RedPointCtl::instance->RefreshAll();
  GiveDailyGift();
  storyManager = std::make_shared<StoryManager>();
  storyManager->BuildStoryTexts();
  if (chapterView) {
    chapterView->StartEvent(PlotTrigger::GetPlotTrigger().CreatePlotEventByKey(this, nullptr, place::kC32, nullptr));
  }
  if (ServerSession::instance != nullptr) ServerSession::instance->SubmitRankScore(RKType::lunjian, nullptr);
  BindButtons();
  AndroidBridge& bridge = AndroidBridge::GetInstance();
  if (btnMore && bridge.GetChannelText() == AndroidBridge::kMoreGamesPlatform) {
    btnMore->GetObject()->SetActive(true);
    btnMore->onClick.Add([] { AndroidBridge::GetInstance().goToMore(); });
  }
  RefreshDayText();
  // Stage 3 is the first that shows this button.
  if (btnMHJT) btnMHJT->GetObject()->SetActive(playerData->mhjtStage > 2);
  CtyMgr::GetInstanceCty().ResolveCityThreat(false);
  CultivationTable::GetInstance().AttachToHero();
  TaskDefs::GetTaskDefs().EnsureTaskList();
  // The income rates start from the hero's tier and the rows just made or loaded, not
  // only once the game first resumes.
  TaskManager::GetTaskManager().RecomputeIncomeRates();
  RefreshHpButton();
  RefreshStatusTexts();
  if (engine::Prefs::Get().GetInt(std::string(kHintFlagKey), 0) == 0) StartRoutine(HintRoutine());
}

// A missing record and a missing hero read alike, as null. HeroShownName turns that into an empty
// optional and GetHeroBag into a null bag.
std::shared_ptr<UnitData> GameCtl::GetPlayerUnit() const { return playerData ? playerData->hero : nullptr; }

std::optional<std::string> GameCtl::HeroShownName() const {
  std::shared_ptr<UnitData> hero = GetPlayerUnit();
  if (!hero) return std::nullopt;
  return GameGlobals::ShownName(*hero);
}

std::shared_ptr<Bag> GameCtl::GetHeroBag() const {
  auto hero = GetPlayerUnit();
  return hero ? hero->bag : nullptr;
}

}  // namespace game
