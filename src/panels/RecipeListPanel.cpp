/*
 * Turns a list of recipe ids into rows and carries out a craft when a row's button is pressed.
 * ShowRecipes looks each id up in the chest catalog and wires two clicks: the craft button passes
 * the id to Craft, and a tap on the row itself shows the item's description. Craft looks the
 * recipe up again, tests gold and then materials, and changes the player's data only once both
 * tests pass. The clicks reach the panel through a Ref and do nothing when it comes back null.
 */
#include "panels/RecipeListPanel.h"

#include <memory>

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/PanelRows.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ChestItem.h"
#include "data/PlayerData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "items/ChestCatalog.h"

namespace game {

namespace {

void SetChildText(engine::Object* row, std::string_view child, const std::string& text) {
  engine::Object* o = row->Find(child);
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

// The search resumes behind the text just inserted, so a replacement is not scanned again and the
// loop ends whatever the new separator contains.
std::string ShownMaterials(std::string text) {
  const std::string_view from = ItemData::kRecipeEntrySeparator;
  for (size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + RecipeListPanel::kShownSeparator.size())) {
    text.replace(at, from.size(), RecipeListPanel::kShownSeparator);
  }
  return text;
}

}  // namespace

// The child names here must match those ShowRecipes fills in: SetChildText skips a missing child
// without a word, so a mismatch shows only as an empty label.
void RecipeListPanel::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Button>();
    AddLabel(&row, std::string(kNameChild));
    AddLabel(&row, std::string(kPriceChild));
    AddLabel(&row, std::string(kMaterialsChild));
    AddButton(&row, std::string(kCraftChild), std::string(kCraftLabel), {.captionOnChild = true});
  });
}

RecipeListPanel* RecipeListPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<RecipeListPanel>();
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void RecipeListPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  // Without this a cloned panel would clear and fill the content object of the panel it was copied
  // from.
  contentTr = map.Map(contentTr);
}

void RecipeListPanel::ShowRecipes(const std::vector<std::string>& recipeIds) {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  Utils::DestroyChildren(content);
  engine::Ref<RecipeListPanel> self(this);
  for (const std::string& id : recipeIds) {
    std::shared_ptr<ItemData> recipe = ChestCatalog::GetInstance().MakeChest(id);
    // An id the catalog does not know gets no row, and the rest of the list goes on.
    if (!recipe) continue;
    engine::Object* row = PanelRows::Make(kRowTemplate, content, &RegisterTemplates);
    if (row == nullptr) continue;
    SetChildText(row, kPriceChild, std::string(kPricePrefix) + std::to_string(recipe->GetStoredInt10()));
    SetChildText(row, kNameChild, id);
    // A recipe without materials keeps its label as the template made it, rather than showing the
    // prefix alone.
    if (!recipe->recipe.empty()) {
      SetChildText(row, kMaterialsChild, std::string(kMaterialsPrefix) + ShownMaterials(recipe->recipe));
    }
    if (engine::Object* craft = row->Find(kCraftChild)) {
      // The id is captured by value, because the caller's vector need not outlive this call.
      craft->GetComponent<engine::Button>()->onClick.Add([self, id] {
        GameSound::Click();
        if (RecipeListPanel* panel = self.Get()) panel->Craft(id);
      });
    }
    // Holding the shared pointer keeps the item alive for the later tap.
    row->GetComponent<engine::Button>()->onClick.Add([self, recipe] {
      GameSound::Click();
      RecipeListPanel* panel = self.Get();
      if (panel != nullptr && panel->gameCtlN && panel->gameCtlN->tipLayout)
        panel->gameCtlN->tipLayout->ShowTitledTip(recipe->id, recipe->GetDesc(), true);
    });
  }
}

bool RecipeListPanel::Craft(const std::string& recipeId) {
  GameCtl* ctl = gameCtlN.Get();
  std::shared_ptr<ItemData> recipe = ChestCatalog::GetInstance().MakeChest(recipeId);
  if (ctl == nullptr || !ctl->playerData || !recipe) return false;
  std::shared_ptr<Bag> bag = ctl->GetHeroBag();
  if (!bag) return false;
  const int price = recipe->GetStoredInt10();
  auto tip = [ctl](const std::optional<std::string>& title, const std::string& text) {
    if (ctl->tipLayout) ctl->tipLayout->ShowTitledTip(title, text, true);
  };
  // Gold is tested first, so a player short of both hears only about the gold. Holding exactly the
  // price is enough: 100 gold pays for a price of 100.
  if (ctl->playerData->GetStoredInt1() < price) {
    tip(std::nullopt, std::string(kGoldShortTip));
    return false;
  }
  if (std::optional<std::string> missing = ChestItem::MissingPart(*bag, recipe->recipe)) {
    tip(std::nullopt, *missing + std::string(kMissingText));
    return false;
  }
  // No test follows from here on, so parts and gold are not taken for a craft that is then
  // refused.
  ChestItem::TakeParts(*bag, recipe->recipe);
  ctl->playerData->AddStoredInt1Capped(-price, true);
  bag->AddItemWithTip(ctl, recipeId, 1);
  return true;
}

}  // namespace game
