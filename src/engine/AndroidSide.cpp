#include "engine/AndroidSide.h"

#include "engine/Ads.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Sound.h"

namespace engine {

namespace {

std::string Key(const std::string& a, const std::string& b) { return a + "#" + b; }

std::shared_ptr<AndroidProxy> ProxyArg(const AndroidArgs& args, size_t index) {
  if (index >= args.size()) return nullptr;
  const auto* p = std::get_if<std::shared_ptr<AndroidProxy>>(&args[index]);
  return p ? *p : nullptr;
}

struct AdClass {
  const char* className;
  AdKind kind;
};
constexpr AdClass kAdClasses[] = {
    {android::kBannerAdClass, AdKind::Banner},
    {android::kSplashAdClass, AdKind::Splash},
    {android::kInterstitialAdClass, AdKind::Interstitial},
    {android::kNativeAdClass, AdKind::Native},
    {android::kRewardedAdClass, AdKind::Rewarded},
    {android::kFullScreenAdClass, AdKind::FullScreenVideo},
};

}  // namespace

AndroidSide& AndroidSide::Get() {
  static AndroidSide side;
  return side;
}

AndroidSide::AndroidSide() {
  Ads::Get();  // made first, so it outlives this
  serviceId_ = Engine::Get().AddFrameService([this] { Poll(); });
  InstallStandIn();
}

AndroidSide::~AndroidSide() { Engine::Get().RemoveFrameService(serviceId_); }

void AndroidSide::InstallStandIn() {
  using namespace android;
  statics_[Key(kActivityClass, kActivityField)] = AndroidObject{kActivityClass, 0};  // the one activity

  SetMethod(kActivityClass, kGetPlatformText,
            [this](const AndroidObject&, const AndroidArgs&) { return AndroidValue(platformText_); });
  SetMethod(kActivityClass, kGetPlatformConfig,
            [this](const AndroidObject&, const AndroidArgs&) { return AndroidValue(platformConfig_); });
  SetMethod(kActivityClass, kShowRewardAd, [](const AndroidObject&, const AndroidArgs& args) {
    if (auto listener = ProxyArg(args, 0)) Ads::Get().ShowToListener(AdKind::Rewarded, "", listener);
    return AndroidValue();
  });

  SetMethod(kSoundClass, kLoadSound,
            [this](const AndroidObject&, const AndroidArgs&) { return AndroidValue(nextSoundId_++); });
  SetMethod(kSoundClass, kPlaySound, [](const AndroidObject&, const AndroidArgs& args) {
    float volume = 1.0f;
    if (args.size() > 1) {
      if (const auto* f = std::get_if<float>(&args[1])) volume = *f;
      if (const auto* d = std::get_if<double>(&args[1])) volume = static_cast<float>(*d);
    }
    Sound::Get().PlayEffect(AsString(args.empty() ? AndroidValue() : args[0]), volume);
    return AndroidValue();
  });
  SetMethod(kSoundClass, kNativeMillis, [](const AndroidObject&, const AndroidArgs&) {
    return AndroidValue(static_cast<int64_t>(Device::Get().Millis()));
  });

  SetMethod(kAdSdkClass, kAdSdkStart, [this](const AndroidObject&, const AndroidArgs& args) {
    if (auto listener = ProxyArg(args, 2)) Post([listener] { listener->Invoke(kAdOnStarted); });
    return AndroidValue();
  });
  for (const auto& ad : kAdClasses) {
    AdKind kind = ad.kind;
    SetMethod(ad.className, kAdShow, [this, kind](const AndroidObject& self, const AndroidArgs&) {
      const AndroidArgs& made = objectArgs_[self.id];
      std::string placement = AsString(made.empty() ? AndroidValue() : made[0]);
      if (auto listener = ProxyArg(made, 1)) {
        Ads::Get().ShowToListener(kind, placement, listener);
      } else {
        Ads::Get().Show(kind, placement, nullptr);
      }
      return AndroidValue();
    });
  }
}

AndroidValue AndroidSide::GetStatic(const std::string& className, const std::string& field) const {
  if (!present_) return {};
  auto it = statics_.find(Key(className, field));
  return it == statics_.end() ? AndroidValue() : it->second;
}

void AndroidSide::SetStatic(const std::string& className, const std::string& field, AndroidValue value) {
  statics_[Key(className, field)] = std::move(value);
}

AndroidValue AndroidSide::New(const std::string& className, AndroidArgs args) {
  if (!present_) return {};
  AndroidObject object{className, nextObjectId_++};
  objects_[object.id] = object;
  objectArgs_[object.id] = args;
  Dispatch(object, "<init>", std::move(args));
  return object;
}

AndroidValue AndroidSide::Call(const AndroidValue& object, const std::string& method, AndroidArgs args) {
  if (!present_) return {};
  const auto* self = std::get_if<AndroidObject>(&object);
  if (!self) return {};
  return Dispatch(*self, method, std::move(args));
}

AndroidValue AndroidSide::CallStatic(const std::string& className, const std::string& method, AndroidArgs args) {
  if (!present_) return {};
  return Dispatch(AndroidObject{className, 0}, method, std::move(args));
}

AndroidValue AndroidSide::Dispatch(const AndroidObject& self, const std::string& method, AndroidArgs args) {
  for (const auto& a : args) {
    if (const auto* p = std::get_if<std::shared_ptr<AndroidProxy>>(&a); p && *p) proxies_.push_back(*p);
  }
  calls_.push_back(AndroidCall{self.className, self.id, method, args});
  auto it = methods_.find(Key(self.className, method));
  if (it == methods_.end() || !it->second) return {};
  Method handler = it->second;
  return handler(self, args);
}

void AndroidSide::SetMethod(const std::string& className, const std::string& method, Method handler) {
  methods_[Key(className, method)] = std::move(handler);
}

void AndroidSide::SetReturn(const std::string& className, const std::string& method, AndroidValue value) {
  SetMethod(className, method, [value](const AndroidObject&, const AndroidArgs&) { return value; });
}

std::vector<AndroidCall> AndroidSide::CallsTo(const std::string& method) const {
  std::vector<AndroidCall> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

void AndroidSide::FireCallback(const std::string& name, AndroidArgs args) {
  Post([this, name, args = std::move(args)] {
    auto it = callbacks_.find(name);
    if (it == callbacks_.end() || !it->second) return;
    Callback callback = it->second;
    callback(args);
  });
}

std::vector<std::shared_ptr<AndroidProxy>> AndroidSide::Proxies() const {
  std::vector<std::shared_ptr<AndroidProxy>> out;
  for (const auto& w : proxies_)
    if (auto p = w.lock()) out.push_back(p);
  return out;
}

void AndroidSide::Poll() {
  if (posted_.empty()) return;
  std::vector<std::function<void()>> now = std::move(posted_);
  posted_.clear();
  for (auto& fn : now)
    if (fn) fn();
}

void AndroidSide::Reset() {
  present_ = true;
  nextObjectId_ = 1;
  nextSoundId_ = 1;
  platformText_ = "desktop";
  platformConfig_ = "desktop";
  statics_.clear();
  methods_.clear();
  objects_.clear();
  objectArgs_.clear();
  calls_.clear();
  callbacks_.clear();
  posted_.clear();
  proxies_.clear();
  InstallStandIn();
}

}  // namespace engine
