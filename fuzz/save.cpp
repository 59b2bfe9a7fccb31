// The save loader: a stored save is loaded, what loaded is saved again, and the new
// stored text must carry its own digest and load again.
//
// An input starting with '{' or a blank is a plain save table: the harness signs it the
// way the game does (each "#SIGN#" becomes the digest) and enciphers it, so the input
// reaches the parser and the records. Any other input is stored as it stands.

#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzReset.h"
#include "FuzzTarget.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"

namespace {

using game::SaveFile;

std::string Signed(std::string json) {
  const std::string digest = SaveFile::ComputeDigest(fuzz::kUserId, fuzz::kServerId, json);
  const std::string_view placeholder = SaveFile::kPlaceholder;
  for (size_t at = json.find(placeholder); at != std::string::npos; at = json.find(placeholder, at + digest.size()))
    json.replace(at, placeholder.size(), digest);
  return json;
}

bool IsPlain(std::string_view text) {
  return !text.empty() && (text.front() == '{' || text.front() == ' ' || text.front() == '\n' || text.front() == '\t' ||
                           text.front() == '\r');
}

int FuzzSave(const uint8_t* data, size_t size) {
  fuzz::ResetGame();
  SaveFile& save = SaveFile::GetInstanceSave();
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (IsPlain(input)) {
    const std::string plain = Signed(input);
    save.StoreSaveText(plain, true);
    SaveFile::CheckSaveText(plain, fuzz::kUserId, fuzz::kServerId);
  } else {
    save.StoreSaveText(input, false);
  }

  // A save that cannot be read is kept aside and no record is made; that is an answer.
  const auto loaded = save.LoadSave();
  if (!loaded) {
    FUZZ_CHECK(input.empty() || save.unreadableSave);
    fuzz::ResetGame();
    return 0;
  }
  const int count = loaded->saveCount;
  save.SaveGame(false);
  FUZZ_CHECK(save.player == loaded);
  FUZZ_CHECK(loaded->saveCount == (count == INT_MAX ? INT_MAX : count + 1));

  const std::optional<std::string> stored = save.LoadSaveText("");
  FUZZ_CHECK(stored.has_value());
  FUZZ_CHECK(SaveFile::CheckSaveText(*stored, fuzz::kUserId, fuzz::kServerId));

  // What the game wrote, it reads back as it was.
  const nlohmann::ordered_json written = loaded->ToSaveHashtable();
  save.player.reset();
  save.unreadableSave = false;
  const auto again = save.LoadSave();
  FUZZ_CHECK(again != nullptr && !save.unreadableSave);
  FUZZ_CHECK(again->ToSaveHashtable() == written);
  fuzz::ResetGame();
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(save, FuzzSave)
