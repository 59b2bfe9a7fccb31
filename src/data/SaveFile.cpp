#include "data/SaveFile.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "core/GameCtl.h"
#include "core/StringCipher.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "online/ServerSession.h"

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

SaveFile& SaveFile::GetInstanceSave() {
  static SaveFile save;
  return save;
}

std::string SaveFile::SaveKey() { return std::string(kSaveKey) + ServerSession::serverId; }

std::string SaveFile::CurrentUserId() {
  return ServerSession::instance != nullptr ? ServerSession::instance->userId : std::string();
}

std::shared_ptr<PlayerData> SaveFile::LoadSave() {
  engine::Prefs& prefs = engine::Prefs::Get();
  const std::string key = SaveKey();
  if (!prefs.HasKey(key)) return player;
  const std::string stored = prefs.GetString(key, "");
  if (stored.empty()) return player;
  try {
    const std::optional<std::string> plain = LoadSaveText(stored);
    if (!plain) throw InvalidValueError("save text deciphers to nothing");
    const auto table = nlohmann::ordered_json::parse(*plain);
    if (!table.is_object()) throw InvalidValueError("save text is not a table");
    // A fresh record replaces the live one only once it is complete.
    player = PlayerData::LoadFromHashtable(table);
  } catch (const std::exception&) {
    // Keep what the player had where a new game will not write over it.
    prefs.SetString(std::string(kBackupKey) + ServerSession::serverId, stored);
    unreadableSave = true;
  }
  return player;
}

std::shared_ptr<PlayerData> SaveFile::NewGame() {
  player = std::make_shared<PlayerData>();
  player->StartNewGame(GameCtl::instance);
  SaveGame(false);
  UploadSaveIfPending(nullptr);
  return player;
}

void SaveFile::SaveGame(bool upload) {
  if (!player) return;
  player->saveCount += 1;
  engine::Prefs::Get().SetInt(std::string(kUploadFlagKey), 0);
  WriteSignedSave(player->ToSaveHashtable());
  if (upload && ServerSession::instance != nullptr) {
    int level = 0;
    if (GameCtl::instance != nullptr) {
      if (auto hero = GameCtl::instance->GetPlayerUnit()) level = hero->GetLevel();
    } else if (player->hero) {
      level = player->hero->GetLevel();
    }
    ServerSession::instance->PostJsonRequest6(level, std::to_string(player->saveCount), nullptr);
  }
}

bool SaveFile::IsUploadPending() const { return engine::Prefs::Get().GetInt(std::string(kUploadFlagKey), 0) == 0; }

void SaveFile::UploadSaveIfPending(OnFinish onFinish) {
  if (!IsUploadPending()) {
    if (onFinish) onFinish(nullptr);
    return;
  }
  // Without a session or a record there is nothing to send and no reply will come.
  if (ServerSession::instance == nullptr || !player) return;
  const int sentCount = player->saveCount;
  const std::string sentServer = ServerSession::serverId;
  const std::string stored = engine::Prefs::Get().GetString(SaveKey(), "");
  ServerSession::instance->PostJsonRequest7(
      0, std::to_string(sentCount), stored, [sentCount, sentServer, onFinish](const nlohmann::ordered_json* reply) {
        SaveFile::GetInstanceSave().MarkSaveUploaded(reply, sentCount, sentServer, onFinish);
      });
}

void SaveFile::MarkSaveUploaded(const nlohmann::ordered_json* reply, int sentCount, const std::string& sentServer,
                                const OnFinish& onFinish) {
  // A late reply to an older save, or to another server's, must not mark the newer
  // save as uploaded.
  const bool answered = reply != nullptr && !reply->is_null();
  const bool latest = player && player->saveCount == sentCount && ServerSession::serverId == sentServer;
  if (answered && latest) engine::Prefs::Get().SetInt(std::string(kUploadFlagKey), 1);
  if (onFinish) onFinish(nullptr);
}

std::string SaveFile::ComputeDigest(const std::string& userId, const std::string& serverId, const std::string& json) {
  return Utils::Md5Hex(userId + MixText() + serverId + json);
}

void SaveFile::WriteSignedSave(const nlohmann::ordered_json& table) {
  nlohmann::ordered_json content = table;
  content[std::string(kDigestKey)] = std::string(kPlaceholder);
  const std::string json = Utils::ToJson(content);
  const std::string digest = ComputeDigest(CurrentUserId(), ServerSession::serverId, json);
  StoreSaveText(ReplaceAll(json, kPlaceholder, digest), true);
}

std::optional<std::string> SaveFile::LoadSaveText(const std::string& text) const {
  std::string source = text;
  if (source.empty()) {
    engine::Prefs& prefs = engine::Prefs::Get();
    if (!prefs.HasKey(SaveKey())) return std::nullopt;
    source = prefs.GetString(SaveKey(), "");
  }
  if (source.empty()) return std::nullopt;
  return StringCipher::DecryptText(source, StringCipher::DefaultKey());
}

std::string SaveFile::StoreSaveText(const std::string& text, bool encipher) {
  std::string stored = text;
  if (encipher) stored = StringCipher::EncryptText(text, StringCipher::DefaultKey()).value_or("");
  engine::Prefs::Get().SetString(SaveKey(), stored);
  return text;
}

bool SaveFile::CheckSaveText(const std::string& plainJson, const std::string& userId, const std::string& serverId) {
  const auto table = nlohmann::ordered_json::parse(plainJson, nullptr, false);
  if (!table.is_object()) return false;
  const auto it = table.find(std::string(kDigestKey));
  if (it == table.end() || !it->is_string()) return false;
  const std::string digest = it->get<std::string>();
  if (digest.empty()) return false;
  const std::string unsigned_ = ReplaceAll(plainJson, digest, kPlaceholder);
  return ComputeDigest(userId, serverId, unsigned_) == digest;
}

std::string SaveFile::GetServerPref(const std::string& key, const std::string& def) const {
  return engine::Prefs::Get().GetString(key + ServerSession::serverId, def);
}

void SaveFile::SetServerPref(const std::string& key, const std::string& value) {
  engine::Prefs::Get().SetString(key + ServerSession::serverId, value);
}

int SaveFile::GetServerPrefInt(const std::string& key, int def) const {
  return engine::Prefs::Get().GetInt(key + ServerSession::serverId, def);
}

void SaveFile::SetServerPrefInt(const std::string& key, int value) {
  engine::Prefs::Get().SetInt(key + ServerSession::serverId, value);
}

std::string SaveFile::GetSaveFolder() const { return engine::Device::Get().DataDir(); }

}  // namespace game
