#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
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
// object and method name with boxed arguments are recorded (tests read Calls()) and answered
// by the handlers set for them. The stand-in knows the names of AndroidNames.h: the activity
// and its texts, the sound pool (playing through Sound), the millisecond clock (Device) and
// the advertising service (Ads). Whatever the Android side calls back runs on the main
// thread, from a frame service.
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

  AndroidValue GetStatic(const std::string& className, const std::string& field) const;
  void SetStatic(const std::string& className, const std::string& field, AndroidValue value);
  // Makes an object of the class (its "<init>" handler, if any, sees the arguments).
  AndroidValue New(const std::string& className, AndroidArgs args = {});
  // Calls a method of an object (an AndroidObject value); a null object does nothing.
  AndroidValue Call(const AndroidValue& object, const std::string& method, AndroidArgs args = {});
  AndroidValue CallStatic(const std::string& className, const std::string& method, AndroidArgs args = {});

  // What a method of a class does on the stand-in; replaces the built-in handler.
  void SetMethod(const std::string& className, const std::string& method, Method handler);
  // Shorthand: the method answers with a fixed value.
  void SetReturn(const std::string& className, const std::string& method, AndroidValue value);

  // The texts the activity answers (defaults "desktop").
  void SetPlatformText(const std::string& text) { platformText_ = text; }
  void SetPlatformConfig(const std::string& text) { platformConfig_ = text; }

  // Calls seen, in order.
  const std::vector<AndroidCall>& Calls() const { return calls_; }
  std::vector<AndroidCall> CallsTo(const std::string& method) const;
  void ClearCalls() { calls_.clear(); }

  // Callbacks by name, fired by the Android side (or a test) on the main thread.
  void RegisterCallback(const std::string& name, Callback callback) { callbacks_[name] = std::move(callback); }
  void UnregisterCallback(const std::string& name) { callbacks_.erase(name); }
  // Runs at the next frame, not at once, as a callback from the Android thread would.
  void FireCallback(const std::string& name, AndroidArgs args = {});
  // Runs fn on the main thread at the next frame.
  void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

  // The proxies the game handed over, newest last (tests fire their callbacks).
  std::vector<std::shared_ptr<AndroidProxy>> Proxies() const;

  void Poll();
  // Back to the built-in stand-in: present, no calls, no callbacks (tests).
  void Reset();

 private:
  AndroidSide();
  void InstallStandIn();
  AndroidValue Dispatch(const AndroidObject& self, const std::string& method, AndroidArgs args);

  bool present_ = true;
  int serviceId_ = 0;
  int nextObjectId_ = 1;
  int nextSoundId_ = 1;
  std::string platformText_ = "desktop";
  std::string platformConfig_ = "desktop";
  std::map<std::string, AndroidValue> statics_;  // "class#field"
  std::map<std::string, Method> methods_;        // "class#method"
  std::map<int, AndroidObject> objects_;
  std::map<int, AndroidArgs> objectArgs_;  // what each object was made with
  std::vector<AndroidCall> calls_;
  std::map<std::string, Callback> callbacks_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::weak_ptr<AndroidProxy>> proxies_;
};

}  // namespace engine
