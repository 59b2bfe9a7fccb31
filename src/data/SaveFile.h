#pragma once

// The single writer and reader of the player's save: one enciphered text per game
// server in the settings store. It holds the live record, starts a new game, loads,
// saves, uploads, and offers the per-server stored values of the server session.
//
// Save text, from the inside out: the save table as JSON with the placeholder in its
// digest entry; the digest = Utils::Md5Hex(user id + mixing text + server id + that
// JSON); every placeholder replaced by the digest; the result enciphered with
// StringCipher under its key.

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/OnFinish.h"

namespace game {

class PlayerData;

class SaveFile {
 public:
  // ---- Fixed texts shared with the server session. Stored data depends on them. ----
  // Settings-store key of the save text: this, then the server id.
  static constexpr std::string_view kSaveKey = "sect_save_";
  // Where a stored save that could not be read is kept: this, the server id, the mark
  // and a serial, one key per copy (older builds kept a single copy without the mark and
  // serial; it counts as the oldest). At most kMaxKeptSaves per server.
  static constexpr std::string_view kBackupKey = "sect_save_unreadable_";
  static constexpr std::string_view kBackupSerialMark = "#";
  static constexpr size_t kMaxKeptSaves = 5;
  // The upload-pending flag: one integer for every server.
  static constexpr std::string_view kUploadFlagKey = "sect_save_uploaded";
  // Put before a server id whose save key would be the flag's or a kept copy's.
  static constexpr std::string_view kServerIdMark = "%";
  // The settings key of a server's save.
  static std::string SaveKeyOf(const std::string& serverId);
  // Entries of the save table.
  static constexpr std::string_view kDigestKey = "sign";
  static constexpr std::string_view kCounterKey = "saveCount";
  static constexpr std::string_view kPlaceholder = "#SIGN#";
  // Told when a save is too large to be read back: the last save is kept.
  static constexpr std::string_view kTooLargeTip = "存档过大，无法保存，已保留上一次的存档";
  // Setting that may replace the built-in mixing text of the digest. A secret: never
  // log or show it; it must not change once saves exist.
  static constexpr std::string_view kMixSetting = "save_mix";
  // Told to the player when a stored save could not be read and a new game began.
  static constexpr std::string_view kUnreadableTip = "存档无法读取，已另行保存，现重新开始";

  static SaveFile& GetInstanceSave();

  // Drops the instance; the next use makes a fresh one (tests, a restart).

  static void ResetInstance();

  // The live record; null until a game is loaded or started.
  std::shared_ptr<PlayerData> player;

  // Builds a record from the stored save of the current server and makes it player. With
  // nothing stored (the key truly missing), player stays as it was. A stored text that is
  // too large, cannot be deciphered or parsed, or fails its digest (for the current
  // account, or for no account as before any login) is kept under its own backup key,
  // unreadableSave is set, and player stays as it was. A store that fails to read throws
  // engine::StoreError and nothing is kept or changed.
  std::shared_ptr<PlayerData> LoadSave();
  // A fresh record as player (its new-game set-up with the running controller), saved
  // without upload, then UploadSaveIfPending without a callback.
  std::shared_ptr<PlayerData> NewGame();
  // Counts the save (saveCount stops at the int limit), stores it and marks it not uploaded.
  void SaveGame(bool upload);
  // Uploads the stored save when the last one is not uploaded yet; else calls back at once.
  void UploadSaveIfPending(OnFinish onFinish);
  // Writes the table as JSON, signs it and stores it enciphered.
  void WriteSignedSave(nlohmann::ordered_json table);
  // The reply handler of a save upload of (saveCount, serverId, stored text): the flag
  // turns to 1 only for a reply to the latest save of the current server; the callback
  // runs always. The counter stays at its limit once there, so the text is compared too.
  void MarkSaveUploaded(const nlohmann::ordered_json* reply, int sentCount, const std::string& sentServer,
                        const std::string& sentText, const OnFinish& onFinish);
  bool IsUploadPending() const;

  // The plain JSON of a save text (the stored one when text is empty); none for nothing
  // stored or empty input. Throws CipherError for a text that cannot be deciphered and
  // InvalidValueError for one over OutsideJson::kStoredCap.
  std::optional<std::string> LoadSaveText(const std::string& text) const;
  // Keeps the stored save of the current server under its own backup key, as an unreadable
  // one is kept, and removes it, so the next LoadSave finds none. Nothing stored: nothing.
  static void SetAsideStoredSave();
  // Stores the text (enciphered first when asked) as the save of the current server.
  std::string StoreSaveText(const std::string& text, bool encipher);
  // Whether the key settings (the cipher key, the digest's mixing text) can be used; the
  // player's message naming the first bad one otherwise. Checked before any save is
  // touched: a bad key would make every good save look damaged.
  static std::optional<std::string> CheckKeySettings();
  // Whether a plain save text carries the digest of its own content.
  static bool CheckSaveText(const std::string& plainJson, const std::string& userId, const std::string& serverId);
  // The digest of a JSON text holding the placeholder.
  static std::string ComputeDigest(const std::string& userId, const std::string& serverId, const std::string& json);

  // ---- Per-server values (key + current server id) ----
  std::string GetServerPref(const std::string& key, const std::string& def) const;
  void SetServerPref(const std::string& key, const std::string& value);
  int GetServerPrefInt(const std::string& key, int def) const;
  void SetServerPrefInt(const std::string& key, int value);
  // The device's per-app data folder (the save-slot list uses it).
  std::string GetSaveFolder() const;

  // A stored save could not be read at the last LoadSave; the controller tells the
  // player and clears it.
  bool unreadableSave = false;

  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

 private:
  SaveFile() = default;
  static std::string SaveKey();
  // Keeps an unreadable stored text under a key of its own unless that very text is kept
  // already; drops the oldest copies beyond kMaxKeptSaves.
  static void KeepUnreadable(const std::string& stored);
  static bool DigestMatches(const std::string& plainJson, const nlohmann::ordered_json& table,
                            const std::string& userId, const std::string& serverId);
  static std::string CurrentUserId();
  // StoreSaveText enciphering, without handing the text back.
  static void StoreEnciphered(const std::string& text);
  // Writes the stored text unless it is over the cap the loader applies; then the last save
  // stays, the player is told and false comes back.
  static bool StoreWithinCap(const std::string& stored);
};

}  // namespace game
