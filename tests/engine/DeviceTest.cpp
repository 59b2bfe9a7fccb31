/*
 * Checks the device singleton's clock, settings and data folder, then the lock that lets one
 * holder at a time use a folder. Device state outlives a test, so those tests run on the reset
 * fixture and may change it freely, while the lock test builds its own objects and needs no
 * fixture. Both file tests work in a fresh temporary folder and remove it at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Device.h"
#include "engine/FolderLock.h"
#include "support/GameReset.h"

using engine::Device;

namespace {
using DeviceTest = game::test::ResetTest;
}  // namespace

TEST_F(DeviceTest, ManualClockAdvancesOnlyWhenManual) {
  Device& d = Device::Get();
  EXPECT_FALSE(d.IsManualClock());
  int64_t before = d.Millis();
  EXPECT_GT(before, 1600000000000);  // a real epoch clock, not a process timer
  d.AdvanceManualClock(3600);        // no effect on the real clock
  EXPECT_LT(d.Millis() - before, 60000);

  d.UseManualClock(1000000);
  EXPECT_EQ(d.Millis(), 1000000);
  EXPECT_EQ(d.UnixSeconds(), 1000);
  // A frame is 16.67 ms. A clock that cut each step to whole milliseconds would gain 60 * 16 =
  // 960, not 1000, so the remainder must carry over between calls.
  for (int i = 0; i < 60; ++i) d.AdvanceManualClock(1.0 / 60);
  EXPECT_EQ(d.Millis(), 1001000);  // sixty 1/60 s frames make one whole second
  // A negative step is ignored; it doesn't wind the clock back to 996000.
  d.AdvanceManualClock(-5);
  EXPECT_EQ(d.Millis(), 1001000);
  // Three steps of 0.4 ms make 1.2 ms, of which one whole millisecond shows.
  for (int i = 0; i < 3; ++i) d.AdvanceManualClock(0.0004);  // fractions add up
  EXPECT_EQ(d.Millis(), 1001001);
  d.UseRealClock();
  EXPECT_GT(d.Millis(), 1600000000000);
}

TEST_F(DeviceTest, SettingsAndReset) {
  Device& d = Device::Get();
  d.SetUtcOffsetMinutes(480);
  EXPECT_EQ(d.UtcOffsetMinutes(), 480);
  d.SetScreenSize(800, 600);
  EXPECT_EQ(d.SafeArea().width, 800);
  EXPECT_EQ(d.SafeArea().height, 600);
  d.SetClipboard("user 42");
  d.RequestQuit();
  d.UseManualClock(5);
  d.SetDataDir("/tmp/x");

  d.Reset();
  EXPECT_FALSE(d.IsManualClock());
  EXPECT_FALSE(d.QuitRequested());
  EXPECT_EQ(d.Clipboard(), "");
  EXPECT_EQ(d.ScreenWidth(), 1080);
  EXPECT_NE(d.DataDir(), "/tmp/x");
  // The offset after a reset isn't pinned, only its range of -840 to 840 minutes.
  EXPECT_GE(d.UtcOffsetMinutes(), -14 * 60);
  EXPECT_LE(d.UtcOffsetMinutes(), 14 * 60);
}

TEST_F(DeviceTest, DataFolderFilesStayInsideTheFolder) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the X's inside this string, so afterwards pattern holds the real path.
  std::string pattern = (fs::temp_directory_path() / "sect-device-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  Device& d = Device::Get();
  // This folder doesn't exist yet, so the first append has to make it. Being one level down, an
  // escaping "../escape.txt" would land in pattern, where the test looks for it.
  d.SetDataDir(pattern + "/data");

  EXPECT_FALSE(d.FileExists("probe.txt"));
  EXPECT_TRUE(d.AppendText("probe.txt", "one\n"));
  EXPECT_TRUE(d.AppendText("probe.txt", "two\n"));
  EXPECT_EQ(d.ReadText("probe.txt").value_or(""), "one\ntwo\n");
  EXPECT_TRUE(d.FileExists(d.DataPath("probe.txt")));  // absolute inside the folder is fine

  // Nothing has made "saves" before this, so the move must create the target's parent.
  EXPECT_TRUE(d.MoveFile("probe.txt", "saves/slot1"));
  EXPECT_FALSE(d.FileExists("probe.txt"));
  EXPECT_TRUE(d.FileExists("saves/slot1"));
  EXPECT_TRUE(d.DeleteFile("saves/slot1"));
  EXPECT_FALSE(d.DeleteFile("saves/slot1"));

  // The second path enters a and climbs two levels, ending outside. The last two name no file
  // below the folder. DataPath answers an empty string for these.
  for (const char* outside : {"../escape.txt", "a/../../escape.txt", "/etc/passwd", "", "."}) {
    EXPECT_EQ(d.DataPath(outside), "") << outside;
    EXPECT_FALSE(d.AppendText(outside, "x")) << outside;
    EXPECT_FALSE(d.ReadText(outside).has_value()) << outside;
  }
  EXPECT_FALSE(fs::exists(pattern + "/escape.txt"));
  EXPECT_FALSE(d.MoveFile("saves", "../moved"));
  fs::remove_all(pattern);
}

TEST(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
  namespace fs = std::filesystem;
  std::string root = (fs::temp_directory_path() / "sect-lock-XXXXXX").string();
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  const std::string folder = root + "/nested/data";
  using Result = engine::FolderLock::Result;
  {
    engine::FolderLock first;
    ASSERT_EQ(first.Take(folder), Result::Taken) << first.Error();
    const fs::path file = fs::path(folder) / engine::FolderLock::kFileName;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    // flock holds per open file, so a second holder in this process is refused as another
    // process would be.
    engine::FolderLock second;
    EXPECT_EQ(second.Take(folder), Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    first.Release();
    // A refused Take leaves the object usable: the same second succeeds once first lets go.
    EXPECT_EQ(second.Take(folder), Result::Taken);
  }
  engine::FolderLock again;
  EXPECT_EQ(again.Take(folder), Result::Taken);  // the last holder went out of scope
  again.Release();
  // A folder that cannot be made (a file stands in its way) fails with a line naming it.
  std::ofstream(root + "/file") << "x";
  engine::FolderLock blocked;
  EXPECT_EQ(blocked.Take(root + "/file/data"), Result::Failed);
  EXPECT_NE(blocked.Error().find(root + "/file/data"), std::string::npos) << blocked.Error();
  fs::remove_all(root);
}
