// The settings store read back: rows of any kind, type and bytes written under the game's
// own keys straight into the store's table, then the store's typed reads and the game's
// readers of those keys (settings, the run record, the upload flag, the stored save).
//
// Input: records of [key index][kind][type][length][value bytes], repeated.

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzReset.h"
#include "FuzzTarget.h"
#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "core/RunState.h"
#include "data/SaveFile.h"
#include "engine/SqlitePrefs.h"
#include "game/SettingsPanel.h"

namespace {

using game::RunState;
using game::SaveFile;
using game::SettingsPanel;

// One in-memory database the store and the harness both open; the harness's connection
// keeps it alive between inputs.
constexpr const char* kDatabase = "file:fuzz-settings?mode=memory&cache=shared";

// The order of this list is part of the input format: ReadRows picks a key by the input byte
// modulo the list's size. With the 33 named keys and the four built below, byte 40 gives index 3,
// the group setting. Adding, removing or moving an entry makes existing inputs write under other
// keys.
const std::vector<std::string>& GameKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (std::string_view key : {SettingsPanel::kSoundKey,
                                 SettingsPanel::kMusicKey,
                                 SettingsPanel::kSpeedKey,
                                 SettingsPanel::kGroupKey,
                                 SaveFile::kUploadFlagKey,
                                 SaveFile::kMixSetting,
                                 game::CoreKeys::kCipherKeySetting,
                                 game::GameCtl::kHintFlagKey,
                                 game::GameCtl::kUsSetting,
                                 game::GameCtl::kTkSetting,
                                 RunState::kTeamKey,
                                 RunState::kBagCarriedKey,
                                 RunState::kBagSpareKey,
                                 RunState::kBagOtherKey,
                                 RunState::kUnitListKey,
                                 RunState::kBaoShiKey,
                                 RunState::kTravelKey,
                                 RunState::kAutoBattleKey,
                                 RunState::kTTTLevelKey,
                                 RunState::kBestTTTKey,
                                 RunState::kSoundKey,
                                 RunState::kEquipSwitchKey,
                                 RunState::kPlayTimeKey,
                                 RunState::kZhouMuKey,
                                 RunState::kSpecialCountKey,
                                 RunState::kSpecialSerialKey,
                                 RunState::kTTTStageKey,
                                 RunState::kTTTDailyKey,
                                 RunState::kTTTDayKey,
                                 RunState::kRewardReadyKey,
                                 RunState::kPauseClockKey,
                                 RunState::kTeamResetKey,
                                 RunState::kMarkedTeamsKey}) {
      k.emplace_back(key);
    }
    // These keys are a prefix plus an id. The save keys use the harness's own server id, and the
    // special item "1" is the entry GameReads asks for by the same name.
    k.push_back(std::string(SaveFile::kSaveKey) + fuzz::kServerId);
    k.push_back(std::string(SaveFile::kBackupKey) + fuzz::kServerId);
    k.push_back(std::string(RunState::kUnitKeyPrefix) + "1");
    k.push_back(std::string(RunState::kSpecialItemPrefix) + "1");
    return k;
  }();
  return keys;
}

