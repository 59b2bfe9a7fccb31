#pragma once

// A diagnostic component: when made it appends one line to a file of its folder in the
// data folder, and half a second later loads that file through the web client (as a
// data-folder address) and shows the text in a label at the top left of the screen,
// logging the address and the arrival at error level. The game scene carries one when
// the settings ask for it (kEnableKey).
//
//   obj->AddComponent<WebTextProbe>();   // the file grows by one line per creation
//
// The platform layer has no immediate-mode drawing: the label is a child object with a
// Text at the fixed rectangle, refreshed whenever the shown text changes.

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

class WebTextProbe : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(WebTextProbe)

  static constexpr std::string_view kLine = "probe\n";
  static constexpr std::string_view kFileName = "probe.txt";
  // The folder of the probe's file inside the data folder (every platform but an iPhone).
  // The folder text ends with the path separator, so the address (prefix, folder and name
  // joined with nothing between) and the file written (folder, separator, name) are one.
  static constexpr std::string_view kFolderText = "/probe/";
  static constexpr std::string_view kSeparator = "";
  // The address prefix is a setting: the data folder's own file by default, or a server's
  // probe page (the reference server records the load and answers a fixed text).
  static constexpr std::string_view kAddressKey = "web_probe_address";
  static constexpr std::string_view kAddressPrefix = "file://";
  // The setting that has the game scene carry a probe (1); off by default.
  static constexpr std::string_view kEnableKey = "web_probe";
  static constexpr std::string_view kInitialText = "载入中……";
  static constexpr std::string_view kLabelName = "probeLabel";
  static constexpr std::string_view kFetchLog = "probe: loading ";
  static constexpr std::string_view kLoadedLog = "probe: loaded";
  static constexpr float kLabelX = 10, kLabelY = 10, kLabelWidth = 500, kLabelHeight = 20;
  static constexpr double kFetchDelay = 0.5;

  // The data folder followed by the folder text (no iPhone player here).
  static std::string GetDataFolder();
  // Appends the line to the file (made when missing); the writer closes at once.
  static void AppendLine(const std::string& line, const std::string& fileName);
  engine::Routine FetchText(std::string fileName);
  void SetText(const std::string& text);
  const std::string& ShownText() const { return shownText; }

  void Awake() override;

 private:
  // The file's place: the folder, the separator and the name. The fetch reads this same
  // place, so it loads the file the line went to.
  static std::string FilePath(const std::string& fileName);
  engine::Routine StartUp();
  void Draw();

  std::string shownText{kInitialText};
  engine::Ref<engine::Text> label;
  bool started_ = false;
};

}  // namespace game
