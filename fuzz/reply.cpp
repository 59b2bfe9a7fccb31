// A game server's reply to a request of the game, as the session reads it: the login chain,
// the uploads, the heartbeat, the pending list, the rank score and the rank rows. The first
// byte picks the request answered and whether the harness signs the reply's data as the
// server does (so inputs get past the check); the rest is the reply's text.
// Whatever comes: the local save is never lost (it stays, or a copy of it is kept aside), a
// reply reaches its handler only when it is well formed, signed and a success, and the
// account check starts a new account only for a reply whose id is the empty text.

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzReset.h"
#include "FuzzTarget.h"
#include "core/OutsideJson.h"
#include "data/SaveFile.h"
#include "engine/HttpMessage.h"
#include "engine/JsonShape.h"
#include "engine/Prefs.h"
#include "online/CumulativeRankPanel.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"

namespace {

using game::OutsideJson;
using game::SaveFile;
using game::ServerSession;
using Json = ServerSession::Json;
namespace k = game::OnlineKeys;

enum Kind : int {
  kToken,
  kCheck,
  kProfile,
  kRegister,
  kHeartbeat,
  kRankScore,
  kRankList,
  kPending,
  kSaveUpload,
  kProgressUpload,
  kUserSave,
  kServerList,
  kKinds
};

// The request of the kind, sent through the session's catalogue; the final callback counts.
void Ask(ServerSession& s, int kind, const game::OnFinish& done) {
  switch (kind) {
    case kToken:
      return s.RequestAccountToken("desktop", "id", "", done);
    case kCheck:
      return s.CheckAccount(done);
    case kProfile:
      return s.RequestOwnProfile(done);
    case kRegister:
      return s.RegisterUser("name", 0, done);
    case kHeartbeat:
      return s.SendHeartbeat(3, done);
    case kRankScore:
      SaveFile::GetInstanceSave().SetServerPrefInt(std::string(k::kRankKeyLunjian), -1);
      return s.SubmitRankScore(game::RKType::lunjian, done);
    case kRankList:
      return s.RequestRankList(1, [done](const Json* data) {
        // What the board reads of each row.
        if (data != nullptr)
          for (const Json& row : game::CumulativeRankPanel::RankList(*data))
            if (row.is_object()) (void)row.contains(std::string(k::kKeyName));
        done(data);
      });
    case kPending:
      return s.QueryPendingList(done);
    case kSaveUpload:
      return s.PostJsonRequest7(3, "1", "copy", done);
    case kProgressUpload:
      return s.PostJsonRequest6(3, "1", done);
    case kUserSave:
      return s.RequestUserSave("100001", done);
    default:
      return s.RequestServerList(done);
  }
}

// The text with its data signed at its own time, as the server would sign it; unchanged
// when it is no reply.
std::string Signed(const std::string& text) {
  if (!engine::JsonShapeWithin(text, ServerSession::kMaxReplyDepth)) return text;
  Json reply = OutsideJson::Parse(text, OutsideJson::kStoredCap);
  if (!reply.is_object() || !reply.contains("data") || !reply.contains("time")) return text;
  const Json& time = reply["time"];
  const std::string timeText = time.is_string() ? time.get<std::string>() : time.dump();
  reply["sign"] = ServerSession::ReplySignature(reply["data"], timeText);
  return ServerSession::BodyText(reply);
}

int FuzzReply(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetGame();
  ServerSession& session = fuzz::Session();
  engine::Prefs& prefs = engine::Prefs::Get();
  // The player's own save, which no reply may lose.
  Json table = Json::object();
  table[std::string(SaveFile::kCounterKey)] = 5;
  table[std::string(SaveFile::kDigestKey)] = std::string(SaveFile::kPlaceholder);
  std::string plain = table.dump();
  plain.replace(plain.find(SaveFile::kPlaceholder), SaveFile::kPlaceholder.size(),
                SaveFile::ComputeDigest(fuzz::kUserId, fuzz::kServerId, plain));
  SaveFile::GetInstanceSave().StoreSaveText(plain, true);
  const std::string stored = prefs.GetString(SaveFile::SaveKeyOf(fuzz::kServerId), "");

  const int kind = (data[0] & 0x7f) % kKinds;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 0x80) != 0) text = Signed(text);

  game::OnFinish handler;
  session.replyHook = [&handler](const ServerSession::Request&, game::OnFinish onFinish) {
    if (!handler) handler = std::move(onFinish);
  };
  Ask(session, kind, [](const Json*) {});
  FUZZ_CHECK(static_cast<bool>(handler) || kind == kRankScore);
  if (!handler) return 0;
  // Whatever the handler asks next goes nowhere.
  session.replyHook = [](const ServerSession::Request&, game::OnFinish) {};
  session.sent.clear();
  bool handled = false;
  const size_t cap = kind == kProfile || kind == kUserSave ? OutsideJson::kStoredCap : 0;
  ServerSession::RequestEnvelope envelope{"http://127.0.0.1:1/game/x", Json::object(),
                                          [&](const Json* reply) {
                                            handled = true;
                                            handler(reply);
                                          },
                                          std::string(ServerSession::kDefaultTag), cap};
  engine::HttpResponse response;
  response.status = 200;
  response.body = text;
  session.HandleReply(envelope, response);

  const ServerSession::CheckedReply checked = ServerSession::CheckReply(text, cap);
  if (handled) FUZZ_CHECK(checked.wellFormed && checked.signatureOk && checked.code == k::kCodeSuccess);
  bool kept = false;
  for (const std::string& key : prefs.Keys()) kept = kept || prefs.GetString(key, "") == stored;
  FUZZ_CHECK(kept);
  if (kind == kCheck) {
    for (const ServerSession::Request& r : session.sent) {
      if (r.request != ServerSession::kRegister) continue;
      const Json* d = checked.data ? &*checked.data : nullptr;
      FUZZ_CHECK(d != nullptr && d->is_object() && d->contains("uid") && (*d)["uid"] == "");
    }
  }
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(reply, FuzzReply)
