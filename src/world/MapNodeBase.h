#pragma once

// Base of every clickable thing on a world map: the main mode's cities, the shop and
// facility nodes, plain nodes and the second mode's places. The whole system matches a
// city by its node's label text, read once from the name label and then kept.
//
//   node->SetClickAction([node] { node->OnNodeAction(); });  // replaces the bound action
//   if (node->GetLabelText() == place::kC1) ...

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace game {

class GameCtl;
class GameCtl2;

class MapNodeBase : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(MapNodeBase)

  // The child that carries the node's name, and the one that carries its counter.
  static constexpr std::string_view kNameLabel = "textName";
  static constexpr std::string_view kCounterLabel = "textCount";

  // ---- Virtual operations, in slot order ----
  // Empty; no node kind gives it behaviour.
  virtual void RefreshNode();
  // Empty in the base; cities and places go to themselves.
  virtual void OnNodeAction();

  // The node's name: kept after the first call. Read from the name label's text; a node
  // without one is named by its scene object, which the scene names after the city.
  const std::string& GetLabelText() const;
  // Binds the action to the node's button, dropping the action bound before; at most one
  // action of this node is bound at a time.
  void SetClickAction(std::function<void()> action);
  // Whether an action of this node is bound to its button.
  bool HasClickAction() const { return clickId_.has_value(); }
  const std::function<void()>& FirstClickAction() const { return firstClickAction_; }

  // Set by whoever gathers the nodes of its kind.
  engine::Ref<GameCtl> gameCtl;
  engine::Ref<GameCtl2> gameCtl2;

 private:
  mutable std::optional<std::string> labelText_;
  std::optional<int> clickId_;
  std::function<void()> firstClickAction_;
};

}  // namespace game
