// Saves: writing a late-game record to a SQLite store and loading it back, each against the
// plain cost of the same bytes (one write to the same store) or the same JSON text (parsed
// by nlohmann-json alone), measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchMain.h"
#include "BenchSupport.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefs.h"
#include "online/ServerSession.h"
#include "support/LateGame.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A settings file of its own under the temp folder, removed again at the end.
struct TempStore {
  TempStore() {
    path = (std::filesystem::temp_directory_path() / ("sect-bench-" + std::to_string(::getpid()) + ".db")).string();
    std::filesystem::remove(path);
    engine::Prefs::Install(std::make_unique<engine::SqlitePrefs>(path));
  }
  ~TempStore() {
    engine::Prefs::Install(nullptr);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
  }
  std::string path;
};

// The late-game record as the save file's player.
std::shared_ptr<game::PlayerData> LateGamePlayer() {
  const testsupport::LateGame game = testsupport::BuildLateGame();
  game::SaveFile::GetInstanceSave().player = game.player;
  return game.player;
}

// The record grown as a long game grows it, by entries and records, till its stored save
// is just under the given size (the cipher's text is 4/3 of the plain one).
void GrowTo(game::PlayerData& player, size_t storedBytes) {
  const auto stored = [&player] { return game::Utils::ToJson(player.ToSaveHashtable()).size() * 4 / 3; };
  int added = 0;
  const auto pad = [&player, &added](int count) {
    for (int end = added + count; added < end; ++added) {
      player.entryRecords.push_back("long-entry-" + std::to_string(added) + "|1|" + std::to_string(added % 4));
      player.SetRecordIfNewer("long-record-" + std::to_string(added), "1|" + std::to_string(added));
    }
  };
  // Each round fills half the room left, at the size per entry of the round before.
  size_t now = stored(), each = 64;
  while (now < storedBytes * 49 / 50) {
    const int count = std::max(16, static_cast<int>((storedBytes - now) / 2 / each));
    pad(count);
    const size_t after = stored();
    each = std::max<size_t>(1, (after - now) / static_cast<size_t>(count));
    now = after;
  }
}

// SaveGame against one write of as many bytes, for the late game as it is (argument 0)
// and grown to 50 KB, 500 KB and 4 MB of stored save (target: ratio at most 2 at each).
void BM_SaveGame(benchmark::State& state) {
  bench::Fresh();
  {
    TempStore store;
    auto player = LateGamePlayer();
    GrowTo(*player, static_cast<size_t>(state.range(0)));
    game::SaveFile& save = game::SaveFile::GetInstanceSave();
    double saving = 0, writing = 0;
    size_t bytes = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      save.SaveGame(false);
      const double s = Seconds(start);
      state.SetIterationTime(s);
      saving += s;
      state.PauseTiming();
      const std::string stored =
          engine::Prefs::Get().GetString(game::SaveFile::SaveKeyOf(game::ServerSession::serverId));
      bytes = stored.size();
      std::string same(bytes, 'x');
      same[0] = static_cast<char>('a' + state.iterations() % 26);  // never the value already there
      const auto plain = Clock::now();
      engine::Prefs::Get().SetString("bench_same_bytes", same);
      writing += Seconds(plain);
      state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["ratio"] = writing > 0 ? saving / writing : 0;
  }
  game::test::ResetAll();
  state.SetLabel("target ratio <= 2");
}
BENCHMARK(BM_SaveGame)
    ->Arg(0)
    ->Arg(50'000)
    ->Arg(500'000)
    ->Arg(4'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// LoadSave with all its checks against parsing the same JSON text (target: ratio at most 3).
void BM_LoadSave(benchmark::State& state) {
  bench::Fresh();
  {
    TempStore store;
    auto player = LateGamePlayer();
    game::SaveFile& save = game::SaveFile::GetInstanceSave();
    save.SaveGame(false);
    const std::string text = game::Utils::ToJson(player->ToSaveHashtable());
    double loading = 0, parsing = 0;
    bool loadedAll = true;
    for (auto _ : state) {
      const auto start = Clock::now();
      auto loaded = save.LoadSave();
      const double s = Seconds(start);
      state.SetIterationTime(s);
      loading += s;
      state.PauseTiming();
      loadedAll = loadedAll && loaded && !save.unreadableSave;
      const auto plain = Clock::now();
      auto parsed = nlohmann::ordered_json::parse(text);
      benchmark::DoNotOptimize(parsed);
      parsing += Seconds(plain);
      state.ResumeTiming();
    }
    if (!loadedAll) bench::Fail(state, "the save did not load");
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["ratio"] = parsing > 0 ? loading / parsing : 0;
  }
  game::test::ResetAll();
  state.SetLabel("target ratio <= 3");
}
BENCHMARK(BM_LoadSave)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
