#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AndroidValue.h"

namespace engine {

// One call that reached the Android side.
struct AndroidCall {
  std::string className;
  int objectId = 0;    // 0: a static call
  std::string method;  // "<init>" for the making of an object
  AndroidArgs args;
};

// The call bridge to the Android side, with a desktop stand-in behind it: calls by class,
// object and method name with boxed arguments are answered by the handlers set for them, and
// recorded only while a test asks for it (SetRecording), the last kMaxRecordedCalls of them.
// An object made with New is kept (with what it was made with) while the game holds its
// reference; proxies are kept only weakly. A call that finds its handler allocates nothing. The stand-in knows the
// names of AndroidNames.h: the activity and its texts, the sound pool (playing through Sound), the millisecond clock
// (Device) and the advertising service (Ads). Whatever the Android side calls back runs on the main thread, from a
// frame service.
//
//   auto activity = AndroidSide::Get().GetStatic(android::kActivityClass, android::kActivityField);
//   AndroidSide::Get().Call(activity, android::kShowRewardAd, {proxy});
class AndroidSide {
 public:
  using Method = std::function<AndroidValue(const AndroidObject& self, const AndroidArgs& args)>;
  using Callback = std::function<void(const AndroidArgs&)>;

  static AndroidSide& Get();
  ~AndroidSide();
  AndroidSide(const AndroidSide&) = delete;
  AndroidSide& operator=(const AndroidSide&) = delete;

  // Without an Android side (SetPresent(false)) static fields read null and calls do
  // nothing and return null.
  bool Present() const { return present_; }
  void SetPresent(bool present) { present_ = present; }

  AndroidValue GetStatic(std::string_view className, std::string_view field) const;
  void SetStatic(std::string_view className, std::string_view field, AndroidValue value);
  // Makes an object of the class (its "<init>" handler, if any, sees the arguments).
  AndroidValue New(std::string_view className, AndroidArgs args = {});
  // Calls a method of an object (an AndroidObject value); a null object does nothing.
  AndroidValue Call(const AndroidValue& object, std::string_view method, AndroidArgs args = {});
  AndroidValue CallStatic(std::string_view className, std::string_view method, AndroidArgs args = {});

  // What a method of a class does on the stand-in; replaces the built-in handler.
  void SetMethod(std::string_view className, std::string_view method, Method handler);
  // Shorthand: the method answers with a fixed value.
  void SetReturn(std::string_view className, std::string_view method, AndroidValue value);

  // The texts the activity answers. The platform text defaults to "desktop", the
  // configuration to DesktopConfig(): each data folder is then an account of its own.
  void SetPlatformText(const std::string& text) { platformText_ = text; }
  void SetPlatformConfig(const std::string& text) { platformConfig_ = text; }

  // This installation's id, in the settings store under its key: made once, when the store
  // has none, from the system's random source, so two data folders never share one.
  static constexpr std::string_view kInstallationIdKey = "sect_installation_id";
  static std::string InstallationId();
  // The desktop's configuration text: "desktop_<installation id>_".
  static std::string DesktopConfig();

  // The call record (tests): off by default and after Reset; keeps the last calls only.
  static constexpr size_t kMaxRecordedCalls = 1000;
  void SetRecording(bool on) { recording_ = on; }
  bool Recording() const { return recording_; }
  // Calls seen while recording, oldest first.
  const std::deque<AndroidCall>& Calls() const { return calls_; }
  std::vector<AndroidCall> CallsTo(std::string_view method) const;
  void ClearCalls() { calls_.clear(); }

  // Callbacks by name, fired by the Android side (or a test) on the main thread.
  void RegisterCallback(const std::string& name, Callback callback) { callbacks_[name] = std::move(callback); }
  void UnregisterCallback(const std::string& name) { callbacks_.erase(name); }
  // Runs at the next frame, not at once, as a callback from the Android thread would.
  void FireCallback(const std::string& name, AndroidArgs args = {});
  // Runs fn on the main thread at the next frame.
  void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

  // The proxies the game handed over that are still alive, newest last (tests fire their callbacks).
  std::vector<std::shared_ptr<AndroidProxy>> Proxies() const;
  // Objects made with New whose reference the game still holds.
  size_t ObjectCount() const { return objects_.size(); }

  void Poll();
  // Back to the built-in stand-in: present, no calls, no callbacks (tests).
  void Reset();

 private:
  AndroidSide();
  void InstallStandIn();
  AndroidValue Dispatch(const AndroidObject& self, std::string_view method, AndroidArgs args);
  void KeepProxies(const AndroidArgs& args);
  // The last reference to an object made here went away.
  void DropObject(int id);

  // "class", "member" pairs, found by views without building a key.
  using NamePair = std::pair<std::string, std::string>;
  struct NameLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, std::string_view>(a.first, a.second) <
             std::pair<std::string_view, std::string_view>(b.first, b.second);
    }
  };
  struct MadeObject {
    std::weak_ptr<const void> life;
    AndroidArgs args;  // what it was made with (its listener lives as long as it)
  };

  bool present_ = true;
  bool recording_ = false;
  int serviceId_ = 0;
  int nextObjectId_ = 1;
  int nextSoundId_ = 1;
  std::string platformText_ = "desktop";
  std::optional<std::string> platformConfig_;  // none: DesktopConfig()
  std::map<NamePair, AndroidValue, NameLess> statics_;
  std::map<NamePair, std::shared_ptr<const Method>, NameLess> methods_;
  std::map<std::string, AndroidObject, std::less<>> classObjects_;  // the `self` of static calls
  std::map<int, MadeObject> objects_;
  std::deque<AndroidCall> calls_;
  std::map<std::string, Callback> callbacks_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::weak_ptr<AndroidProxy>> proxies_;
  size_t proxiesTidyAt_ = 16;
};

}  // namespace engine
