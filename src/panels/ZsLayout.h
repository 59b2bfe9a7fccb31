#pragma once

// The holdings screen (the main controller's zsLayout). So far the two tabbed shops it
// holds and the buttons that show them; the stocks, upgrades and rates grow here.

#include "core/PanelBase.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

namespace game {

class ZsShopLayout;

class ZsLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(ZsLayout)

  // Binds btnZZ and btnZY (once).
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // The shop buttons: the click sound, then that shop.
  void OpenShopZZ();
  void OpenShopZY();

  engine::Ref<engine::Button> btnZZ, btnZY;
  engine::Ref<ZsShopLayout> zsShopZZ, zsShopZY;

 private:
  bool shopsBound_ = false;
};

}  // namespace game
