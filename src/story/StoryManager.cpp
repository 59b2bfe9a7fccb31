#include "story/StoryManager.h"

namespace game {

namespace {
constexpr const char* kStoryTexts[] = {"初入江湖", "门派立足", "群雄逐鹿"};
}  // namespace

void StoryManager::BuildStoryTexts() {
  if (!texts_.empty()) return;
  for (const char* t : kStoryTexts) texts_.emplace_back(t);
}

std::string StoryManager::GetStoryText(int step) const {
  if (step < 0 || static_cast<size_t>(step) >= texts_.size()) return "";
  return texts_[static_cast<size_t>(step)];
}

}  // namespace game
