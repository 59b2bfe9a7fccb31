#include <gtest/gtest.h>

#include "core/ResCache.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "support/GameReset.h"

namespace game {
namespace {

class ResCacheTest : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Resources::RegisterTemplate("prefabs/rows/ItemRow", [](engine::Object& root) {
      root.CreateChild("textName")->AddComponent<engine::Text>("name");
    });
    engine::Resources::RegisterTemplate("prefabs/ItemRow", [](engine::Object& root) { root.CreateChild("other"); });
    engine::Resources::RegisterTemplate("elsewhere/Hidden", [](engine::Object&) {});
    engine::Resources::RegisterSound("sounds/click", 0.2);
    engine::Resources::RegisterSprite("images/icons/gold", 64, 64);
    engine::Resources::RegisterSprite("images/ui/gold", 32, 32);
    engine::Resources::RegisterSprite("images/ui/frame", 10, 10);
  }
};

TEST_F(ResCacheTest, TemplatesMakeSeparateCopiesByBareName) {
  ResCache& cache = ResCache::GetInstanceRes();
  engine::Object* parent = engine::Object::Create("list");
  engine::Object* a = cache.MakeFromTemplate("ItemRow", parent);
  engine::Object* b = cache.MakeFromTemplate("ItemRow", parent);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(parent->ChildCount(), 2u);
  // Of two templates with one bare name, the first in the folder's order is kept.
  EXPECT_EQ(a->Find("other") != nullptr, true);
  EXPECT_EQ(cache.MakeFromTemplate("Hidden"), nullptr);  // outside the template folder
  EXPECT_EQ(cache.MakeFromTemplate("Missing"), nullptr);
  ASSERT_NE(cache.GetClip("click"), nullptr);
  EXPECT_DOUBLE_EQ(cache.GetClip("click")->length, 0.2);
  EXPECT_EQ(cache.GetClip("boom"), nullptr);
}

TEST_F(ResCacheTest, OnePictureTableForThreeFolders) {
  ResCache& cache = ResCache::GetInstanceRes();
  const engine::Sprite* first = cache.LoadSprite("gold");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 64);
  // The second folder has its own "gold", but the first answer stands.
  EXPECT_EQ(cache.LoadSpriteCachedAlt("gold"), first);
  EXPECT_EQ(cache.LoadSpriteCached("gold"), first);
  EXPECT_EQ(cache.LoadSpriteCachedAlt("frame")->width, 10);
  EXPECT_EQ(cache.LoadSprite("frame")->width, 10);  // not in the first folder, answered from the table
}

TEST_F(ResCacheTest, MissingPictureStaysMissing) {
  ResCache& cache = ResCache::GetInstanceRes();
  EXPECT_EQ(cache.LoadSprite("late"), nullptr);
  engine::Resources::RegisterSprite("images/icons/late", 1, 1);
  EXPECT_EQ(cache.LoadSprite("late"), nullptr);  // not loaded again
  // Templates and clips were taken once, at the first use.
  engine::Resources::RegisterTemplate("prefabs/LateRow", [](engine::Object&) {});
  EXPECT_EQ(cache.MakeFromTemplate("LateRow"), nullptr);
}

}  // namespace
}  // namespace game
