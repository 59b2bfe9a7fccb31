/*
 * Answers the game's calls to Android classes from tables of handlers and static values keyed by
 * class and member name. New, Call and CallStatic all end in Dispatch, which notes proxies,
 * optionally records the call and runs the handler, if one is set. Objects made with New are
 * tracked for as long as the game holds a reference. Work that must not run inside the calling
 * code is posted and run by Poll on a later frame. Reset clears the tables and puts the default
 * handlers back.
 */
#include "engine/AndroidSide.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/Ads.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Sound.h"

namespace engine {

namespace {

using Names = std::pair<std::string_view, std::string_view>;

// Null once the side is gone, so that a reference outliving it drops nothing.
AndroidSide* g_side = nullptr;

// A missing argument and one of another type both give null, so handlers need only one test.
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
  g_side = this;
  Ads::Get();  // made first, so it outlives this
  serviceId_ = Engine::Get().AddFrameService([this] { Poll(); });
  InstallStandIn();
}

// Cleared before the members are destroyed: stored arguments may hold the last references to
// objects, and their deleters would otherwise call DropObject on a map being torn down.
AndroidSide::~AndroidSide() {
  g_side = nullptr;
  Engine::Get().RemoveFrameService(serviceId_);
}

void AndroidSide::InstallStandIn() {
  using namespace android;
  // Id 0 and no life pointer mark an object that New didn't make, so nothing tracks or drops it.
  statics_[NamePair(kActivityClass, kActivityField)] = AndroidObject{kActivityClass, 0, nullptr};  // the one activity

  SetMethod(kActivityClass, kGetPlatformText,
            [this](const AndroidObject&, const AndroidArgs&) { return AndroidValue(platformText_); });
  // Chosen at each call, so an override set later takes effect, and an installation id is created
  // only once the default is really needed.
  SetMethod(kActivityClass, kGetPlatformConfig, [this](const AndroidObject&, const AndroidArgs&) {
    return AndroidValue(platformConfig_ ? *platformConfig_ : DesktopConfig());
  });
  SetMethod(kActivityClass, kShowRewardAd, [](const AndroidObject&, const AndroidArgs& args) {
    if (auto listener = ProxyArg(args, 0)) Ads::Get().ShowToListener(AdKind::Rewarded, "", listener);
    return AndroidValue();
  });

  // Each load gets a fresh number, even for a name loaded before.
  SetMethod(kSoundClass, kLoadSound,
            [this](const AndroidObject&, const AndroidArgs&) { return AndroidValue(nextSoundId_++); });
  SetMethod(kSoundClass, kPlaySound, [](const AndroidObject&, const AndroidArgs& args) {
    // The volume may arrive as float or double; with any other type, or none, the sound plays at
    // 1.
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
    // Posted rather than invoked, so the listener hears of the start from Poll and not from inside
    // the start call.
    if (auto listener = ProxyArg(args, 2)) Post([listener] { listener->Invoke(kAdOnStarted); });
    return AndroidValue();
  });
  for (const auto& ad : kAdClasses) {
    AdKind kind = ad.kind;
    SetMethod(ad.className, kAdShow, [this, kind](const AndroidObject& self, const AndroidArgs&) {
      // The show call itself carries no placement or listener; both were given to the constructor
      // and are found again by object id. An unknown id gives an empty placement and no listener.
      auto it = objects_.find(self.id);
      const AndroidArgs made = it == objects_.end() ? AndroidArgs() : it->second.args;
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

AndroidValue AndroidSide::GetStatic(std::string_view className, std::string_view field) const {
  if (!present_) return {};
  auto it = statics_.find(Names(className, field));
  return it == statics_.end() ? AndroidValue() : it->second;
}

void AndroidSide::SetStatic(std::string_view className, std::string_view field, AndroidValue value) {
  statics_[NamePair(className, field)] = std::move(value);
}

// The id lives in a shared pointer whose deleter calls DropObject, so the entry goes away when the
// last copy of the reference does.
AndroidValue AndroidSide::New(std::string_view className, AndroidArgs args) {
  if (!present_) return {};
  int id = nextObjectId_++;
  // The object lives here while a copy of the reference lives on the game side.
  std::shared_ptr<const void> life(new int(id), [id](const void* p) {
    delete static_cast<const int*>(p);
    if (g_side) g_side->DropObject(id);
  });
  AndroidObject object{std::string(className), id, life};
  // Entered before the constructor call is dispatched, so an "<init>" handler can already find the
  // object's arguments. The entry only watches life and does not keep the object alive.
  objects_[id] = MadeObject{life, args};
  Dispatch(object, "<init>", std::move(args));
  return object;
}

void AndroidSide::DropObject(int id) {
  auto it = objects_.find(id);
  // A reference from before a Reset may share its number with a newer object.
  if (it == objects_.end() || !it->second.life.expired()) return;
  // Taken out first: what it was made with may hold the last reference to another object.
  auto node = objects_.extract(it);
}

// A value that holds no object, such as the empty one New returns when the side is not present,
// yields an empty result.
AndroidValue AndroidSide::Call(const AndroidValue& object, std::string_view method, AndroidArgs args) {
  if (!present_) return {};
  const auto* self = std::get_if<AndroidObject>(&object);
  if (!self) return {};
  return Dispatch(*self, method, std::move(args));
}

// Static calls need an object to dispatch on, so one with id 0 is made per class at its first call
// and then reused.
AndroidValue AndroidSide::CallStatic(std::string_view className, std::string_view method, AndroidArgs args) {
  if (!present_) return {};
  auto it = classObjects_.find(className);
  if (it == classObjects_.end())
    it = classObjects_.emplace(std::string(className), AndroidObject{std::string(className), 0, nullptr}).first;
  return Dispatch(it->second, method, std::move(args));
}

// Holds weak references only, so listing a proxy never prolongs its life.
void AndroidSide::KeepProxies(const AndroidArgs& args) {
  for (const auto& a : args) {
    const auto* p = std::get_if<std::shared_ptr<AndroidProxy>>(&a);
    if (!p || !*p) continue;
    // Dead entries are swept only when the list reaches a threshold, then reset to twice the
    // survivors but at least 16: 10 left gives 20, 3 left gives 16. This avoids a sweep on every
    // call.
    if (proxies_.size() >= proxiesTidyAt_) {
      std::erase_if(proxies_, [](const std::weak_ptr<AndroidProxy>& w) { return w.expired(); });
      proxiesTidyAt_ = std::max<size_t>(16, proxies_.size() * 2);
    }
    proxies_.push_back(*p);
  }
}

AndroidValue AndroidSide::Dispatch(const AndroidObject& self, std::string_view method, AndroidArgs args) {
  if (!args.empty()) KeepProxies(args);
  // Recorded before the handler is looked up, so calls nobody answers show up too. When full, the
  // oldest record makes room.
  if (recording_) {
    if (calls_.size() >= kMaxRecordedCalls) calls_.pop_front();
    calls_.push_back(AndroidCall{self.className, self.id, std::string(method), args});
  }
  auto it = methods_.find(Names(self.className, method));
  if (it == methods_.end() || !it->second || !*it->second) return {};
  std::shared_ptr<const Method> handler = it->second;  // the handler may replace itself
  return (*handler)(self, args);
}

// Held through a shared pointer so that Dispatch can keep the running handler alive while it is
// being replaced.
void AndroidSide::SetMethod(std::string_view className, std::string_view method, Method handler) {
  methods_[NamePair(className, method)] = std::make_shared<const Method>(std::move(handler));
}

void AndroidSide::SetReturn(std::string_view className, std::string_view method, AndroidValue value) {
  SetMethod(className, method, [value](const AndroidObject&, const AndroidArgs&) { return value; });
}

std::vector<AndroidCall> AndroidSide::CallsTo(std::string_view method) const {
  std::vector<AndroidCall> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

// The name is looked up when Poll runs, not here, so a callback replaced or removed in between is
// honoured.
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
  // The batch is taken out first, so work posted by one of these functions waits for the next Poll
  // and the loop can't be disturbed or made endless.
  std::vector<std::function<void()>> now = std::move(posted_);
  posted_.clear();
  for (auto& fn : now)
    if (fn) fn();
}

// Made once and kept in the settings store, so later calls and runs sharing that store return the
// same id.
std::string AndroidSide::InstallationId() {
  Prefs& prefs = Prefs::Get();
  const std::string key(kInstallationIdKey);
  std::string id = prefs.GetString(key);
  if (!id.empty()) return id;
  // A scripted run fixes the clock and the game's seed, so the system's random source
  // is what tells two fresh folders apart; the game's own random stream is left alone.
  std::random_device system;
  const uint64_t seed =
      (static_cast<uint64_t>(system()) << 32 | system()) ^ static_cast<uint64_t>(Device::Get().Millis());
  Random random(seed);
  // Four numbers of eight hex digits each make 32 characters, plus one for the terminator.
  char text[33];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random.NextU32(), random.NextU32(), random.NextU32(),
                random.NextU32());
  id = text;
  prefs.SetString(key, id);
  return id;
}

std::string AndroidSide::DesktopConfig() { return "desktop_" + InstallationId() + "_"; }

void AndroidSide::Reset() {
  present_ = true;
  // Numbering starts over while the game may still hold older references; the life check in
  // DropObject keeps those from removing a new object with the same number.
  nextObjectId_ = 1;
  nextSoundId_ = 1;
  platformText_ = "desktop";
  platformConfig_.reset();
  recording_ = false;
  statics_.clear();
  methods_.clear();
  classObjects_.clear();
  // Emptied outside the map: what they were made with may hold other objects' last references.
  auto objects = std::move(objects_);
  objects_.clear();
  // Destroying the arguments can call DropObject again, which then finds objects_ empty and
  // returns.
  objects.clear();
  calls_.clear();
  callbacks_.clear();
  posted_.clear();
  proxies_.clear();
  proxiesTidyAt_ = 16;
  // Has to come last, as the tables it fills were emptied above.
  InstallStandIn();
}

}  // namespace engine
