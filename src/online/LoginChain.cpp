// The login chain of ServerSession: start, token, account check, then the own profile or
// a registration; a login ends with the merge of the server's save copy and the local one.

#include <cctype>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/OutsideJson.h"
#include "core/StringCipher.h"
#include "data/SaveFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "online/AndroidBridge.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"

namespace game {

namespace k = OnlineKeys;
using Json = ServerSession::Json;

namespace {

// A member as text: a text as it stands, a number written out, else empty.
std::string TextOf(const Json* data, std::string_view key) {
  if (data == nullptr || !data->is_object()) return {};
  const auto it = data->find(std::string(key));
  if (it == data->end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return {};
}

bool HasValue(const Json* data, std::string_view key) {
  if (data == nullptr || !data->is_object()) return false;
  const auto it = data->find(std::string(key));
  return it != data->end() && !it->is_null();
}

// A member the chain reads as text: absent, null, a text or a whole number. Any other
// kind means the reply is not what the server sends.
bool TextLike(const Json& data, std::string_view key) {
  const auto it = data.find(std::string(key));
  return it == data.end() || it->is_null() || it->is_string() || it->is_number_integer();
}
bool TextOrAbsent(const Json& data, std::string_view key) {
  const auto it = data.find(std::string(key));
  return it == data.end() || it->is_null() || it->is_string();
}
// A table whose required member is a text (or whole number) and whose other members read.
bool Readable(const Json* data, std::string_view required, std::initializer_list<std::string_view> others) {
  if (data == nullptr || !data->is_object()) return false;
  const auto it = data->find(std::string(required));
  if (it == data->end() || !(it->is_string() || it->is_number_integer())) return false;
  for (std::string_view key : others)
    if (!TextLike(*data, key)) return false;
  return true;
}

// Outside numbers: anything that is not a whole number in range reads as 0.
int IntOf(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}
int IntOf(const Json* data, std::string_view key) { return IntOf(TextOf(data, key)); }

// The underscore-separated configuration; missing parts are empty.
std::vector<std::string> ConfigParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find('_', from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  while (parts.size() < 3) parts.emplace_back();
  return parts;
}

// A plain save text as a save table: parsed, a table, with its counter entry.
std::optional<Json> SaveTable(const std::string& plain) {
  Json table = OutsideJson::ParseStored(plain);
  if (!table.is_object() || !table.contains(std::string(SaveFile::kCounterKey))) return std::nullopt;
  return table;
}
int CounterOf(const Json& table) { return IntOf(&table, SaveFile::kCounterKey); }

}  // namespace

void ServerSession::OnStartReply(const Json* data, const OnFinish& onFinish) {
  std::vector<std::string> parts = ConfigParts(AndroidBridge::GetInstance().GetPlatformConfig());
  if (HasValue(data, k::kKeyNotice)) notice = TextOf(data, k::kKeyNotice);
  configHead = parts[0];
  StartRoutine(DelayedTokenRequest(std::move(parts), onFinish));
}

engine::Routine ServerSession::DelayedTokenRequest(std::vector<std::string> parts, OnFinish onFinish) {
  co_await engine::WaitSecondsRealtime(kTokenDelaySeconds);
  RequestAccountToken(parts[0], parts[1], parts[2], std::move(onFinish));
}

void ServerSession::OnTokenReply(const Json* data, const OnFinish& onFinish) {
  const bool readable = Readable(data, k::kKeyToken, {}) && !TextOf(data, k::kKeyToken).empty();
  if (FailedUnreadable(readable, [onFinish](ServerSession& s) {
        const std::vector<std::string> parts = ConfigParts(AndroidBridge::GetInstance().GetPlatformConfig());
        s.RequestAccountToken(parts[0], parts[1], parts[2], onFinish);
      }))
    return;
  accountToken = TextOf(data, k::kKeyToken);
  CheckAccount(onFinish);
}

void ServerSession::OnAccountCheckReply(const Json* data, const OnFinish& onFinish) {
  // Only a reply that reads can say the account is new: anything else would set the
  // player's save aside for a reply that was damaged.
  if (FailedUnreadable(Readable(data, k::kKeyUserId, {k::kKeySecondFlag}),
                       [onFinish](ServerSession& s) { s.CheckAccount(onFinish); }))
    return;
  hasFX = IntOf(data, k::kKeySecondFlag) == 1;
  if (!TextOf(data, k::kKeyUserId).empty()) {
    RequestOwnProfile(onFinish);
    return;
  }
  // A new account: only this server's save goes aside (kept as an unreadable one is), so
  // the game starts anew without losing other servers' saves or the settings.
  SetAsideWithTip();
  // The configuration's head is a platform word ("desktop"): its letters stay out of the name.
  userName = std::string(kNewNamePrefix);
  for (char c : configHead)
    if (!std::isalpha(static_cast<unsigned char>(c))) userName += c;
  RegisterUser(userName, 0, onFinish);
}

void ServerSession::OnRegisterReply(const Json* data, const OnFinish& onFinish) {
  const bool readable = Readable(data, k::kKeyUserId, {}) && !TextOf(data, k::kKeyUserId).empty();
  if (FailedUnreadable(readable, [name = userName, onFinish](ServerSession& s) { s.RegisterUser(name, 0, onFinish); }))
    return;
  userId = TextOf(data, k::kKeyUserId);
  AndroidBridge::GetInstance().ReportEvent(userId, userName, serverId, serverName, 1, 1,
                                           std::string(kRegisterEventText));
  if (onFinish) onFinish(data);
}

void ServerSession::OnProfileReply(const Json* data, const OnFinish& onFinish) {
  const bool readable =
      Readable(data, k::kKeyUserId, {k::kKeyName, k::kKeyLevel, k::kKeyAvatar, k::kKeySaveCount, k::kKeyGrade}) &&
      !TextOf(data, k::kKeyUserId).empty() && TextOrAbsent(*data, k::kKeySaveText);
  if (FailedUnreadable(readable, [onFinish](ServerSession& s) { s.RequestOwnProfile(onFinish); })) return;
  if (HasValue(data, k::kKeyName)) userName = TextOf(data, k::kKeyName);
  if (HasValue(data, k::kKeyGrade)) SetAccountGrade(TextOf(data, k::kKeyGrade));
  avatarId = IntOf(data, k::kKeyAvatar);
  OnLoginReply(data, onFinish);
}

void ServerSession::OnLoginReply(const Json* data, const OnFinish& onFinish) {
  userId = TextOf(data, k::kKeyUserId);
  AndroidBridge::GetInstance().ReportEvent(userId, userName, serverId, serverName, IntOf(data, k::kKeyLevel) + 1,
                                           accountGrade, std::string(kLoginEventText));
  MergeSave(data != nullptr ? *data : Json());
  if (onFinish) onFinish(data);
}

void ServerSession::MergeSave(const Json& data) {
  SaveFile& save = SaveFile::GetInstanceSave();
  // The local copy; one that cannot be read is left for LoadSave to set aside.
  std::optional<std::string> local;
  std::optional<Json> localTable;
  try {
    local = save.LoadSaveText("");
    if (local) localTable = SaveTable(*local);
  } catch (const InvalidValueError&) {
    local.reset();
  }
  const std::string serverText = TextOf(&data, k::kKeySaveText);
  // The server copy counts only when it deciphers to a save table with a counter.
  std::optional<Json> serverTable;
  if (!serverText.empty()) {
    try {
      if (const auto plain = save.LoadSaveText(serverText)) serverTable = SaveTable(*plain);
    } catch (const InvalidValueError&) {
      engine::Log::Warning("the server's save copy could not be read; the local save stays");
    }
  }
  const bool localReadable = local && localTable;
  auto digestOk = [&] {
    return SaveFile::CheckSaveText(*local, userId, serverId) || SaveFile::CheckSaveText(*local, "", serverId);
  };
  if (localReadable) {
    const int localCount = CounterOf(*localTable);
    if (serverTable) {
      const std::string member = TextOf(&data, k::kKeySaveCount);
      const bool newer = !member.empty() && localCount < IntOf(member);
      const bool damaged = !digestOk();
      if (newer || localCount < CounterOf(*serverTable) || damaged) {
        // A sound older copy makes way for the newer one without a word; a damaged one is told.
        if (damaged) {
          SetAsideWithTip();
        } else {
          SaveFile::SetAsideStoredSave();
        }
        save.StoreSaveText(serverText, false);
      }
    } else if (serverText.empty() && !digestOk()) {
      // No copy on the server and a local save that is not this account's: a new game.
      SetAsideWithTip();
    }
    return;
  }
  if (serverTable) {
    // An unreadable local text is kept aside before the copy takes its place.
    SetAsideWithTip();
    save.StoreSaveText(serverText, false);
  }
}

void ServerSession::SetAsideWithTip() {
  if (!engine::Prefs::Get().HasKey(SaveFile::SaveKeyOf(serverId))) return;
  SaveFile::SetAsideStoredSave();
  // Shown when the game starts, as for a save that cannot be read.
  SaveFile::GetInstanceSave().unreadableSave = true;
}

}  // namespace game
