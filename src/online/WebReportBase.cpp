/*
 * Posts a report and its optional repeats one after another. StartReport starts ReportRoutine,
 * which builds headers, address and body anew for each request and waits until the call has
 * settled before the next. The settings are read on each pass, so a changed one applies from the
 * next request. BuildHeaders also acts as the gate: when it returns nothing, the routine ends and
 * the remaining repeats are dropped.
 */
#include "online/WebReportBase.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "engine/Http.h"
#include "engine/HttpCall.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "online/OnlineKeys.h"

namespace game {

namespace {

// Built outside the routine: a lambda made inside a co_await expression loses its
// captured reference count with this compiler.
std::function<bool()> CallSettled(std::shared_ptr<engine::HttpCall> call) {
  // The lambda shares ownership of the call, which keeps it alive while the wait polls it. A
  // cancelled call ends the wait as well.
  return [call = std::move(call)] { return call->Done() || call->Cancelled(); };
}

std::string Setting(std::string_view key, std::string_view def) {
  return engine::Prefs::Get().GetString(std::string(key), std::string(def));
}

// HTTP header names ignore case, so "content-type" has to match "Content-Type". Only ASCII letters
// are folded, whatever the locale.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Replaces the first header of that name, or appends one.
void SetHeader(engine::HttpHeaders& headers, std::string_view name, std::string value) {
  for (auto& [n, v] : headers) {
    if (SameName(n, name)) {
      v = std::move(value);
      return;
    }
  }
  headers.emplace_back(std::string(name), std::move(value));
}

// Appends without looking for the name, so an earlier header of the same name stays.
void AddHeader(engine::HttpHeaders& headers, std::string_view name, std::string value) {
  headers.emplace_back(std::string(name), std::move(value));
}

}  // namespace

bool WebReportBase::HasControlCharacter(std::string_view text) {
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

std::string WebReportBase::BuildAddress(const std::string& addressText) {
  return Setting(kBaseKey, kDefaultBase) + Utils::Md5HexUtf8(Setting(kPrefixKey, kDefaultPrefix) + addressText);
}

std::optional<engine::HttpHeaders> WebReportBase::BuildHeaders(const Values& values) {
  const std::string v = Setting(kH3ValueKey, kDefaultH3Value);
  const std::string fixed[] = {Setting(kH1ValueKey, OnlineKeys::kClientHeaderValue),
                               Setting(kH2ValueKey, kDefaultH2Value), v};
  // The settings are checked like the two passed values, so a line break or a tab in any of them
  // stops the whole report.
  for (const std::string& value : fixed) {
    if (HasControlCharacter(value)) return std::nullopt;
  }
  if (values && (HasControlCharacter(values->first) || HasControlCharacter(values->second))) return std::nullopt;
  engine::HttpHeaders headers;
  SetHeader(headers, OnlineKeys::kClientHeader, fixed[0]);
  SetHeader(headers, kH2Name, fixed[1]);
  AddHeader(headers, kH3Name, v);
  if (values) {
    AddHeader(headers, kH4Name, values->first);
    AddHeader(headers, kH5Name, values->second);
    AddHeader(headers, kH6Name, v);
  }
  return headers;
}

std::string WebReportBase::BuildBody() {
  // The ordered type keeps members as inserted, where plain nlohmann::json would sort them by
  // name.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body[std::string(kK1)] = std::string(kT1);
  body[std::string(kK2)] = std::string(kT2);
  body[std::string(kK3)] = std::string(kT3);
  return body.dump();
}

std::string WebReportBase::OwnName() const { return GetObject() != nullptr ? GetObject()->Name() : std::string(); }

void WebReportBase::StartReport(const std::string& addressText, const Values& values, int repeats) {
  StartRoutine(ReportRoutine(addressText, values, repeats));
}

// The parameters are taken by value because the routine outlives the StartReport call, and
// references would dangle after its first wait.
engine::Routine WebReportBase::ReportRoutine(std::string addressText, Values values, int repeats) {
  // The first request comes on top of the repeats: repeats = 2 sends three.
  for (int sent = 0; sent <= repeats; ++sent) {
    // The repeats drop the caller's values, and they carry H4 to H6 even if the first request had
    // none.
    if (sent > 0) values = std::make_pair(std::string(kRepeatValue), std::string(kRepeatValue));
    std::optional<engine::HttpHeaders> headers = BuildHeaders(values);
    if (!headers) {
      // The value itself is outside input: not written to the log.
      engine::Log::Warning("web report: a header value holds a control character; not sent");
      co_return;
    }
    engine::HttpRequest request;
    request.method = "POST";
    request.url = BuildAddress(addressText);
    request.headers = std::move(*headers);
    request.body = BuildBody();
    std::shared_ptr<engine::HttpCall> call = engine::Http::Get().Send(std::move(request));
    co_await engine::WaitUntil(CallSettled(call));
    // The reply, its status and any error are not read.
  }
}

}  // namespace game
