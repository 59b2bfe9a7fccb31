#include "battle/JumpText.h"

namespace game {

void JumpText::Jump(engine::Color color, float size, const std::string& text) {
  if (!effectsOn) return;
  if (recent.size() >= kKeep) recent.erase(recent.begin());
  recent.push_back(Entry{color, size, text});
}

}  // namespace game
