#pragma once

// The guide board of the script events: cards offering one activity or task each, with a
// difficulty line coloured by NanduType, a text, a level and option buttons. A task card
// lets the player accept, decline or inspect the task; a closed card shrinks away and the
// board stays open.
//
//   GuideDialog* guide = GuideDialog::Build(canvas);
//   guide->ShowGuide(line, task);          // line: a ScriptChoiceLine, task may be null
//   guide->AddPlaceholderCard();           // when the event has no cards

#include <memory>
#include <string>

#include "core/NanduType.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class GameCtl;
class ScriptChoiceLine;
class Task;

class GuideDialog : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(GuideDialog)

  // board/Content under a root of that name (inactive).
  static GuideDialog* Build(engine::Object* parent, const std::string& name = "GuideDialog");

  engine::Object* ShowGuide(const std::shared_ptr<ScriptChoiceLine>& line, const std::shared_ptr<Task>& task);
  engine::Object* AddPlaceholderCard();
  // Labels and colours one option as the task cards do; an untagged one runs OnOption.
  void BindOption(engine::Object* card, const std::shared_ptr<ScriptChoiceLine>& line, const std::string& option,
                  const std::shared_ptr<Task>& task, engine::Button* button);
  void OnOption(engine::Object* card, const std::shared_ptr<ScriptChoiceLine>& line, const std::string& option,
                const std::shared_ptr<Task>& task);
  // Shrinks the card away; then destroys it, sets newCardsFirst and refreshes the owner.
  void CloseCard(engine::Object* card, const std::shared_ptr<ScriptChoiceLine>& line);
  engine::Object* GetContentRoot();
  void RemapRefs(const engine::CloneMap& map) override;

  // The colour of a difficulty line; false for Task (the template's colour stays).
  static bool DifficultyColor(NanduType difficulty, engine::Color& color);

  engine::Ref<engine::Object> contentRoot;
  engine::Ref<GameCtl> gameCtl;
  bool newCardsFirst = false;
};

}  // namespace game
