#pragma once

// The game's single connection to its game server: the account, the chosen server, the
// server clock, and every request in one signed envelope.
//
//   session->RequestRankList(2, [](const nlohmann::ordered_json* data) { ... });
//
// A request is a JSON body posted with a time header and a signature header (MD5 of the
// body text + time + signing text); the reply's own signature is checked before anything
// in it is trusted, then its code is dispatched: success calls back, a notice shows a tip,
// the fatal code and failures show a dialog (a retry sends the envelope again, newly
// signed). The session is a scene object of the game scene; each frame, while a player
// record exists, it keeps the clock, sends a heartbeat every 120 s and tries the save
// upload every 300 s.
//
// A stand-in may answer requests through replyHook: no network and no dialog then.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/OnFinish.h"
#include "data/SaveServer.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
struct HttpResponse;
class HttpCall;
}  // namespace engine

namespace game {

// Kinds of ranking values; a kind is sent as its number + 1.
enum class RKType : int { lunjian = 0, ktmBoShu = 1 };

// A parameterless completion callback.
using OnDHFinish = std::function<void()>;

class ServerSession : public engine::Behaviour, public SaveServer {
 public:
  using Json = nlohmann::ordered_json;

  // Tags: how an error reply is presented.
  static constexpr std::string_view kDefaultTag = "dialog";
  static constexpr std::string_view kCallbackTag = "callback";
  static constexpr std::string_view kQuietTag = "quiet";
  static constexpr std::string_view kQuietTag2 = "quiet2";
  // The scene in which the first button of an error dialog ends the application.
  static constexpr std::string_view kQuitSceneName = "Boot";
  static constexpr std::string_view kDefaultUserName = "无名";
  static constexpr std::string_view kLoadingText = "加载中……";
  static constexpr std::string_view kQuitLabel = "退出";
  static constexpr std::string_view kRetryLabel = "重试";
  static constexpr std::string_view kThirdLabel = "返回";
  static constexpr std::string_view kNetworkFailureText = "网络连接失败，请检查网络后重试";
  static constexpr std::string_view kSignatureFailureText = "数据校验失败，请重新启动游戏";
  static constexpr double kHeartbeatSeconds = 120.0;
  static constexpr double kUploadSeconds = 300.0;
  static constexpr double kPendingRepeatSeconds = 2.0;
  // The login chain's wait between the start reply and the token request (unscaled).
  static constexpr double kTokenDelaySeconds = 2.0;
  // A new account's name: this, then the configuration's first part.
  static constexpr std::string_view kNewNamePrefix = "侠客";
  static constexpr std::string_view kRegisterEventText = "register";
  static constexpr std::string_view kLoginEventText = "login";

  // The live session, or null.
  static inline engine::Ref<ServerSession> instance;
  // The chosen server's id is SaveServer::serverId, read here as ServerSession::serverId.
  static inline std::string serverName;

  std::string baseUrl;
  std::string accountToken;  // a secret: never logged or shown
  std::string userId;
  std::string userName;
  int avatarId = 0;
  int accountGrade = 0;
  std::string notice;
  bool hasEm = false;  // mail is waiting
  bool hasFX = false;
  std::string configHead;
  // The server clock in Unix seconds.
  int64_t time = 0;
  double secondTimer = 0;
  double heartbeatTimer = 0;
  double uploadTimer = 0;

  // Sets instance; the base address by the platform text.
  ServerSession();
  void OnAttached() override;
  // OnlineServices' clock and account id read the live session (instance) from now on.
  static void InstallAsOnlineSession();
  void OnDestroy() override;
  // The upkeep with the frame's unscaled duration.
  void Update() override;
  // What the save asks of the session.
  const std::string& AccountId() const override { return userId; }
  int64_t ServerClock() const override { return time; }
  void UploadProgress(int level, const std::string& saveCount, OnFinish onFinish) override {
    PostJsonRequest6(level, saveCount, std::move(onFinish));
  }
  void UploadSave(int value, const std::string& saveCount, const std::string& saveText, OnFinish onFinish) override {
    PostJsonRequest7(value, saveCount, saveText, std::move(onFinish));
  }
  void Upkeep(double unscaledSeconds);

  // ---- The envelope ----
  struct RequestEnvelope {
    std::string url;
    Json body;
    OnFinish onFinish;
    std::string tag;
    size_t replyCap = 0;  // 0: the usual reply cap
  };
  // The request routine; the caller starts it on the session (StartRoutine).
  engine::Routine SendSignedRequest(std::string url, Json body, OnFinish onFinish, std::string tag);
  // Sends the envelope, waits for the transfer, handles the reply.
  engine::Routine RunSignedRequest(RequestEnvelope envelope);
  // What is done with the transfer's outcome (also for fuzzing): checked, then dispatched.
  void HandleReply(const RequestEnvelope& envelope, const engine::HttpResponse& response);
  // The dialog of a reply whose signature does not match: both buttons quit.
  void ShowSignatureFailure();
  void SetAccountGrade(const std::string& text);
  // The clock step of a checked reply: time = t (also back); the record's lastServerTime
  // and playClock only move forward.
  void TakeServerTime(int64_t t);

  // The body as sent: compact, members in order, pure ASCII (\u escapes); a body never
  // given a member or type is the empty text.
  static std::string BodyText(const Json& body);
  // Lowercase hex MD5 of body text + time text + signing text.
  static std::string RequestSignature(const std::string& bodyText, const std::string& timeText);
  // What a reply's signature must be for its data at its time text.
  static std::string ReplySignature(const Json& data, const std::string& timeText);
  // The signing text: its setting, else the built-in one. A secret.
  static std::string SigningText();

