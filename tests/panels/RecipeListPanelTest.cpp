// The main mode's recipe list: rows by recipe, crafting for gold and materials.

#include <gtest/gtest.h>

#include <string>

#include "PanelTestSupport.h"
#include "core/SceneBuild.h"
#include "data/ChestItem.h"
#include "data/ItemIds.h"
#include "panels/RecipeListPanel.h"

namespace game::test {
namespace {

// A great pill: two small pills and one rare herb.
const std::string kRecipe(ItemIds::Chest(12));
const std::string kSmallPill(ItemIds::Chest(11));
const std::string kHerb(ItemIds::Cons(71));

// Builds its own RecipeListPanel beside the game object and links it to the loaded game, so
// crafting works on the same player and bag that the tests fill.
class RecipeListPanelTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    panel = RecipeListPanel::Build(ctl->GetObject()->Parent(), "recipeLayout");
    LinkPanel(*panel, ctl);
    panel->Show();
    // Two ids are asked for, but the unknown one makes no row, so the single child is the great
    // pill's.
    panel->ShowRecipes({kRecipe, "no such recipe"});
    ASSERT_EQ(panel->contentTr->ChildCount(), 1u);
    row = panel->contentTr->Child(0);
  }
  RecipeListPanel* panel = nullptr;
  engine::Object* row = nullptr;
};

TEST_F(RecipeListPanelTest, ARowShowsPriceAndMaterialsAndAMissingMaterialTakesAndPaysNothing) {
  EXPECT_EQ(TextOf(row, RecipeListPanel::kNameChild), kRecipe);
  EXPECT_EQ(TextOf(row, RecipeListPanel::kPriceChild), std::string(RecipeListPanel::kPricePrefix) + "6000");
  EXPECT_EQ(TextOf(row, RecipeListPanel::kMaterialsChild),
            std::string(RecipeListPanel::kMaterialsPrefix) + kSmallPill + "×2，" + kHerb + "×1");
  // Adding the difference sets the gold to exactly 10000 whatever the run started with, well above
  // the price of 6000, so the refusal below can come from the herb alone.
  player->AddStoredInt1Capped(10000 - player->GetStoredInt1(), true);
  bag->AddItemById(kSmallPill, 2);
  ButtonOf(row, RecipeListPanel::kCraftChild)->Click();
  EXPECT_EQ(Tips(), kHerb + std::string(RecipeListPanel::kMissingText));
  EXPECT_EQ(player->GetStoredInt1(), 10000);
  // The pills were there in full, yet they stay: a recipe that lacks one material must not use up
  // the others.
  EXPECT_TRUE(bag->FindItemAnyList(kSmallPill, 2));
  EXPECT_FALSE(bag->FindItemAnyList(kRecipe, 1));
  CloseTips();

  bag->AddItemById(kHerb, 1);
  ASSERT_TRUE(panel->Craft(kRecipe));
  // 10000 less the price of 6000.
  EXPECT_EQ(player->GetStoredInt1(), 4000);
  EXPECT_FALSE(bag->FindItemAnyList(kSmallPill, 1));
  EXPECT_FALSE(bag->FindItemAnyList(kHerb, 1));
  EXPECT_TRUE(bag->FindItemAnyList(kRecipe, 1));
}

TEST_F(RecipeListPanelTest, TooLittleGoldRefusesBeforeTheMaterials) {
  // One coin below the price, with both materials in the bag, so gold is the sole reason to
  // refuse.
  player->AddStoredInt1Capped(5999 - player->GetStoredInt1(), true);
  bag->AddItemById(kSmallPill, 2);
  bag->AddItemById(kHerb, 1);
  EXPECT_FALSE(panel->Craft(kRecipe));
  EXPECT_EQ(Tips(), std::string(RecipeListPanel::kGoldShortTip));
  EXPECT_EQ(player->GetStoredInt1(), 5999);
  EXPECT_TRUE(bag->FindItemAnyList(kSmallPill, 2));
  // Three parts are written and two come back; b×x has no number for its count.
  EXPECT_EQ(ChestItem::RecipeParts("a×2+b×x+c×3").size(), 2u);
}

}  // namespace
}  // namespace game::test
