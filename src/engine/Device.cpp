#include "engine/Device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/SqlitePrefs.h"

namespace engine {

Device& Device::Get() {
  static Device device;
  return device;
}

Device::Device() { Reset(); }

int64_t Device::Millis() const {
  if (manualMillis_) return static_cast<int64_t>(*manualMillis_);
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Device::UseManualClock(int64_t startMillis) {
  manualMillis_ = static_cast<double>(startMillis);
  manualFraction_ = 0;
}

void Device::UseRealClock() { manualMillis_.reset(); }

// Fractions of a millisecond are kept apart from the whole count, so sixty 1/60 s frames
// make exactly one second despite rounding in each step. The clock never runs backward.
void Device::AdvanceManualClock(double seconds) {
  if (!manualMillis_ || !(seconds > 0)) return;
  manualFraction_ += seconds * 1000.0;
  double whole = std::floor(manualFraction_ + 1e-6);
  *manualMillis_ += whole;
  manualFraction_ = std::max(0.0, manualFraction_ - whole);
}

int Device::UtcOffsetMinutes() const {
  if (utcOffsetMinutes_) return *utcOffsetMinutes_;
  std::time_t now = static_cast<std::time_t>(Millis() / 1000);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

void Device::SetScreenSize(int width, int height) {
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
  safeArea_ = Rect{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

void Device::SetReferenceSize(float width, float height) {
  referenceWidth_ = width > 0 ? width : 1;
  referenceHeight_ = height > 0 ? height : 1;
}

void Device::Reset() {
  manualMillis_.reset();
  manualFraction_ = 0;
  utcOffsetMinutes_.reset();
  dataDir_ = SqlitePrefs::DefaultDataDir();
  screenWidth_ = 1080;
  screenHeight_ = 1920;
  safeArea_ = Rect{0, 0, 1080, 1920};
  referenceWidth_ = 1080;
  referenceHeight_ = 1920;
  clipboard_.clear();
  quitRequested_ = false;
}

}  // namespace engine