  // One reply read and checked. Not well formed: a failed transfer.
  struct CheckedReply {
    bool wellFormed = false;
    bool signatureOk = false;
    int64_t time = 0;
    std::string code;
    std::string message;
    std::optional<Json> data;  // none for the empty text
  };
  static CheckedReply CheckReply(std::string_view text, size_t cap);
  // An arena answer (the arena's own form: code, message, data, not signed): its code
  // (-1 for one that is not an answer), its message when a text, and its data. Bounded
  // in size and depth like a reply that carries a save.
  struct ArenaAnswer {
    int code = -1;
    std::string message;
    Json data;
  };
  static ArenaAnswer ReadArenaAnswer(std::string_view body);
  // Replies nest far less than this; a deeper text is refused before it is parsed, since
  // copying, comparing or signing a value recurses over its depth.
  static constexpr size_t kMaxReplyDepth = 64;

  // ---- What a stand-in sees ----
  enum RequestKind : int {
    kServerList = 1,
    kStart = 2,
    kToken = 3,
    kAccountCheck = 4,
    kOwnProfile = 5,
    kProgressUpload = 6,
    kSaveUpload = 7,
    kRegister = 8,
    kUserSave = 9,
    kHeartbeat = 10,
    kRankScore = 11,
    kRankList = 12,
    kPendingList = 13,
  };
  struct Request {
    int request = 0;  // a RequestKind
    int value = 0;    // the level or number of the uploads
    std::string saveCount;
    std::string saveText;  // full save uploads only
    std::string path;
    Json body;
  };
  // The latest requests, oldest first (at most kSentKept).
  static constexpr size_t kSentKept = 16;
  std::vector<Request> sent;
  // When set, answers every request instead of the network.
  std::function<void(const Request&, OnFinish)> replyHook;

  // ---- The request catalogue ----
  void RequestServerList(OnFinish onFinish);
  void StartLogin(OnFinish onFinish);
  void RequestAccountToken(const std::string& part0, const std::string& part1, const std::string& part2,
                           OnFinish onFinish);
  void CheckAccount(OnFinish onFinish);
  void RequestOwnProfile(OnFinish onFinish);
  void RegisterUser(const std::string& name, int number, OnFinish onFinish);
  void RequestUserSave(const std::string& otherUserId, OnFinish onFinish);
  void SendHeartbeat(int level, OnFinish onFinish);
  // The progress upload: the hero's level and the save counter.
  void PostJsonRequest6(int value, const std::string& saveCount, OnFinish onFinish);
  // The save upload. A success whose data is the empty text still answers it: its
  // callback then gets an empty table, so the caller can tell an answer from none.
  void PostJsonRequest7(int value, const std::string& saveCount, const std::string& saveText, OnFinish onFinish);
  void PostRankScore(int kind, int value, OnFinish onFinish);
  void RequestRankList(int kind, OnFinish onFinish);
  // An empty pending list is asked once more 2 s later, that reply going to the callback.
  void QueryPendingList(OnFinish onFinish);
  void RequestAndContinue();
  // Appends the key to the body's requested fields, making the list first.
  static void AddRequestedField(Json& body, std::string_view key);
  // Posts the player's value of the kind only when it differs from the last one the
  // server acknowledged for this server; else calls back at once with none.
  void SubmitRankScore(RKType kind, OnFinish onFinish);

  // ---- Reply handlers; the login chain's final callback is carried down ----
  void OnStartReply(const Json* data, const OnFinish& onFinish);
  void OnTokenReply(const Json* data, const OnFinish& onFinish);
  void OnAccountCheckReply(const Json* data, const OnFinish& onFinish);
  void OnProfileReply(const Json* data, const OnFinish& onFinish);
  void OnRegisterReply(const Json* data, const OnFinish& onFinish);
  void OnLoginReply(const Json* data, const OnFinish& onFinish);
  void OnHeartbeatReply(const Json* data, const OnFinish& onFinish);
  void OnRankScoreStored(const std::string& key, int value, const Json* data, const OnFinish& onFinish);

 private:
  void Send(Request request, OnFinish onFinish, size_t replyCap);
  std::shared_ptr<engine::HttpCall> StartTransfer(const RequestEnvelope& envelope);
  void ShowNetworkFailure(const RequestEnvelope& envelope);
  // The network dialog whose retry runs retry: a request failed or its reply, though
  // signed, could not be read.
  void ShowNetworkFailure(std::function<void()> retry);
  // A checked reply whose data the login chain cannot read: a failed request, retried
  // through the dialog by sending it again; false when the data reads.
  bool FailedUnreadable(bool readable, std::function<void(ServerSession&)> resend);
  void Retry(const RequestEnvelope& envelope);
  void HideLoading();
  void ShowNoticeTip(const std::string& message);
  engine::Routine RepeatPendingQuery(OnFinish onFinish);
  engine::Routine DelayedTokenRequest(std::vector<std::string> parts, OnFinish onFinish);
  // The login reply's save against the stored one of the current server (see LoginChain.cpp).
  void MergeSave(const Json& data);
  // Sets this server's stored save aside (when there is one) and has the game show the
  // unreadable-save tip when it starts.
  static void SetAsideWithTip();
  Json TokenBody() const;
};

}  // namespace game
