#include "data/SaveFile.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "core/OutsideJson.h"
#include "core/StringCipher.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveEntryError.h"
#include "data/SaveServer.h"
#include "data/UnitData.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/StoreError.h"

namespace game {

namespace {

// The built-in mixing text of the digest; a secret, see kMixSetting.
constexpr std::string_view kDefaultMixText = "jh-sect-7Qv2-mix";

std::string MixText() {
  return engine::Prefs::Get().GetString(std::string(SaveFile::kMixSetting), std::string(kDefaultMixText));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
  return text;
}

}  // namespace

namespace {
// Held in a slot so that ResetInstance can drop it.
std::unique_ptr<SaveFile>& InstanceSlot() {
  static std::unique_ptr<SaveFile> instance;
  return instance;
}
}  // namespace

SaveFile& SaveFile::GetInstanceSave() {
  auto& slot = InstanceSlot();
  if (!slot) slot.reset(new SaveFile());
  return *slot;
}

void SaveFile::ResetInstance() { InstanceSlot().reset(); }

std::string SaveFile::SaveKeyOf(const std::string& serverId) {
  // The upload flag and the kept copies share the save key's beginning: a server id that
  // would land on one of them (or begins with the mark itself) is marked, so no save key
  // is ever such a key. Every other id keeps its key as it always was.
  const bool clash = serverId == std::string_view(kUploadFlagKey).substr(kSaveKey.size()) ||
                     serverId.starts_with(std::string_view(kBackupKey).substr(kSaveKey.size())) ||
                     serverId.starts_with(kServerIdMark);
  return std::string(kSaveKey) + (clash ? std::string(kServerIdMark) : std::string()) + serverId;
}

std::string SaveFile::SaveKey() { return SaveKeyOf(SaveServer::serverId); }

std::string SaveFile::CurrentUserId() {
  const SaveServer* server = SaveServer::Live();
  return server != nullptr ? server->AccountId() : std::string();
}

std::shared_ptr<PlayerData> SaveFile::LoadSave() {
  engine::Prefs& prefs = engine::Prefs::Get();
  // The save and the settings that read it, from one view of the store.
  const engine::Prefs::ReadGroup reads;
  const std::string key = SaveKey();
  // Only a missing key is "no save"; a failed read has thrown by now. One read finds a
  // stored text; only the mark (no text there) asks whether the key is there at all.
  static const std::string kNoText(1, '\x01');
  std::string stored = prefs.GetString(key, kNoText);
  if (stored == kNoText) {
    if (!prefs.HasKey(key)) return player;
    stored = prefs.GetString(key, "");
  }
  // The step that failed, for the log. Never the exception's own text (a parse error
  // quotes the bytes it read), the save or a secret.
  std::string step = stored.size() > OutsideJson::kStoredCap ? "its size, over the cap" : "deciphering";
  try {
    const std::optional<std::string> plain = LoadSaveText(stored);
    if (!plain) throw InvalidValueError("save text deciphers to nothing");
    size_t errorByte = 0;
    // Shared with the record, which keeps the table it was built from.
    const auto table = std::make_shared<nlohmann::ordered_json>(OutsideJson::ParseStored(*plain, &errorByte));
    if (table->is_discarded())
      step = errorByte == 0 ? "parsing: nested too deep" : "parsing, at byte " + std::to_string(errorByte);
    if (!table->is_object()) {
      if (!table->is_discarded()) step = "parsing: not a table";
      throw InvalidValueError("save text is not a table");
    }
    step = "checking its digest";
    const std::string userId = CurrentUserId();
    // A save written before any login carries the empty account id.
    if (!DigestMatches(*plain, *table, userId, SaveServer::serverId) &&
        (userId.empty() || !DigestMatches(*plain, *table, "", SaveServer::serverId))) {
      throw InvalidValueError("save text fails its digest");
    }
    step = "loading";
    // A fresh record replaces the live one only once it is complete.
    try {
      player = PlayerData::LoadFromSharedTable(table);
    } catch (const SaveEntryError& e) {
      step = "loading the entry " + e.key();
      throw;
    }
  } catch (const engine::StoreError&) {
    throw;
  } catch (const std::exception&) {
    engine::Log::Warning("the stored save of server " + SaveServer::serverId + " could not be read (" + step +
                         "); it is kept aside");
    // Keep what the player had where a new game will not write over it; a failure to
    // keep it throws on, so no new game starts.
    KeepUnreadable(stored);
    unreadableSave = true;
  }
  return player;
}

void SaveFile::KeepUnreadable(const std::string& stored) {
  engine::Prefs& prefs = engine::Prefs::Get();
  const std::string single = std::string(kBackupKey) + SaveServer::serverId;
  const std::string prefix = single + std::string(kBackupSerialMark);
  std::vector<std::pair<int64_t, std::string>> kept;  // serial, key; the single copy is 0
  for (const std::string& k : prefs.Keys()) {
    if (k == single) {
      kept.emplace_back(0, k);
    } else if (k.starts_with(prefix)) {
      const std::string_view serial = std::string_view(k).substr(prefix.size());
      if (serial.empty() || serial.size() > 15 ||
          !std::all_of(serial.begin(), serial.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      kept.emplace_back(std::stoll(std::string(serial)), k);
    }
  }
  for (const auto& [serial, k] : kept) {
    if (prefs.GetString(k, "") == stored) return;
  }
  std::sort(kept.begin(), kept.end());
  const int64_t next = kept.empty() ? 1 : kept.back().first + 1;
  // Written before anything is dropped: a copy is never lost to a failed write.
  prefs.SetString(prefix + std::to_string(next), stored);
  const size_t total = kept.size() + 1;
  for (size_t i = 0; i + kMaxKeptSaves < total; ++i) prefs.DeleteKey(kept[i].second);
}

void SaveFile::SetAsideStoredSave() {
  engine::Prefs& prefs = engine::Prefs::Get();
  const std::string key = SaveKey();
  if (!prefs.HasKey(key)) return;
  // Kept before the key goes: a failed write throws on and the save stays.
  KeepUnreadable(prefs.GetString(key, ""));
  prefs.DeleteKey(key);
}

std::shared_ptr<PlayerData> SaveFile::NewGame() {
  player = std::make_shared<PlayerData>();
  player->StartNewGame(GameCtl::instance.Get());
  SaveGame(false);
  UploadSaveIfPending(nullptr);
  return player;
}

void SaveFile::SaveGame(bool upload) {
  if (!player) return;
  // At the limit the counter stays; the upload reply then tells saves apart by their text.
  if (player->saveCount < std::numeric_limits<int>::max()) player->saveCount += 1;
  // Each store write is a transaction of its own: the flag is written only when it changes.
  engine::Prefs& prefs = engine::Prefs::Get();
  const std::string flag(kUploadFlagKey);
  if (!prefs.HasKey(flag) || prefs.GetInt(flag, 1) != 0) prefs.SetInt(flag, 0);
  WriteSignedSave(player->ToSaveHashtable());
  SaveServer* server = upload ? SaveServer::Live() : nullptr;
  if (server != nullptr) {
    int level = 0;
    if (GameCtl::instance != nullptr) {
      if (auto hero = GameCtl::instance->GetPlayerUnit()) level = hero->GetLevel();
    } else if (player->hero) {
      level = player->hero->GetLevel();
    }
    server->UploadProgress(level, std::to_string(player->saveCount), nullptr);
  }
}

bool SaveFile::IsUploadPending() const { return engine::Prefs::Get().GetInt(std::string(kUploadFlagKey), 0) == 0; }

void SaveFile::UploadSaveIfPending(OnFinish onFinish) {
  if (!IsUploadPending()) {
    if (onFinish) onFinish(nullptr);
    return;
  }
  // Without a session or a record there is nothing to send and no reply will come.
  SaveServer* server = SaveServer::Live();
  if (server == nullptr || !player) return;
  const int sentCount = player->saveCount;
  const std::string sentServer = SaveServer::serverId;
  const std::string stored = engine::Prefs::Get().GetString(SaveKey(), "");
  server->UploadSave(0, std::to_string(sentCount), stored,
                     [sentCount, sentServer, stored, onFinish](const nlohmann::ordered_json* reply) {
                       SaveFile::GetInstanceSave().MarkSaveUploaded(reply, sentCount, sentServer, stored, onFinish);
                     });
}

void SaveFile::MarkSaveUploaded(const nlohmann::ordered_json* reply, int sentCount, const std::string& sentServer,
                                const std::string& sentText, const OnFinish& onFinish) {
  // A late reply to an older save, or to another server's, must not mark the newer
  // save as uploaded. The counter stops at its limit, so the text tells such saves apart.
  const bool answered = reply != nullptr && !reply->is_null();
  const bool latest = player && player->saveCount == sentCount && SaveServer::serverId == sentServer &&
                      engine::Prefs::Get().GetString(SaveKey(), "") == sentText;
  if (answered && latest) engine::Prefs::Get().SetInt(std::string(kUploadFlagKey), 1);
  if (onFinish) onFinish(nullptr);
}

std::string SaveFile::ComputeDigest(const std::string& userId, const std::string& serverId, const std::string& json) {
  const std::string mix = MixText();
  const std::string_view parts[] = {userId, mix, serverId, json};
  return Utils::Md5HexJoined(parts);
}

void SaveFile::WriteSignedSave(nlohmann::ordered_json table) {
  // Taken by value: the record's fresh table is moved in and signed in place, not copied.
  table[std::string(kDigestKey)] = std::string(kPlaceholder);
  std::string json = Utils::ToJson(table);
  const std::string digest = ComputeDigest(CurrentUserId(), SaveServer::serverId, json);
  StoreEnciphered(ReplaceAll(std::move(json), kPlaceholder, digest));
}

std::optional<std::string> SaveFile::LoadSaveText(const std::string& text) const {
  std::string fetched;
  std::string_view source = text;
  if (source.empty()) {
    engine::Prefs& prefs = engine::Prefs::Get();
    if (!prefs.HasKey(SaveKey())) return std::nullopt;
    fetched = prefs.GetString(SaveKey(), "");
    source = fetched;
  }
  if (source.empty()) return std::nullopt;
  if (source.size() > OutsideJson::kStoredCap) throw InvalidValueError("save text is too large");
  return StringCipher::DecryptText(source, StringCipher::DefaultKey());
}

std::string SaveFile::StoreSaveText(const std::string& text, bool encipher) {
  if (encipher) {
    StoreEnciphered(text);
  } else {
    StoreWithinCap(text);
  }
  return text;
}

void SaveFile::StoreEnciphered(const std::string& text) {
  StoreWithinCap(StringCipher::EncryptText(text, StringCipher::DefaultKey()).value_or(""));
}

bool SaveFile::StoreWithinCap(const std::string& stored) {
  // The loader refuses a stored text over the cap: writing it would lose the good save it
  // replaces at the next start.
  if (stored.size() > OutsideJson::kStoredCap) {
    engine::Log::Warning("a save of " + std::to_string(stored.size()) +
                         " bytes is over the stored cap; the last save is kept");
    if (GameCtl* ctl = GameCtl::instance.Get(); ctl != nullptr && ctl->tipLayout != nullptr)
      ctl->tipLayout->ShowTip(std::string(kTooLargeTip));
    return false;
  }
  engine::Prefs::Get().SetString(SaveKey(), stored);
  return true;
}

bool SaveFile::CheckSaveText(const std::string& plainJson, const std::string& userId, const std::string& serverId) {
  return DigestMatches(plainJson, OutsideJson::ParseStored(plainJson), userId, serverId);
}

bool SaveFile::DigestMatches(const std::string& plainJson, const nlohmann::ordered_json& table,
                             const std::string& userId, const std::string& serverId) {
  if (!table.is_object()) return false;
  const auto it = table.find(std::string(kDigestKey));
  if (it == table.end() || !it->is_string()) return false;
  const std::string& digest = it->get_ref<const std::string&>();
  if (digest.empty()) return false;
  // Hashed as the text with every digest replaced by the placeholder, left to right as
  // ReplaceAll does, in parts without building that text.
  const std::string mix = MixText();
  std::vector<std::string_view> parts{userId, mix, serverId};
  const std::string_view text = plainJson;
  // The digest's first character is a common one in the text (digits); a skipping search
  // steps over most of it.
  const std::boyer_moore_horspool_searcher search(digest.begin(), digest.end());
  auto from = text.begin();
  for (auto at = std::search(from, text.end(), search); at != text.end(); at = std::search(from, text.end(), search)) {
    parts.emplace_back(from, at);
    parts.push_back(kPlaceholder);
    from = at + static_cast<std::ptrdiff_t>(digest.size());
  }
  parts.emplace_back(from, text.end());
  return Utils::Md5HexJoined(parts) == digest;
}

std::optional<std::string> SaveFile::CheckKeySettings() {
  const engine::Prefs& prefs = engine::Prefs::Get();
  // Present but held as a number: the text read would silently be the built-in one.
  auto heldAsText = [&prefs](std::string_view key) {
    const std::string k(key);
    return !prefs.HasKey(k) || prefs.GetString(k, "\x01") != "\x01";
  };
  const std::string_view cipher = CoreKeys::kCipherKeySetting;
  if (!heldAsText(cipher) || !StringCipher::IsUsableKey(StringCipher::DefaultKey())) {
    return "设置 " + std::string(cipher) + " 无效：密钥须为 16、24 或 32 字节的文字，游戏未开始";
  }
  if (!heldAsText(kMixSetting) || MixText().empty()) {
    return "设置 " + std::string(kMixSetting) + " 无效：须为非空文字，游戏未开始";
  }
  return std::nullopt;
}

std::string SaveFile::GetServerPref(const std::string& key, const std::string& def) const {
  return engine::Prefs::Get().GetString(key + SaveServer::serverId, def);
}

void SaveFile::SetServerPref(const std::string& key, const std::string& value) {
  engine::Prefs::Get().SetString(key + SaveServer::serverId, value);
}

int SaveFile::GetServerPrefInt(const std::string& key, int def) const {
  return engine::Prefs::Get().GetInt(key + SaveServer::serverId, def);
}

void SaveFile::SetServerPrefInt(const std::string& key, int value) {
  engine::Prefs::Get().SetInt(key + SaveServer::serverId, value);
}

std::string SaveFile::GetSaveFolder() const { return engine::Device::Get().DataDir(); }

}  // namespace game
