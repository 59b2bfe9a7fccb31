/*
 * Shows and hides a screen by switching its object's active state; the enable and disable hooks
 * then post the pause and continue messages. Close adds OnClosed after hiding, and the button path
 * plays the click first.
 */
#include "core/PanelBase.h"

#include "core/GameSound.h"
#include "engine/Button.h"
#include "engine/Object.h"

namespace game {

void PanelBase::OnPanelMessage(MsgCenter::Type /*type*/, const std::any& /*payload*/) {}

void PanelBase::OnTap(const engine::Gesture& /*gesture*/) {
  GameSound::Click();
  Hide();
}

void PanelBase::OnClosed() {}

std::string PanelBase::TapAction() const { return "关闭"; }

void PanelBase::TapPanel() { OnTap(engine::Gesture{}); }

// Each call adds a handler, even to a tap area already there, so a second call would make one tap
// run OnTap twice.
void PanelBase::PassTapsToOnTap() {
  engine::Object* o = GetObject();
  if (o == nullptr) return;
  auto* area = o->GetComponent<engine::TapGesture>();
  if (area == nullptr) area = o->AddComponent<engine::TapGesture>();
  area->action = TapAction();
  engine::Ref<PanelBase> self = this;
  area->onTap.Add([self](const engine::Gesture& g) {
    if (PanelBase* panel = self.Get()) panel->OnTap(g);
  });
}

void PanelBase::Show() {
  if (engine::Object* o = GetObject()) o->SetActive(true);
}

void PanelBase::Hide() {
  if (engine::Object* o = GetObject()) o->SetActive(false);
}

void PanelBase::Close() {
  Hide();
  OnClosed();
}

void PanelBase::CloseByButton() {
  GameSound::Click();
  Close();
}

bool PanelBase::IsShown() const {
  const engine::Object* o = GetObject();
  return o != nullptr && o->ActiveInHierarchy();
}

void PanelBase::Awake() {
  // The flag is set only once a button is bound, so a repeated Awake adds no second handler.
  if (closeBound_ || !btnClose) return;
  closeBound_ = true;
  btnClose->onClick.Add([this] { CloseByButton(); });
}

void PanelBase::RemapRefs(const engine::CloneMap& map) {
  btnClose = map.Map(btnClose);
  closeBound_ = false;  // a copy binds its own button
}

bool PanelBase::CoversScreen() const {
  const engine::Object* o = GetObject();
  // True only for a direct child of a root: in canvas > screen > tab, screen covers and tab does
  // not.
  return o != nullptr && o->Parent() != nullptr && o->Parent()->Parent() == nullptr;
}

void PanelBase::OnEnable() {
  if (engine::Object* o = GetObject()) o->SetCovers(CoversScreen());
  MsgCenter::GetInstance().Post(MsgCenter::Type::Chapter_Pause);
}

void PanelBase::OnDisable() { MsgCenter::GetInstance().Post(MsgCenter::Type::Chapter_Continue); }

}  // namespace game
