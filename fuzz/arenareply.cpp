// An arena answer as the game reads it (the arena's own unsigned form: code, message,
// data): the champion query with its record and score, and the save download. The first
// byte picks which; the rest is the body.
// An answer that is no table reads as code -1 with nothing else; a champion record or a
// downloaded save is taken only when it reads, and nothing that comes throws.

#include <nlohmann/json.hpp>
#include <string>

#include "FuzzReset.h"
#include "FuzzTarget.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/JsonShape.h"
#include "online/ArenaChampionPanel.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"
#include "world/HeroRecord.h"

namespace {

using game::ServerSession;
namespace k = game::OnlineKeys;

int FuzzArenaReply(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetGame();
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  const ServerSession::ArenaAnswer a = ServerSession::ReadArenaAnswer(body);
  const nlohmann::ordered_json theirs = engine::JsonShapeWithin(body, ServerSession::kMaxReplyDepth)
                                            ? nlohmann::ordered_json::parse(body, nullptr, false)
                                            : nlohmann::ordered_json();
  if (!theirs.is_object()) FUZZ_CHECK(a.code == -1 && a.message.empty() && a.data.is_null());
  if (a.code != k::kArenaSuccessCode) return 0;
  if ((data[0] & 1) == 0) {
    // The champion query, as the panel reads its data.
    if (!a.data.is_object()) return 0;
    const auto record = a.data.find("record");
    const auto score = a.data.find("score");
    int64_t value = 0;
    if (score != a.data.end() && score->is_string() && *score != "none")
      value = game::ArenaChampionPanel::DecodeScore(score->get<std::string>());
    if (record != a.data.end() && record->is_string() && !record->get_ref<const std::string&>().empty()) {
      const auto champion =
          game::HeroRecord::HeroRecordFromJson(record->get<std::string>(), static_cast<int>(value & 0x7fffffff));
      if (champion) FUZZ_CHECK(champion->player != nullptr);
    }
    return 0;
  }
  // The save download: only a text that deciphers to a save with a hero is taken.
  if (!a.data.is_string()) return 0;
  try {
    const auto plain = game::SaveFile::GetInstanceSave().LoadSaveText(a.data.get<std::string>());
    if (plain && !plain->empty()) (void)game::PlayerData::ReadSaveSummary(*plain);
  } catch (const game::InvalidValueError&) {
  }
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(arenareply, FuzzArenaReply)
