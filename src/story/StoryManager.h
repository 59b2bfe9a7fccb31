#pragma once

// The story of a run: its ordered steps, each tied to a city. So far the step texts.

#include <string>
#include <vector>

namespace game {

class StoryManager {
 public:
  // Fills the ordered step texts once; later calls keep them.
  void BuildStoryTexts();
  // The text of the step at the index (the player record's story step), or "" past the end.
  std::string GetStoryText(int step) const;
  const std::vector<std::string>& StoryTexts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
};

}  // namespace game
