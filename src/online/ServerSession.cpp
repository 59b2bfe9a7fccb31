#include "online/ServerSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <utility>

#include "core/GameCtl.h"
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

namespace game {

namespace k = OnlineKeys;

namespace {

// The built-in signing text; installations may replace it by its setting.
constexpr std::string_view kBuiltInSigningText = "sect-reference-signing";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool HexDigits(std::string_view text, uint32_t& value) {
  if (text.size() != 4) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + 4, value, 16);
  return ec == std::errc() && end == text.data() + 4;
}

// The compact ASCII text with its escapes undone: the form a reply's data is signed over.
std::string Unescaped(const std::string& ascii) {
  std::string out;
  out.reserve(ascii.size());
  for (size_t i = 0; i < ascii.size(); ++i) {
    if (ascii[i] != '\\' || i + 1 >= ascii.size()) {
      out.push_back(ascii[i]);
      continue;
    }
    const char c = ascii[++i];
    uint32_t cp = 0;
    switch (c) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'u':
        if (i + 4 < ascii.size() + 0 && HexDigits(std::string_view(ascii).substr(i + 1, 4), cp)) {
          i += 4;
          uint32_t low = 0;
          if (cp >= 0xD800 && cp < 0xDC00 && i + 6 < ascii.size() + 0 && ascii.compare(i + 1, 2, "\\u") == 0 &&
              HexDigits(std::string_view(ascii).substr(i + 3, 4), low) && low >= 0xDC00 && low < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          }
          AppendUtf8(out, cp);
        } else {
          out.push_back(c);
        }
        break;
      default:
        out.push_back(c);
        break;
    }
  }
  return out;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// A member's text: a text as it stands, a whole number as its decimal text; none otherwise.
std::optional<std::string> MemberText(const ServerSession::Json& reply, std::string_view key) {
  const auto it = reply.find(std::string(key));
  if (it == reply.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return std::nullopt;
}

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
  if (AndroidBridge::GetInstance().GetPlatformText() != k::kFirstUrlPlatform)
    baseUrl = prefs.GetString(std::string(k::kBaseUrl2Setting), std::string(k::kDefaultBaseUrl2));
}

// The live session is the one the scene holds: a plain instance is never it.
void ServerSession::OnAttached() { instance = this; }

void ServerSession::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- Upkeep ----

void ServerSession::Update() { Upkeep(engine::Time::UnscaledDeltaD()); }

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
  return engine::Prefs::Get().GetString(std::string(k::kSigningSetting), std::string(kBuiltInSigningText));
}

std::string ServerSession::BodyText(const Json& body) {
  if (body.is_null()) return "";
  std::string text = body.dump(-1, ' ', true);
  // The writer leaves DEL as it is; the body must be printable ASCII only.
  ReplaceAll(text, "\x7f", "\\u007f");
  return text;
}

std::string ServerSession::RequestSignature(const std::string& bodyText, const std::string& timeText) {
  return Lower(Utils::Md5Hex(bodyText + timeText + SigningText()));
}

std::string ServerSession::ReplySignature(const Json& data, const std::string& timeText) {
  if (data.is_string()) return Lower(Utils::Md5Hex(timeText + SigningText()));
  // An empty list or table is signed over its compact text like any other.
  std::string u = Unescaped(BodyText(data));
  ReplaceAll(u, k::kNormaliseFrom, k::kNormaliseTo);
  return Utils::Md5HexUtf8(u + timeText + SigningText());
}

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
  if (!emptyText && !data->is_array() && !data->is_object()) return out;
  const auto time = ParseTime(*timeText);
  if (!time) return out;
  out.wellFormed = true;
  out.time = *time;
  out.code = *code;
  out.message = MemberText(reply, k::kReplyMessage).value_or("");
  if (!emptyText) out.data = *data;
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
  request.body = BodyText(envelope.body);
  // Each sending is signed anew, a retry too.
  const std::string timeText = std::to_string(engine::Device::Get().UnixSeconds());
  request.headers = {{std::string(k::kClientHeader), std::string(k::kClientHeaderValue)},
                     {std::string(k::kTimeHeader), timeText},
                     {std::string(k::kSignHeader), RequestSignature(request.body, timeText)}};
  return engine::Http::Get().Send(std::move(request));
}

engine::Routine ServerSession::RunSignedRequest(RequestEnvelope envelope) {
  std::shared_ptr<engine::HttpCall> call = StartTransfer(envelope);
  co_await engine::WaitUntil(CallDone(call));
  HandleReply(envelope, call->Response());
}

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
  const Json* data = reply.data ? &*reply.data : nullptr;
  if (reply.code == k::kCodeSuccess) {
    if (envelope.onFinish) envelope.onFinish(data);
    return;
  }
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
    const Json message = reply.message;
    if (envelope.onFinish) envelope.onFinish(&message);
    return;
  }
  if (envelope.tag == kQuietTag || envelope.tag == kQuietTag2) {
    ShowNoticeTip(reply.message);
    return;
  }
  if (!tips) return;
  RequestEnvelope kept = envelope;
  engine::Ref<ServerSession> self(this);
  tips->ShowConfirmTexts(
      reply.message, std::string(kThirdLabel), std::string(kRetryLabel),
      [] {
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

void ServerSession::TakeServerTime(int64_t t) {
  time = t;
  if (auto& player = SaveFile::GetInstanceSave().player) {
    if (player->lastServerTime < time) {
      player->lastServerTime = time;
      player->clock = time;
    }
  }
}

void ServerSession::SetAccountGrade(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  accountGrade = ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace game
