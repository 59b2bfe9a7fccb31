#pragma once

// The second mode's pack (GameCtl2's packLayout): the run team's carried items, its pack
// (the spare list) and its skill books, in three sections. A row moves its item between
// carried and pack, a whole book's row hands the book to the skill-learning screen
// (SkillLearn_Open), and in sell mode every row sells. A section is rebuilt only when the
// bag marked its list changed. Closing writes the run's pending values.
//
//   auto* pack = BookPanel::Build(canvas, "packLayout");
//   MsgCenter::GetInstance().Post(MsgCenter::Type::Pack_Open);
//
// It shares the bag screen's row templates, labels and carried cap.

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class Bag;
class BookPanel;
class ItemData;
class SkillBookItem;

// One row of the pack: it sits on the row object.
class PackRow : public engine::Component {
 public:
  ENGINE_CLONEABLE(PackRow)

  // Sells in sell mode, hands a book on, or moves the item between carried and pack.
  void OnAction();
  void ShowDesc() const;

  engine::Ref<BookPanel> panel;
  std::shared_ptr<ItemData> item;
  engine::Ref<engine::Button> actionButton;
  engine::Ref<engine::Object> section;
  std::shared_ptr<Bag> bag;
};

class BookPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(BookPanel)

  static constexpr std::string_view kCarriedCountText = "随身";
  static constexpr std::string_view kNameSeparator = " ×";
  static constexpr std::string_view kCountHead = "随身物品：";
  static constexpr std::string_view kCountMiddle = "/";

  static BookPanel* Build(engine::Object* parent, const std::string& name);

  // Pack_Open shows the pack; Pack_Sell shows it in sell mode. Others are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // Rebuilds each section whose list changed (carried, pack, books).
  void Refresh();
  void AddRow(const std::shared_ptr<ItemData>& item, engine::Object* section, std::string_view label);
  void EnterSellMode();
  void OpenSellDialog(engine::Object* row, const std::shared_ptr<ItemData>& item);
  // The learning screen used up some of the selected book: its row shows the count left,
  // or goes with the last copy.
  void RefreshSelectedBookRow();
  void WriteCount();
  // The close button: after hidden, the run's pending values are written.
  void OnClosed() override;
  void Tip(const std::string& text) const;

  std::shared_ptr<Bag> TeamBag() const;
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- Fields, as the scene holds them ----
  engine::Ref<engine::Object> contentTr;     // carried
  engine::Ref<engine::Object> pkCotentTr;    // the pack
  engine::Ref<engine::Object> bookCotentTr;  // skill books
  engine::Ref<engine::Text> textCount;
  engine::Ref<engine::Object> selectedBookRow;
  std::shared_ptr<SkillBookItem> selectedBook;

 private:
  template <class List>
  void RebuildSection(bool& mark, const List& list, engine::Object* section, std::string_view label);
};

}  // namespace game
