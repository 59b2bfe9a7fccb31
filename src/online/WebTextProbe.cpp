#include "online/WebTextProbe.h"

#include <functional>
#include <memory>

#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/HttpCall.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Text.h"

namespace game {

namespace {

// Built outside the routine: a lambda made inside a co_await expression loses its
// captured reference count with this compiler.
std::function<bool()> CallSettled(std::shared_ptr<engine::HttpCall> call) {
  return [call = std::move(call)] { return call->Done() || call->Cancelled(); };
}

}  // namespace

std::string WebTextProbe::GetDataFolder() { return engine::Device::Get().DataDir() + std::string(kFolderText); }

std::string WebTextProbe::FilePath(const std::string& fileName) {
  return GetDataFolder() + std::string(kSeparator) + fileName;
}

void WebTextProbe::AppendLine(const std::string& line, const std::string& fileName) {
  // Appending makes a missing file; the device refuses a place outside the data folder.
  engine::Device::Get().AppendText(FilePath(fileName), line);
}

void WebTextProbe::Awake() {
  if (started_) return;
  started_ = true;
  Draw();
  AppendLine(std::string(kLine), std::string(kFileName));
  StartRoutine(StartUp());
}

engine::Routine WebTextProbe::StartUp() {
  co_await engine::WaitSeconds(kFetchDelay);
  co_await FetchText(std::string(kFileName));
}

engine::Routine WebTextProbe::FetchText(std::string fileName) {
  const std::string prefix = engine::Prefs::Get().GetString(std::string(kAddressKey), std::string(kAddressPrefix));
  const std::string address = prefix + GetDataFolder() + fileName;
  engine::Log::Error(std::string(kFetchLog) + address);
  engine::HttpRequest request;
  request.url = address;
  // Only the data folder's own file is read from disk.
  request.allowDataFile = prefix == kAddressPrefix;
  std::shared_ptr<engine::HttpCall> call = engine::Http::Get().Send(std::move(request));
  co_await engine::WaitUntil(CallSettled(call));
  engine::Log::Error(std::string(kLoadedLog));
  // No error is told apart: a failed load shows what the request reports (empty for none).
  SetText(call->Response().body);
}

void WebTextProbe::SetText(const std::string& text) {
  shownText = text;
  Draw();
}

void WebTextProbe::Draw() {
  if (!label) {
    engine::Object* obj = GetObject() != nullptr ? GetObject()->CreateChild(std::string(kLabelName)) : nullptr;
    if (obj == nullptr) return;
    obj->SetAnchoredPosition({kLabelX, kLabelY});
    obj->SetSize({kLabelWidth, kLabelHeight});
    label = obj->AddComponent<engine::Text>();
  }
  label->text = shownText;
}

}  // namespace game
