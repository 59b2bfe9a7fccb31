/*
 * Tells the time from the system clock or from a manual one, and keeps screen, clipboard and quit
 * state in one process-wide object. The file operations all pass names through DataPath and give
 * up when it returns an empty string, so the folder rule lives in one place.
 */
#include "engine/Device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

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

int64_t Device::SteadyMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Device::UseManualClock(int64_t startMillis) {
  manualMillis_ = static_cast<double>(startMillis);
  manualFraction_ = 0;
}

void Device::UseRealClock() { manualMillis_.reset(); }

// Fractions of a millisecond are kept apart from the whole count, so sixty 1/60 s frames
// make exactly one second despite rounding in each step. The clock never runs backward.
void Device::AdvanceManualClock(double seconds) {
  // Written as a negated test so that NaN is turned away too.
  if (!manualMillis_ || !(seconds > 0)) return;
  manualFraction_ += seconds * 1000.0;
  // The 1e-6 counts a sum that rounding left just under a whole millisecond. Three 1/60 s steps
  // add 16, 17 and 17, keeping about 0.667, 0.333 and 0: 50 in all.
  double whole = std::floor(manualFraction_ + 1e-6);
  *manualMillis_ += whole;
  manualFraction_ = std::max(0.0, manualFraction_ - whole);
}

int Device::UtcOffsetMinutes() const {
  if (utcOffsetMinutes_) return *utcOffsetMinutes_;
  // Taken at Millis(), so a manual clock gets the daylight-saving offset of its own date.
  std::time_t now = static_cast<std::time_t>(Millis() / 1000);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

void Device::SetScreenSize(int width, int height) {
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
  // Resets the safe area to the full screen, so SetSafeArea must come after this call.
  safeArea_ = Rect{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

void Device::SetReferenceSize(float width, float height) {
  referenceWidth_ = width > 0 ? width : 1;
  referenceHeight_ = height > 0 ? height : 1;
}

std::string Device::DataPath(const std::string& name) const {
  namespace fs = std::filesystem;
  if (name.empty() || dataDir_.empty()) return "";
  fs::path base = fs::path(dataDir_).lexically_normal();
  fs::path given(name);
  fs::path full = (given.is_absolute() ? given : base / given).lexically_normal();
  // With base /data, "../x" becomes /x and then "../x" relative to the base, so its first element
  // refuses it; "." is the folder itself. Comparing elements, not string prefixes, keeps
  // /database/x out as well.
  fs::path rel = full.lexically_relative(base);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return "";
  return full.string();
}

bool Device::FileExists(const std::string& name) const {
  std::string path = DataPath(name);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool Device::AppendText(const std::string& name, const std::string& text) {
  std::string path = DataPath(name);
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << text;
  // Closing flushes, so a write that fails only then still returns false.
  out.close();
  return !out.fail();
}

std::optional<std::string> Device::ReadText(const std::string& name) const {
  std::string path = DataPath(name);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gives an empty string, not nullopt: only the output stream's state fails when
  // nothing is copied.
  return text.str();
}

bool Device::MoveFile(const std::string& from, const std::string& to) {
  std::string a = DataPath(from), b = DataPath(to);
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(b).parent_path(), ec);
  // Overwrites ec, so the result is that of the rename alone; it fails by itself if the folder
  // could not be made.
  std::filesystem::rename(a, b, ec);
  return !ec;
}

bool Device::DeleteFile(const std::string& name) {
  std::string path = DataPath(name);
  std::error_code ec;
  // The file test matters because remove would also delete an empty directory.
  return !path.empty() && std::filesystem::is_regular_file(path, ec) && std::filesystem::remove(path, ec) && !ec;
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