// A cursor over the input that does not own the bytes. Running out is no error: Byte gives 0 and
// Bytes gives what is left, so a cut-off record still becomes a full row.
struct Reader {
  const uint8_t* data;
  size_t size;
  bool Empty() const { return size == 0; }
  uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string Bytes(size_t n) {
    n = std::min(n, size);
    std::string out(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return out;
  }
};

// The order is input format too, and kTypes is the modulus that keeps a type byte in range: byte 7
// gives 2, kText.
enum Type : uint8_t { kInteger, kReal, kText, kBlob, kNull, kTypes };

// One set of value bytes held in three forms; type says which form WriteRow binds. Kind is chosen
// apart from type, so a row can claim one kind and hold another, which the store must answer with
// the default.
struct Row {
  std::string key;
  int kind = 0;
  Type type = kNull;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;
};

sqlite3* Database() {
  static sqlite3* db = [] {
    // Shared in-memory databases are named by URI.
    sqlite3_shutdown();
    // SQLite accepts this setting only while it is not initialised, hence the shutdown before it
    // and the initialise after. It also turns on URI names for connections opened without the URI
    // flag.
    sqlite3_config(SQLITE_CONFIG_URI, 1);
    sqlite3_initialize();
    sqlite3* handle = nullptr;
    FUZZ_CHECK(sqlite3_open_v2(kDatabase, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                               nullptr) == SQLITE_OK);
    return handle;
  }();
  return db;
}

// Writes past the store's setters, which is how kind and value can disagree. The prefs table must
// already exist, or the prepare fails.
void WriteRow(const Row& row) {
  sqlite3_stmt* s = nullptr;
  FUZZ_CHECK(sqlite3_prepare_v2(Database(), "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                                &s, nullptr) == SQLITE_OK);
  sqlite3_bind_text(s, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 2, row.kind);
  switch (row.type) {
    case kInteger:
      sqlite3_bind_int64(s, 3, row.integer);
      break;
    case kReal:
      sqlite3_bind_double(s, 3, row.real);
      break;
    case kText:
      // The explicit length keeps zero bytes inside the value; a length of -1 would end the text
      // at the first one.
      sqlite3_bind_text(s, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_TRANSIENT);
      break;
    case kBlob:
      sqlite3_bind_blob(s, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_null(s, 3);
      break;
  }
  FUZZ_CHECK(sqlite3_step(s) == SQLITE_DONE);
  sqlite3_finalize(s);
}

// Takes at most 16 rows of up to 255 value bytes each. For example, the bytes 0, 1, 0, 1, 5 give
// the first key, kind 0, an integer type and one value byte, so on a little-endian machine the
// integer is 5.
std::vector<Row> ReadRows(Reader in) {
  std::vector<Row> rows;
  while (!in.Empty() && rows.size() < 16) {
    Row row;
    row.key = GameKeys()[in.Byte() % GameKeys().size()];
    // Gives -1 to 3. CheckTypedReads expects 0, 1 and 2 to read as int, float and string; -1 and 3
    // must match no typed read.
    row.kind = static_cast<int>(in.Byte() % 5) - 1;
    row.type = static_cast<Type>(in.Byte() % kTypes);
    const std::string value = in.Bytes(in.Byte());
    row.bytes = value;
    // Starting from zero pads a value shorter than eight bytes; a longer one gives only its first
    // eight. The integer and the real are the same bits read two ways.
    uint64_t bits = 0;
    std::memcpy(&bits, value.data(), std::min(value.size(), sizeof bits));
    row.integer = static_cast<int64_t>(bits);
    std::memcpy(&row.real, &bits, sizeof row.real);
    // A NaN is stored as NULL by the database; keep the row what the store would read.
    if (row.type == kReal && std::isnan(row.real)) row.type = kNull;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The store's reads give the value only for a row of their own kind and type, else the default.
void CheckTypedReads(const std::vector<Row>& rows) {
  engine::Prefs& prefs = engine::Prefs::Get();
  for (const Row& row : rows) {
    // Later rows under the same key replace earlier ones.
    bool last = true;
    // For rows with keys A, B, A the first A is skipped, since the table now holds only the last
    // one.
    for (const Row* r = &row + 1; r != rows.data() + rows.size(); ++r) last = last && r->key != row.key;
    if (!last) continue;
    FUZZ_CHECK(prefs.HasKey(row.key));
    const int i = prefs.GetInt(row.key, -7);
    // An integer beyond an int's range is no int value.
    const bool fits = row.integer >= INT_MIN && row.integer <= INT_MAX;
    // A stored 3000000000 is above INT_MAX, so the read must give the default -7 and not a wrapped
    // number.
    FUZZ_CHECK(i == (row.kind == 0 && row.type == kInteger && fits ? row.integer : -7));
    const float f = prefs.GetFloat(row.key, -7.5f);
    if (row.kind == 1 && row.type == kReal) {
      // Narrowing a double such as 1e300 goes beyond a float's range, so an infinite or NaN result
      // is accepted as well as the plain conversion.
      FUZZ_CHECK(f == static_cast<float>(row.real) || std::isnan(f) || std::isinf(f));
    } else {
      FUZZ_CHECK(f == -7.5f);
    }
    const std::string s = prefs.GetString(row.key, "-");
    FUZZ_CHECK(s == (row.kind == 2 && row.type == kText ? row.bytes : std::string("-")));
  }
  const std::vector<std::string> keys = prefs.Keys();
  FUZZ_CHECK(std::is_sorted(keys.begin(), keys.end()));
}

// What the game makes of those rows; none may stop it.
void GameReads() {
  SettingsPanel::IsSoundOn();
  SettingsPanel::IsMusicOn();
  SettingsPanel::ScaleForIndex(SettingsPanel::GetSpeedIndex());
  SaveFile& save = SaveFile::GetInstanceSave();
  save.IsUploadPending();
  save.LoadSave();
  RunState& run = RunState::GetInstanceRun();
  FUZZ_CHECK(run.GetTeam() != nullptr);
  run.GetZhouMu();
  run.GetBaoShi();
  run.GetBestTTTLevel();
  run.GetSpecialItemCount();
  run.GetRewardReadyTicks();
  run.GetTTTStagePref();
  run.GetTTTDailyPref();
  run.GetTTTDayPref();
  run.GetMarkedTeamList();
  RunState::GetSpecialItemEntry(std::string(RunState::kSpecialItemPrefix) + "1");
  run.FlushPendingPrefs();
}

int FuzzSettings(const uint8_t* data, size_t size) {
  Database();
  fuzz::ResetGame(std::make_unique<engine::SqlitePrefs>(kDatabase));
  // The database outlives each input, so rows left by the last one would change what the game
  // reads now. This needs the reset above, which opens the store on the same database.
  FUZZ_CHECK(sqlite3_exec(Database(), "DELETE FROM prefs WHERE key <> 'time_service_url'", nullptr, nullptr, nullptr) ==
             SQLITE_OK);
  const std::vector<Row> rows = ReadRows({data, size});
  for (const Row& row : rows) WriteRow(row);
  // The typed reads come before GameReads, while the rows are still as written; the game's code
  // ends with a flush of its own pending values.
  CheckTypedReads(rows);
  GameReads();
  fuzz::ResetGame();
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(settings, FuzzSettings)
