#pragma once

// The second mode's learner grid (GameCtl2's learnLayout): the members of the team who do
// not know a skill book's skill yet (SkillLearn_Open with the book); a tap teaches the one
// picked and takes one book from the team's bag.

#include <any>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Object;
}

namespace game {

class SkillBookItem;
class UnitData;

class UnitPickGrid : public PanelBase {
 public:
  ENGINE_CLONEABLE(UnitPickGrid)

  static constexpr std::string_view kRowTemplate = "LearnerRow";
  static constexpr std::string_view kRowImage = "img";
  static constexpr std::string_view kRowName = "textName";
  static constexpr std::string_view kLearnedHead = "习得了";

  static UnitPickGrid* Build(engine::Object* parent, const std::string& name, GameCtl2* ctl);
  static void RegisterTemplates();

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void RemapRefs(const engine::CloneMap& map) override;

  void ShowLearners(const std::shared_ptr<SkillBookItem>& book);
  void OnLearnerClick(const std::shared_ptr<UnitData>& unit, const std::shared_ptr<SkillBookItem>& book);

  engine::Ref<engine::Object> unitTr;
  std::set<std::shared_ptr<UnitData>> picked;
};

}  // namespace game
