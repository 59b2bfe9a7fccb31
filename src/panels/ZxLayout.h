#pragma once

// The selection list (the main controller's zxLayout): a fixed number of picks shared
// out over a list of items, each row with minus, plus and its count; confirming, once
// every pick is placed, gives the picked items to the hero's bag and calls back.
//
//   ctl->zxLayout->OpenSelectList({"id1", "id2"}, 3, [] { /* done */ });

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

// The selection list is done.
using XZCallBack = std::function<void()>;

class ZxLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(ZxLayout)

  // Child names of a row.
  static constexpr std::string_view kNameChild = "textName";
  static constexpr std::string_view kCountChild = "textCount";
  static constexpr std::string_view kMinusChild = "btnMinus";
  static constexpr std::string_view kPlusChild = "btnPlus";
  // ---- Fixed texts ----
  static constexpr std::string_view kInitialCount = "已选：0";
  static constexpr std::string_view kCountLead = "已选：";
  static constexpr std::string_view kPicksLead = "剩余可选：";
  static constexpr std::string_view kNoPickTip = "已无可选次数";
  static constexpr std::string_view kLeftLead = "还有";
  static constexpr std::string_view kLeftTail = "次未选";

  // Makes the screen's object tree under parent (inactive): the hidden row template,
  // the row parent, the picks text and the confirm button.
  static ZxLayout* Build(engine::Object* parent, const std::string& name = "ZxLayout");

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  void OpenSelectList(const std::vector<std::string>& ids, int total, XZCallBack callback);
  void Confirm();
  void AddPick(const std::string& id, engine::Object* row);
  void RemovePick(const std::string& id, engine::Object* row);
  void ShowItemDesc(const std::string& id) const;
  void ShowPicksLeft();

  int PicksLeft() const { return picksLeft; }
  int CountOf(const std::string& id) const;

  engine::Ref<engine::Object> zxItem;
  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Text> textSX;
  engine::Ref<engine::Button> btnSlt;

 private:
  void Tip(const std::string& text) const;
  void ShowCount(engine::Object* row, int count) const;
  std::vector<std::string> ids_;
  std::map<std::string, int> counts;
  int picksLeft = 0;
  XZCallBack onDone;
  bool confirmBound_ = false;
};

}  // namespace game
