#include "panels/ZsLayout.h"

#include "core/GameSound.h"
#include "engine/Button.h"
#include "items/ZsShopLayout.h"

namespace game {

void ZsLayout::Awake() {
  PanelBase::Awake();
  if (shopsBound_) return;
  shopsBound_ = true;
  if (btnZZ) btnZZ->onClick.Add([this] { OpenShopZZ(); });
  if (btnZY) btnZY->onClick.Add([this] { OpenShopZY(); });
}

void ZsLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  btnZZ = map.Map(btnZZ);
  btnZY = map.Map(btnZY);
  zsShopZZ = map.Map(zsShopZZ);
  zsShopZY = map.Map(zsShopZY);
  shopsBound_ = false;
}

void ZsLayout::OpenShopZZ() {
  GameSound::Click();
  if (zsShopZZ) zsShopZZ->RefreshZsShop();
}

void ZsLayout::OpenShopZY() {
  GameSound::Click();
  if (zsShopZY) zsShopZY->RefreshZsShop();
}

}  // namespace game
