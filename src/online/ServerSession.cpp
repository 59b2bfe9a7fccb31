/*
 * Carries a request from its envelope to its outcome and keeps the server clock between replies.
 * RunSignedRequest has StartTransfer sign and post the envelope, waits for the transfer, then
 * gives the response to HandleReply. That checks it with CheckReply, takes its time and picks a
 * callback, a tip or a dialog by its code; a dialog's retry starts the same routine again with a
 * kept copy of the envelope. Upkeep works beside this each frame and shares the clock and the
 * save's player record with it.
 */
#include "online/ServerSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <utility>

#include "core/GameCtl.h"
#include "core/OnlineServices.h"
#include "core/OutsideJson.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/HttpCall.h"
#include "engine/JsonShape.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "online/AndroidBridge.h"
#include "online/OnlineKeys.h"
#include "protocol/GameProtocol.h"

namespace game {

namespace k = OnlineKeys;

namespace {

// The characters are passed as unsigned char because tolower is undefined for negative values,
// which a plain char may hold.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A member's text: a text as it stands, a whole number as its decimal text; none otherwise.
std::optional<std::string> MemberText(const ServerSession::Json& reply, std::string_view key) {
  const auto it = reply.find(std::string(key));
  if (it == reply.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Tested before the signed case because is_number_integer is also true for unsigned values, and
  // one above the int64_t range would come out negative there.
  if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return std::nullopt;
}

// The whole text must be one number: "170" gives 170, while "", "170x", " 170" and a value too
// large for int64_t give none.
std::optional<int64_t> ParseTime(const std::string& text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TipLayout* Tips() {
  GameCtl* ctl = GameCtl::instance.Get();
  return ctl != nullptr ? ctl->tipLayout.Get() : nullptr;
}

// The returned test shares ownership of the call, so the call lives as long as something may still
// ask whether it is done.
std::function<bool()> CallDone(std::shared_ptr<engine::HttpCall> call) {
  return [call = std::move(call)] { return call->Done(); };
}

OnBtnSelectDlg QuitButton() {
  return [] {
    engine::Device::Get().RequestQuit();
    return true;
  };
}

}  // namespace

ServerSession::ServerSession() {
  userName = std::string(kDefaultUserName);
  const engine::Prefs& prefs = engine::Prefs::Get();
  baseUrl = prefs.GetString(std::string(k::kBaseUrlSetting), std::string(k::kDefaultBaseUrl));
  // For every platform text but kFirstUrlPlatform the second address, with its own setting and
  // default, replaces the first.
  if (AndroidBridge::GetInstance().GetPlatformText() != k::kFirstUrlPlatform)
    baseUrl = prefs.GetString(std::string(k::kBaseUrl2Setting), std::string(k::kDefaultBaseUrl2));
}

// The live session is the one the scene holds: a plain instance is never it.
void ServerSession::OnAttached() {
  instance = this;
  // SaveServer is the second base, so the cast may shift the pointer; a null instance stays null.
  // The session is looked up at each call, not when this is set.
  findLive = [] { return static_cast<SaveServer*>(instance.Get()); };
}

// The functions capture nothing and look up instance at each call, so they may be installed before
// a session exists; until then they give 0 and the empty text.
void ServerSession::InstallAsOnlineSession() {
  OnlineServices::Session session;
  session.serverTime = [] { return instance != nullptr ? instance->time : int64_t{0}; };
  session.accountId = [] { return instance != nullptr ? instance->userId : std::string(); };
  OnlineServices::InstallSession(std::move(session));
}

void ServerSession::OnDestroy() {
  // If another session has become the live one, destroying this one must not clear it.
  if (instance == this) instance = nullptr;
}

// ---- Upkeep ----

void ServerSession::Update() { Upkeep(engine::Time::UnscaledDeltaD()); }

// Without a player record the timers stand still, so no time piles up before one is loaded. One
// frame moves the clock by at most one second, however long it lasted.
void ServerSession::Upkeep(double unscaledSeconds) {
  SaveFile& save = SaveFile::GetInstanceSave();
  if (!save.player) return;
  secondTimer += unscaledSeconds;
  heartbeatTimer += unscaledSeconds;
  uploadTimer += unscaledSeconds;
  if (secondTimer > 1.0) {
    secondTimer = 0;  // the rest of the second is dropped
    time += 1;
    save.player->clock = time;
  }
  if (heartbeatTimer > kHeartbeatSeconds) {
    heartbeatTimer = 0;
    // Without a game controller or a hero the heartbeat still goes out, with level 0.
    int level = 0;
    if (GameCtl* ctl = GameCtl::instance.Get()) {
      if (auto hero = ctl->GetPlayerUnit()) level = hero->GetLevel();
    }
    SendHeartbeat(level, nullptr);
  }
  if (uploadTimer > kUploadSeconds) {
    uploadTimer = 0;
    save.UploadSaveIfPending(nullptr);
  }
}

// ---- Signing ----

std::string ServerSession::SigningText() {
  return engine::Prefs::Get().GetString(std::string(k::kSigningSetting), std::string(protocol::kDefaultSigningText));
}

std::string ServerSession::BodyText(const Json& body) { return protocol::CompactAscii(body); }

std::string ServerSession::RequestSignature(const std::string& bodyText, const std::string& timeText) {
  return Lower(Utils::Md5Hex(protocol::RequestSignedText(bodyText, timeText, SigningText())));
}

// CheckReply lowercases the received signature before comparing, so both branches must yield
// lowercase hex. Data signed over the time alone is hashed by a different function from the rest.
std::string ServerSession::ReplySignature(const Json& data, const std::string& timeText) {
  const std::string text = protocol::ReplySignedText(data, timeText, SigningText());
  return protocol::SignedOverTimeOnly(data) ? Lower(Utils::Md5Hex(text)) : Utils::Md5HexUtf8(text);
}

// Text that nests too deep or is not an object leaves code -1 and null data. An unreadable code
// also gives -1, but the message and data are still taken.
ServerSession::ArenaAnswer ServerSession::ReadArenaAnswer(std::string_view body) {
  ArenaAnswer a;
  if (!engine::JsonShapeWithin(body, kMaxReplyDepth)) return a;
  Json j = OutsideJson::Parse(body, OutsideJson::kStoredCap);
  if (!j.is_object()) return a;
  try {
    a.code = Utils::ParseIntOr(j, k::kReplyCode, -1);
  } catch (const InvalidValueError&) {
    a.code = -1;
  }
  const auto m = j.find(std::string(k::kReplyMessage));
  if (m != j.end() && m->is_string()) a.message = m->get<std::string>();
  const auto d = j.find(std::string(k::kReplyData));
  if (d != j.end()) a.data = std::move(*d);
  return a;
}

// Tells two failures apart: wellFormed stays false when the shape is wrong, and signatureOk is
// false when a readable reply does not match its signature. The data, time, signature and code are
// required; the message may be missing.
ServerSession::CheckedReply ServerSession::CheckReply(std::string_view text, size_t cap) {
  CheckedReply out;
  if (!engine::JsonShapeWithin(text, kMaxReplyDepth)) return out;
  const Json reply = OutsideJson::Parse(text, cap == 0 ? OutsideJson::kReplyCap : cap);
  if (!reply.is_object()) return out;
  const auto data = reply.find(std::string(k::kReplyData));
  const auto timeText = MemberText(reply, k::kReplyTime);
  const auto sign = reply.find(std::string(k::kReplySign));
  const auto code = MemberText(reply, k::kReplyCode);
  if (data == reply.end() || !timeText || sign == reply.end() || !sign->is_string() || !code) return out;
  const bool emptyText = data->is_string() && data->get_ref<const std::string&>().empty();
  // Null, numbers and non-empty strings are refused as data, so a success callback sees an array,
  // an object or a null pointer.
  if (!emptyText && !data->is_array() && !data->is_object()) return out;
  const auto time = ParseTime(*timeText);
  if (!time) return out;
  out.wellFormed = true;
  out.time = *time;
  out.code = *code;
  out.message = MemberText(reply, k::kReplyMessage).value_or("");
  if (!emptyText) out.data = *data;
  // Signed over the data and the time text as they came, not over the parsed number. Empty data
  // takes part here too, although out.data is left unset for it.
  out.signatureOk = Lower(sign->get<std::string>()) == ReplySignature(*data, *timeText);
  return out;
}

// ---- Sending ----

engine::Routine ServerSession::SendSignedRequest(std::string url, Json body, OnFinish onFinish, std::string tag) {
  return RunSignedRequest(RequestEnvelope{std::move(url), std::move(body), std::move(onFinish), std::move(tag)});
}

std::shared_ptr<engine::HttpCall> ServerSession::StartTransfer(const RequestEnvelope& envelope) {
  engine::HttpRequest request;
  request.method = std::string(k::kMethod);
  request.url = envelope.url;
  // Must be set before the headers: the signature is made from this exact text.
  request.body = BodyText(envelope.body);
  // Each sending is signed anew, a retry too.
  const std::string timeText = std::to_string(engine::Device::Get().UnixSeconds());
  request.headers = {{std::string(k::kClientHeader), std::string(k::kClientHeaderValue)},
                     {std::string(k::kTimeHeader), timeText},
                     {std::string(k::kSignHeader), RequestSignature(request.body, timeText)}};
  return engine::Http::Get().Send(std::move(request));
}

// The envelope is taken by value so that the routine owns it across the wait; a reference could
// outlive the caller's object.
engine::Routine ServerSession::RunSignedRequest(RequestEnvelope envelope) {
  std::shared_ptr<engine::HttpCall> call = StartTransfer(envelope);
  co_await engine::WaitUntil(CallDone(call));
  HandleReply(envelope, call->Response());
}

// The order matters: transfer, shape, signature, clock, then code. Nothing in the reply is acted
// on until its signature has matched.
void ServerSession::HandleReply(const RequestEnvelope& envelope, const engine::HttpResponse& response) {
  if (!response.Ok()) {
    engine::Log::Warning("a server request failed in transfer");
    ShowNetworkFailure(envelope);
    return;
  }
  const CheckedReply reply = CheckReply(response.body, envelope.replyCap);
  if (!reply.wellFormed) {
    engine::Log::Warning("a server reply could not be read");
    ShowNetworkFailure(envelope);
    return;
  }
  if (!reply.signatureOk) {
    // The clock is not taken from a reply that failed its check.
    ShowSignatureFailure();
    return;
  }
  TakeServerTime(reply.time);
  // Points into the local reply, so a callback that needs the data later must copy it. It is null
  // when the server sent the empty text.
  const Json* data = reply.data ? &*reply.data : nullptr;
  if (reply.code == k::kCodeSuccess) {
    if (envelope.onFinish) envelope.onFinish(data);
    return;
  }
  // A notice ends the request without calling back, so the caller gets no sign that it is over.
  if (reply.code == k::kCodeNotice || reply.code == k::kCodeNotice2) {
    HideLoading();
    ShowNoticeTip(reply.message);
    return;
  }
  TipLayout* tips = Tips();
  if (reply.code == k::kCodeFatal) {
    if (tips)
      tips->ShowConfirmTexts(reply.message, std::string(kQuitLabel), std::string(kQuitLabel), QuitButton(),
                             QuitButton(), false);
    return;
  }
  HideLoading();
  if (envelope.tag == kCallbackTag) {
    // The callback gets the message as a JSON string. Success data is never a string, so the type
    // tells the two apart.
    const Json message = reply.message;
    if (envelope.onFinish) envelope.onFinish(&message);
    return;
  }
  if (envelope.tag == kQuietTag || envelope.tag == kQuietTag2) {
    ShowNoticeTip(reply.message);
    return;
  }
  if (!tips) return;
  // The dialog outlives this call and the routine that owns the envelope, so the retry button
  // needs its own copy and a reference it can test.
  RequestEnvelope kept = envelope;
  engine::Ref<ServerSession> self(this);
  tips->ShowConfirmTexts(
      reply.message, std::string(kThirdLabel), std::string(kRetryLabel),
      [] {
        // In any other scene this button does nothing here beyond returning false.
        if (engine::SceneManager::ActiveSceneName() == kQuitSceneName) engine::Device::Get().RequestQuit();
        return false;
      },
      [self, kept] {
        if (ServerSession* s = self.Get()) s->Retry(kept);
        return false;
      },
      false);
}

void ServerSession::ShowNetworkFailure(const RequestEnvelope& envelope) {
  engine::Ref<ServerSession> self(this);
  ShowNetworkFailure([self, kept = envelope] {
    if (ServerSession* s = self.Get()) s->Retry(kept);
  });
}

void ServerSession::ShowNetworkFailure(std::function<void()> retry) {
  TipLayout* tips = Tips();
  if (!tips) return;
  tips->ShowConfirmTexts(
      std::string(kNetworkFailureText), std::string(kQuitLabel), std::string(kRetryLabel), QuitButton(),
      [retry = std::move(retry)] {
        retry();
        return false;
      },
      false);
}

// True means the failure has been handled and the caller should stop. The live session is passed
// to resend, so that function need not hold a pointer to it.
bool ServerSession::FailedUnreadable(bool readable, std::function<void(ServerSession&)> resend) {
  if (readable) return false;
  engine::Log::Warning("a server reply's data could not be read");
  HideLoading();
  engine::Ref<ServerSession> self(this);
  ShowNetworkFailure([self, resend = std::move(resend)] {
    if (ServerSession* s = self.Get()) resend(*s);
  });
  return true;
}

void ServerSession::ShowSignatureFailure() {
  if (TipLayout* tips = Tips())
    tips->ShowConfirmTexts(std::string(kSignatureFailureText), std::string(kQuitLabel), std::string(kQuitLabel),
                           QuitButton(), QuitButton(), false);
}

void ServerSession::Retry(const RequestEnvelope& envelope) { StartRoutine(RunSignedRequest(envelope)); }

void ServerSession::HideLoading() {
  if (GameCtl* ctl = GameCtl::instance.Get()) ctl->ShowLoading(false, std::string(kLoadingText));
}

void ServerSession::ShowNoticeTip(const std::string& message) {
  if (TipLayout* tips = Tips()) tips->ShowTip(message, true);
}

// With lastServerTime at 100, a reply of 90 sets time to 90 but leaves the record alone; a reply
// of 110 moves all three to 110.
void ServerSession::TakeServerTime(int64_t t) {
  time = t;
  if (auto& player = SaveFile::GetInstanceSave().player) {
    if (player->lastServerTime < time) {
      player->lastServerTime = time;
      player->clock = time;
    }
  }
}

// The whole text must be a number that fits an int: "3" gives 3, while "", "3a" or an overflowing
// value gives 0.
void ServerSession::SetAccountGrade(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  accountGrade = ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace game
