/*
 * Registers object templates, sprites and sounds under slash-separated paths and gets them back by
 * the same path. A template's builder fills a root object that Instantiate hangs under the given
 * parent, and a path that was not registered gives null. Folder listing and bare names work on the
 * path text.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Object.h"
#include "engine/Resources.h"

using engine::Object;
using engine::Resources;

namespace {

class ResourcesTest : public EngineTest {};

// Notes how many children exist when Awake runs; the -1 stays if Awake is not called.
struct Probe : engine::Behaviour {
  int children = -1;
  void Awake() override { children = static_cast<int>(GetObject()->ChildCount()); }
};

TEST_F(ResourcesTest, TemplatesGiveFreshTreesUnderAParent) {
  Resources::RegisterTemplate("prefabs/units/Hero", [](Object& root) {
    root.AddComponent<Probe>();
    root.CreateChild("body");
    root.CreateChild("hp");
  });
  Object* parent = Object::Create("map");
  Object* a = Resources::Instantiate("prefabs/units/Hero", parent);
  Object* b = Resources::Instantiate("prefabs/units/Hero", parent);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Path(), "map/Hero");
  EXPECT_EQ(a->GetComponent<Probe>()->children, 2);  // Awake saw the whole built tree
  EXPECT_EQ(parent->ChildCount(), 2u);
  EXPECT_EQ(Resources::Instantiate("prefabs/units/Nobody", parent), nullptr);
}

TEST_F(ResourcesTest, MissingSpritesAndSoundsGiveNone) {
  Resources::RegisterSprite("icons/gold", 64, 32);
  Resources::RegisterSound("sounds/click", 0.2);
  ASSERT_NE(Resources::LoadSprite("icons/gold"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("icons/gold")->width, 64);
  EXPECT_EQ(Resources::LoadSprite("icons/silver"), nullptr);
  EXPECT_EQ(Resources::LoadSprite(""), nullptr);
  ASSERT_NE(Resources::LoadSound("sounds/click"), nullptr);
  EXPECT_EQ(Resources::LoadSound("sounds/boom"), nullptr);
}

TEST_F(ResourcesTest, LoadAllInAFolder) {
  // Three of these are near misses: "fxx/other" and "fx2" merely start with the same letters, and
  // "ui/fx/not" has the folder in the middle.
  for (const char* n : {"fx/hit", "fx/big/boom", "fxx/other", "fx2", "ui/fx/not"})
    Resources::RegisterTemplate(n, nullptr);
  // Subfolders are included, and the result is sorted: "fx/hit" was registered first but comes
  // second.
  EXPECT_EQ(Resources::TemplatesIn("fx"), (std::vector<std::string>{"fx/big/boom", "fx/hit"}));
  EXPECT_EQ(Resources::TemplatesIn("fx/"), Resources::TemplatesIn("fx"));
  EXPECT_TRUE(Resources::TemplatesIn("none").empty());
  EXPECT_EQ(Resources::BareName("fx/big/boom"), "boom");
  EXPECT_EQ(Resources::BareName("fx2"), "fx2");
}

}  // namespace
