// The request catalogue of ServerSession: paths, bodies and what is done with each reply
// before the caller's callback.

#include <utility>

#include "core/GameCtl.h"
#include "core/OutsideJson.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"

namespace game {

namespace k = OnlineKeys;
using Json = ServerSession::Json;

namespace {
std::string Key(std::string_view key) { return std::string(key); }
}  // namespace

// ordered_json keeps members in the order they are added, so the token stands first in each body
// that starts from this one.
Json ServerSession::TokenBody() const {
  Json body = Json::object();
  body[Key(k::kKeyToken)] = accountToken;
  return body;
}

void ServerSession::Send(Request request, OnFinish onFinish, size_t replyCap) {
  // The oldest goes before the new one is added, so the record never grows past kSentKept.
  if (sent.size() >= kSentKept) sent.erase(sent.begin());
  sent.push_back(request);
  if (replyHook) {
    replyHook(request, std::move(onFinish));
    return;
  }
  // A session outside any scene (a test's record of what was asked) sends nothing.
  engine::Object* owner = GetObject();
  if (owner == nullptr || !owner->ActiveInHierarchy()) return;
  if (request.request == kSaveUpload) {
    // A success with the empty text hands on none; the upload was answered all the same.
    onFinish = [inner = std::move(onFinish)](const Json* data) {
      // Static, so the pointer handed to the callback stays valid after this lambda returns.
      static const Json answered = Json::object();
      if (inner) inner(data != nullptr ? data : &answered);
    };
  }
  // The body can be moved out here because the record in sent already holds its own copy.
  RequestEnvelope envelope{baseUrl + request.path, std::move(request.body), std::move(onFinish),
                           std::string(kDefaultTag), replyCap};
  StartRoutine(RunSignedRequest(std::move(envelope)));
}

void ServerSession::RequestServerList(OnFinish onFinish) {
  // No member at all: the body text is empty and the signature covers time and signing text.
  Send(Request{kServerList, 0, {}, {}, Key(k::kPathServerList), Json()}, std::move(onFinish), 0);
}

// The caller's callback is not run here but passed on to OnStartReply, which receives it together
// with the reply's data.
void ServerSession::StartLogin(OnFinish onFinish) {
  Json body = Json::object();
  body[Key(k::kKeyStart1)] = k::kStartValue1;
  body[Key(k::kKeyStart2)] = k::kStartValue2;
  Send(
      Request{kStart, 0, {}, {}, Key(k::kPathStart), std::move(body)},
      [this, onFinish = std::move(onFinish)](const Json* data) { OnStartReply(data, onFinish); }, 0);
}

void ServerSession::RequestAccountToken(const std::string& part0, const std::string& part1, const std::string& part2,
                                        OnFinish onFinish) {
  Json body = Json::object();
  body[Key(k::kKeyConfig[0])] = part0;
  body[Key(k::kKeyConfig[1])] = part1;
  body[Key(k::kKeyConfig[2])] = part2;
  Send(
      Request{kToken, 0, {}, {}, Key(k::kPathToken), std::move(body)},
      [this, onFinish = std::move(onFinish)](const Json* data) { OnTokenReply(data, onFinish); }, 0);
}

void ServerSession::CheckAccount(OnFinish onFinish) {
  Json body = TokenBody();
  body[Key(k::kKeyServerId)] = serverId;
  Send(
      Request{kAccountCheck, 0, {}, {}, Key(k::kPathAccountCheck), std::move(body)},
      [this, onFinish = std::move(onFinish)](const Json* data) { OnAccountCheckReply(data, onFinish); }, 0);
}

// The body holds the token and one list of seven field names. The reply carries a save text, so it
// is read under the stored-save cap instead of the usual one that 0 selects.
void ServerSession::RequestOwnProfile(OnFinish onFinish) {
  Json body = TokenBody();
  for (std::string_view field :
       {k::kKeyUserId, k::kKeyName, k::kKeyLevel, k::kKeyAvatar, k::kKeySaveCount, k::kKeySaveText, k::kKeyGrade})
    AddRequestedField(body, field);
  Send(
      Request{kOwnProfile, 0, {}, {}, Key(k::kPathUserFields), std::move(body)},
      [this, onFinish = std::move(onFinish)](const Json* data) { OnProfileReply(data, onFinish); },
      OutsideJson::kStoredCap);
}

void ServerSession::RegisterUser(const std::string& name, int number, OnFinish onFinish) {
  Json body = Json::object();
  body[Key(k::kKeyName)] = name;
  body[Key(k::kKeyLevel)] = number;
  body[Key(k::kKeyToken)] = accountToken;
  Send(
      Request{kRegister, number, {}, {}, Key(k::kPathRegister), std::move(body)},
      [this, onFinish = std::move(onFinish)](const Json* data) { OnRegisterReply(data, onFinish); }, 0);
}

// Uses the same path as the own profile, but names the user and asks only for save text and grade.
// The reply goes straight to the caller, past OnProfileReply.
void ServerSession::RequestUserSave(const std::string& otherUserId, OnFinish onFinish) {
  Json body = Json::object();
  body[Key(k::kKeyUserId)] = otherUserId;
  body[Key(k::kKeyToken)] = accountToken;
  AddRequestedField(body, k::kKeySaveText);
  AddRequestedField(body, k::kKeyGrade);
  Send(Request{kUserSave, 0, {}, {}, Key(k::kPathUserFields), std::move(body)}, std::move(onFinish),
       OutsideJson::kStoredCap);
}

void ServerSession::SendHeartbeat(int level, OnFinish onFinish) {
  Json body = TokenBody();
  body[Key(k::kKeyLevel)] = level;
  Send(
      Request{kHeartbeat, level, {}, {}, Key(k::kPathHeartbeat), std::move(body)},
      [this, onFinish = std::move(onFinish)](const Json* data) { OnHeartbeatReply(data, onFinish); }, 0);
}

// Shares its path with PostJsonRequest7; the body differs only in having no save text.
void ServerSession::PostJsonRequest6(int value, const std::string& saveCount, OnFinish onFinish) {
  Json body = Json::object();
  body[Key(k::kKeyLevel)] = value;
  body[Key(k::kKeySaveCount)] = saveCount;
  body[Key(k::kKeyToken)] = accountToken;
  Send(Request{kProgressUpload, value, saveCount, {}, Key(k::kPathRecordUpload), std::move(body)}, std::move(onFinish),
       0);
}

void ServerSession::PostJsonRequest7(int value, const std::string& saveCount, const std::string& saveText,
                                     OnFinish onFinish) {
  Json body = Json::object();
  body[Key(k::kKeyLevel)] = value;
  body[Key(k::kKeySaveCount)] = saveCount;
  body[Key(k::kKeySaveText)] = saveText;
  body[Key(k::kKeyToken)] = accountToken;
  Send(Request{kSaveUpload, value, saveCount, saveText, Key(k::kPathRecordUpload), std::move(body)},
       std::move(onFinish), 0);
}

// The kind is sent as given. It is already the server's number, so a caller that starts from an
// RKType adds the one itself, as SubmitRankScore does.
void ServerSession::PostRankScore(int kind, int value, OnFinish onFinish) {
  Json body = TokenBody();
  body[Key(k::kKeyKind)] = kind;
  body[Key(k::kKeyValue)] = value;
  Send(Request{kRankScore, value, {}, {}, Key(k::kPathRankScore), std::move(body)}, std::move(onFinish), 0);
}

void ServerSession::RequestRankList(int kind, OnFinish onFinish) {
  Json body = TokenBody();
  body[Key(k::kKeyKind)] = kind;
  Send(Request{kRankList, kind, {}, {}, Key(k::kPathRankList), std::move(body)}, std::move(onFinish), 0);
}

// The wrapper inspects only the first reply. The repeat is sent with the bare callback, so an
// empty second list cannot start a third request.
void ServerSession::QueryPendingList(OnFinish onFinish) {
  Send(
      Request{kPendingList, 0, {}, {}, Key(k::kPathPendingList), TokenBody()},
      [this, onFinish = std::move(onFinish)](const Json* data) {
        const Json* list = nullptr;
        if (data != nullptr && data->is_object()) {
          const auto it = data->find(Key(k::kKeyPendingList));
          if (it != data->end()) list = &*it;
        }
        // Json's empty() is true for null, [] and {} but false for any string, so the empty text
        // needs its own test. A missing member counts as empty too.
        const bool empty = list == nullptr || list->empty() || (list->is_string() && list->get<std::string>().empty());
        if (!empty) {
          if (onFinish) onFinish(data);
          return;
        }
        // Asked once more; that reply goes to the callback whatever its list holds.
        if (replyHook) {
          Send(Request{kPendingList, 0, {}, {}, Key(k::kPathPendingList), TokenBody()}, onFinish, 0);
        } else {
          StartRoutine(RepeatPendingQuery(onFinish));
        }
      },
      0);
}

// The callback is taken by value so that it lives in the routine while it waits. The wait runs on
// real time, so a changed time scale does not stretch it.
engine::Routine ServerSession::RepeatPendingQuery(OnFinish onFinish) {
  co_await engine::WaitSecondsRealtime(kPendingRepeatSeconds);
  Send(Request{kPendingList, 0, {}, {}, Key(k::kPathPendingList), TokenBody()}, std::move(onFinish), 0);
}

void ServerSession::RequestAndContinue() {
  QueryPendingList([](const Json*) {});
}

// Indexing creates the member as null, which is not an array, so the first call makes the list and
// later calls append to it. Adding "a" and then "b" leaves ["a","b"]; any other type found there
// is replaced.
void ServerSession::AddRequestedField(Json& body, std::string_view key) {
  if (!body.is_object()) body = Json::object();
  Json& fields = body[Key(k::kKeyFields)];
  if (!fields.is_array()) fields = Json::array();
  fields.push_back(Key(key));
}

// The running game's record is preferred to the save file's, and without either the value is 0. A
// kind outside the two cases returns without calling back.
void ServerSession::SubmitRankScore(RKType kind, OnFinish onFinish) {
  const GameCtl* ctl = GameCtl::instance.Get();
  const PlayerData* player = ctl != nullptr && ctl->playerData ? ctl->playerData.get() : nullptr;
  if (player == nullptr) player = SaveFile::GetInstanceSave().player.get();
  std::string key;
  int value = 0;
  switch (kind) {
    case RKType::lunjian:
      key = Key(k::kRankKeyLunjian);
      value = player != nullptr ? player->rankScore : 0;
      break;
    case RKType::ktmBoShu:
      key = Key(k::kRankKeyBoShu);
      value = player != nullptr ? player->GetNumberText78() : 0;
      break;
    default:
      return;
  }
  SaveFile& save = SaveFile::GetInstanceSave();
  // The default is 0, so a score of 0 that was never stored is not sent. With 120 stored, 120
  // calls back at once and 130 is posted.
  if (save.GetServerPrefInt(key, 0) == value) {
    if (onFinish) onFinish(nullptr);
    return;
  }
  // The value is captured as sent: if the score rises while the request is under way, the later
  // score still differs from the stored one and is posted next time.
  PostRankScore(static_cast<int>(kind) + 1, value,
                [this, key, value, onFinish = std::move(onFinish)](const Json* data) {
                  OnRankScoreStored(key, value, data, onFinish);
                });
}

// Send uses the default tag, whose callback runs on the success code only. After a failure the old
// value therefore stays, and the next submission tries again.
void ServerSession::OnRankScoreStored(const std::string& key, int value, const Json* data, const OnFinish& onFinish) {
  SaveFile::GetInstanceSave().SetServerPrefInt(key, value);
  if (onFinish) onFinish(data);
}

// Only a flag of exactly 1 sets the mark; 0, 2 or null data clears it.
void ServerSession::OnHeartbeatReply(const Json* data, const OnFinish& onFinish) {
  // The flag as a whole number; a reply without it, or with something else, clears the mark.
  int64_t flag = 0;
  if (data != nullptr && data->is_object()) {
    const auto it = data->find(Key(k::kKeyMailFlag));
    if (it != data->end()) {
      // A throw while reading the flag counts as 0, so the mark is still updated and the caller
      // still gets its callback.
      try {
        flag = Utils::ParseLongOr(*it, 0);
      } catch (const std::exception&) {
        flag = 0;
      }
    }
  }
  hasEm = flag == 1;
  if (onFinish) onFinish(data);
}

}  // namespace game
