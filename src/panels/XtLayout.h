#pragma once

// The meridian screen (the unit information panel's xtLayout): the hero's six meridians
// and six acupoints, raised for zhenqi and, at every tenth level, for material items.
// Levels, prices and payment are CultivationTable's; the screen shows the selected node
// and asks it to pay and train.
//
//   XtLayout* xt = XtLayout::Build(unitInfo, "xtLayout");
//   xt->ShowXt(false);

#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class XtLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(XtLayout)

  // ---- Fixed texts ----
  static constexpr std::string_view kSeparator = " 等级";
  static constexpr std::string_view kLockedSuffix = "(未开)";
  static constexpr std::string_view kLockedLabel = "未开启";
  static constexpr std::string_view kUnlockFormat = "{0}修炼至{1}级后开启";
  static constexpr std::string_view kZhenqiFormat = "需要{0}真气";
  static constexpr std::string_view kBreakFormat = "突破（{0}真气之外）需要{1}×{2}";
  static constexpr std::string_view kRaiseLabel = "修炼";
  static constexpr std::string_view kBreakLabel = "突破";
  static constexpr std::string_view kMaxLabel = "已满级";
  static constexpr std::string_view kEffectLead = "每级效果：";
  static constexpr std::string_view kTotalLead = "\n当前总效果：";
  static constexpr std::string_view kShortItemsTitle = "突破材料不足";

  // Makes the screen's object tree under parent (inactive): the twelve node buttons, the
  // texts, the raise and whole-table buttons and the close button.
  static XtLayout* Build(engine::Object* parent, const std::string& name = "XtLayout");
  // The same children under the screen's own object.
  void MakeChildren();

  // Labels and binds the node buttons, the raise and the whole-table buttons (once); makes
  // the children first when the screen has none.
  void Awake() override;
  // textZQ each frame.
  void Update() override;
  // Every visit ends with a save.
  void OnClosed() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // Shows the screen and redraws the selected node; the flag is not read.
  void ShowXt(bool flag);
  void Refresh();
  void UpgradeSelected();
  void Select(const std::string& key);
  void ShowAllStats();

  engine::Ref<engine::Object> jmTr, xwTr;
  engine::Ref<engine::Text> textTitle, textContent, textCus, textZQ;
  engine::Ref<engine::Button> btnUp, btnAll;

  // The selected node; the first meridian until another is chosen.
  std::string selectedName;

 private:
  engine::Button* ListButton(const std::string& key) const;
  void SetUpLabel(std::string_view text);
  bool bound_ = false;
};

}  // namespace game
