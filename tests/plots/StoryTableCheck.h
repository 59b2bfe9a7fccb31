#pragma once

// Reads a story scene table back as the script writes it: the speakers by their labels and
// the numbers of the lines that carry a handler.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"

namespace game::test {

// Each speaker text with its label; fewer than 93 entries when two speakers share a text.
inline const std::map<std::string_view, std::string>& SpeakerLabelMap() {
  namespace sl = story_labels;
  static const std::map<std::string_view, std::string> labels = [] {
    const std::array<std::string_view, 93> speakers = {
        sl::S01, sl::S02, sl::S03, sl::S04, sl::S05, sl::S06, sl::S07, sl::S08, sl::S09, sl::S10, sl::S11, sl::S12,
        sl::S13, sl::S14, sl::S15, sl::S16, sl::S17, sl::S18, sl::S19, sl::S20, sl::S21, sl::S22, sl::S23, sl::S24,
        sl::S25, sl::S26, sl::S27, sl::S28, sl::S29, sl::S30, sl::S31, sl::S32, sl::S33, sl::S34, sl::S35, sl::S36,
        sl::S37, sl::S38, sl::S39, sl::S40, sl::S41, sl::S42, sl::S43, sl::S44, sl::S45, sl::S46, sl::S47, sl::S48,
        sl::S49, sl::S50, sl::S51, sl::S52, sl::S53, sl::S54, sl::S55, sl::S56, sl::S57, sl::S58, sl::S59, sl::S60,
        sl::S61, sl::S62, sl::S63, sl::S64, sl::S65, sl::S66, sl::S67, sl::S68, sl::S69, sl::S70, sl::S71, sl::S72,
        sl::S73, sl::S74, sl::S75, sl::S76, sl::S77, sl::S78, sl::S79, sl::S80, sl::S81, sl::S82, sl::S83, sl::S84,
        sl::S85, sl::S86, sl::S87, sl::S88, sl::S89, sl::S90, sl::S91, sl::S92, sl::S93};
    std::map<std::string_view, std::string> out;
    for (size_t i = 0; i < speakers.size(); ++i)
      out.emplace(speakers[i], std::string("S") + (i < 9 ? "0" : "") + std::to_string(i + 1));
    return out;
  }();
  return labels;
}

// The label of a speaker text ("?" for a text no label has).
inline std::string SpeakerLabel(std::string_view speaker) {
  const auto& labels = SpeakerLabelMap();
  const auto it = labels.find(speaker);
  return it != labels.end() ? it->second : "?";
}

// The speakers of a table as their labels; "C" for the choice.
inline std::string SpeakerLabels(const StorySceneTable& table) {
  std::string out;
  for (const StoryStep& step : table.steps) {
    if (!out.empty()) out += ' ';
    out += step.onChoice != nullptr ? std::string("C") : SpeakerLabel(step.speaker);
  }
  return out;
}

// The numbers (from 1) of the steps that carry a handler.
inline std::vector<int> EffectLines(const StorySceneTable& table) {
  std::vector<int> out;
  for (size_t i = 0; i < table.steps.size(); ++i)
    if (table.steps[i].onTap != nullptr || table.steps[i].onChoice != nullptr) out.push_back(static_cast<int>(i) + 1);
  return out;
}

}  // namespace game::test
