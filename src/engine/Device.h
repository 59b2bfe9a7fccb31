#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

// The device: clock, time zone, data folder, screen, clipboard, quit request.
// Tests switch the clock to manual; Engine::Step then advances it by the unscaled frame time.
class Device {
 public:
  static Device& Get();

  // Milliseconds since 1970-01-01 UTC.
  int64_t Millis() const;
  int64_t UnixSeconds() const { return Millis() / 1000; }
  // Manual clock for tests and scripted sessions.
  void UseManualClock(int64_t startMillis);
  void UseRealClock();
  bool IsManualClock() const { return manualMillis_.has_value(); }
  void AdvanceManualClock(double seconds);
  // A steady clock in milliseconds from an arbitrary start, for pacing frames against real
  // time; never manual, never set back.
  static int64_t SteadyMillis();

  // Local time zone as minutes east of UTC; defaults to the system's zone.
  int UtcOffsetMinutes() const;
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }

  const std::string& DataDir() const { return dataDir_; }
  void SetDataDir(const std::string& dir) { dataDir_ = dir; }

  // Files of the data folder. A name is relative to DataDir() or an absolute path inside it;
  // one that would lead out of the folder is refused (empty path, false, none).
  std::string DataPath(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  // Creates the file (and its folders) when missing.
  bool AppendText(const std::string& name, const std::string& text);
  std::optional<std::string> ReadText(const std::string& name) const;
  // Replaces `to` when it exists.
  bool MoveFile(const std::string& from, const std::string& to);
  bool DeleteFile(const std::string& name);

  // Screen in pixels, the safe area inside it, and the interface scaler's reference size.
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  Rect SafeArea() const { return safeArea_; }
  void SetSafeArea(const Rect& area) { safeArea_ = area; }
  float ReferenceWidth() const { return referenceWidth_; }
  float ReferenceHeight() const { return referenceHeight_; }
  void SetReferenceSize(float width, float height);

  // In memory on the desktop.
  const std::string& Clipboard() const { return clipboard_; }
  void SetClipboard(const std::string& text) { clipboard_ = text; }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Back to defaults (tests).
  void Reset();

 private:
  Device();
  std::optional<double> manualMillis_;  // whole milliseconds
  double manualFraction_ = 0;           // the part of a millisecond not yet counted
  std::optional<int> utcOffsetMinutes_;
  std::string dataDir_;
  int screenWidth_ = 1080, screenHeight_ = 1920;
  Rect safeArea_{0, 0, 1080, 1920};
  float referenceWidth_ = 1080, referenceHeight_ = 1920;
  std::string clipboard_;
  bool quitRequested_ = false;
};

}  // namespace engine
