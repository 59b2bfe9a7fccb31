/*
 * Checks the object tree: look-ups by name, path and component, sibling order, reparenting, world
 * positions, copying and weak handles. Tests build small trees with Object::Create and CreateChild
 * and compare the pointers that come back. Tag and NotCopyable are the two component kinds that
 * show what Instantiate copies, remaps or refuses. The log that LogBehaviour writes to records
 * which life-cycle calls a copy receives.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Object.h"

using engine::Object;
using engine::Ref;

namespace {

class ObjectTest : public EngineTest {};

// A copyable component with a plain value and a link to an object. RemapRefs passes the link
// through the clone map, so that a copy can point into its own tree instead of the original's.
struct Tag : engine::Component {
  ENGINE_CLONEABLE(Tag)
  int value = 0;
  Ref<Object> link;
  void RemapRefs(const engine::CloneMap& map) override { link = map.Map(link); }
};

// Has no ENGINE_CLONEABLE, which is what makes Instantiate throw on a tree that holds it.
struct NotCopyable : engine::Component {};

TEST_F(ObjectTest, FindsByNameAndPath) {
  Object* canvas = Object::Create("Canvas");
  Object* panel = canvas->CreateChild("Panel");
  Object* ok = panel->CreateChild("btnOk");
  Object* hidden = panel->CreateChild("hidden");
  hidden->SetActive(false);

  EXPECT_EQ(canvas->Find("Panel"), panel);
  EXPECT_EQ(canvas->Find("Panel/btnOk"), ok);
  EXPECT_EQ(canvas->Find("Panel/hidden"), hidden);
  EXPECT_EQ(Object::FindPath("Canvas/Panel/btnOk"), ok);
  EXPECT_EQ(ok->Path(), "Canvas/Panel/btnOk");
  EXPECT_EQ(canvas->FindDeep("btnOk"), ok);
  EXPECT_EQ(Object::FindInScene("btnOk"), ok);
  EXPECT_EQ(Object::FindInScene("hidden"), nullptr);  // active objects only, unless asked
  EXPECT_EQ(Object::FindInScene("hidden", true), hidden);
  // Find goes strictly step by step from the direct children, so a bare "btnOk" fails from the
  // canvas although FindDeep reaches it. A trailing or doubled slash is a miss, not something to
  // skip.
  for (const char* missing : {"", "Panel/", "Panel//btnOk", "btnOk", "Panel/btnNo"})
    EXPECT_EQ(canvas->Find(missing), nullptr) << missing;
}

TEST_F(ObjectTest, PathFindingTriesEverySameNamedBranch) {
  Object* root = Object::Create("root");
  root->CreateChild("row");
  root->CreateChild("row")->CreateChild("cell");
  // The first "row" has no cell, so a search that stopped at the first match would find nothing.
  EXPECT_NE(root->Find("row/cell"), nullptr);
}

TEST_F(ObjectTest, SiblingOrderAndReparenting) {
  Object* root = Object::Create("root");
  Object* a = root->CreateChild("a");
  Object* b = root->CreateChild("b");
  Object* c = root->CreateChild("c");
  c->SetSiblingIndex(0);
  EXPECT_EQ(root->Children(), (std::vector<Object*>{c, a, b}));
  // Moving c to the front turns a, b, c into c, a, b, which pushes b to index 2.
  EXPECT_EQ(b->SiblingIndex(), 2);
  a->SetAsLastSibling();
  EXPECT_EQ(root->Children(), (std::vector<Object*>{c, b, a}));

  EXPECT_FALSE(root->SetParent(a));  // no cycles
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_TRUE(a->SetParent(b, 0));
  EXPECT_EQ(a->Parent(), b);
  // With a now under b, root keeps c and b.
  EXPECT_EQ(root->ChildCount(), 2u);
  EXPECT_TRUE(a->SetParent(nullptr));
  EXPECT_EQ(Object::FindPath("a"), a);
}

TEST_F(ObjectTest, ComponentLookUpsSkipInactiveObjectsUnlessAsked) {
  Object* root = Object::Create("root");
  Object* off = root->CreateChild("off");
  off->SetActive(false);
  Tag* hidden = off->AddComponent<Tag>();
  Tag* shown = root->CreateChild("on")->AddComponent<Tag>();

  // Looks at the object itself only; the tags sit on its children.
  EXPECT_EQ(root->GetComponent<Tag>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Tag>(), shown);
  EXPECT_EQ(root->GetComponentInChildren<Tag>(true), hidden);
  // The result follows child order: "off" was created before "on".
  EXPECT_EQ(root->GetComponentsInChildren<Tag>(true), (std::vector<Tag*>{hidden, shown}));
  EXPECT_EQ(Object::FindObjectOfType<Tag>(), shown);
  EXPECT_EQ(Object::FindObjectsOfType<Tag>(true).size(), 2u);
  // The search upward begins with the object itself, not with its parent.
  EXPECT_EQ(shown->GetObject()->GetComponentInParent<Tag>(), shown);
  EXPECT_EQ(root->Find("on")->CreateChild("deep")->GetComponentInParent<Tag>(), shown);
}

TEST_F(ObjectTest, WorldPositionGoesThroughParents) {
  Object* parent = Object::Create("p");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale(2.0f);
  parent->SetRotationZ(90);
  Object* child = parent->CreateChild("c");
  child->SetLocalPosition({1, 0, 0});
  engine::Vec3 w = child->Position();
  // Scale, then rotation, then offset: (1, 0) becomes (2, 0), turns by 90 degrees to (0, 2) and
  // moves by 10 to (10, 2).
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  child->SetPosition({10, -4, 0});
  // The same steps undone: (10, -4) less (10, 0) is (0, -4), turned back it is (-4, 0), and halved
  // (-2, 0).
  EXPECT_NEAR(child->LocalPosition().x, -2, 1e-5);
  EXPECT_NEAR(child->LocalPosition().y, 0, 1e-5);
}

TEST_F(ObjectTest, InstantiateCopiesTheTreeAndRemapsInnerLinks) {
  Object* tpl = Object::Create("tpl");
  tpl->SetLocalPosition({1, 2, 3});
  Object* a = tpl->CreateChild("a");
  a->SetSize({30, 40});
  Object* b = tpl->CreateChild("b");
  b->SetActive(false);
  Object* outside = Object::Create("outside");
  Tag* tag = tpl->AddComponent<Tag>();
  tag->value = 5;
  tag->link = a;
  b->AddComponent<Tag>()->link = outside;
  a->AddComponent<LogBehaviour>(&log, "a");
  // Drops what the original logged, so that the log below holds the copy's calls alone.
  log.clear();

  Object* parent = Object::Create("parent");
  Object* copy = Object::Instantiate(tpl, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->Path(), "parent/tpl");
  EXPECT_EQ(copy->LocalPosition(), (engine::Vec3{1, 2, 3}));
  ASSERT_EQ(copy->ChildCount(), 2u);
  EXPECT_EQ(copy->Child(0)->Name(), "a");
  EXPECT_EQ(copy->Child(0)->Size(), (engine::Vec2{30, 40}));
  EXPECT_FALSE(copy->Child(1)->ActiveSelf());
  Tag* copied = copy->GetComponent<Tag>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, tag);
  EXPECT_EQ(copied->value, 5);
  EXPECT_EQ(copied->link.Get(), copy->Child(0));  // inner link follows the copy
  // An object outside the copied tree has no counterpart in the map, so the link still names the
  // original target.
  EXPECT_EQ(copy->Child(1)->GetComponent<Tag>()->link.Get(), outside);
  // Both calls have run by the time Instantiate returns; no frame is needed.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));

  copied->value = 9;
  EXPECT_EQ(tag->value, 5);

  tpl->CreateChild("bad")->AddComponent<NotCopyable>();
  size_t before = parent->ChildCount();
  EXPECT_THROW(Object::Instantiate(tpl, parent), std::logic_error);
  // The throw leaves no half-made copy under the parent.
  EXPECT_EQ(parent->ChildCount(), before);
}

TEST_F(ObjectTest, RefComparesAndCastsSafely) {
  Object* o = Object::Create("o");
  Tag* t = o->AddComponent<Tag>();
  Ref<engine::Component> base = t;
  EXPECT_EQ(base.As<Tag>().Get(), t);
  // A cast to a kind the component is not gives an empty handle, not an error.
  EXPECT_EQ(base.As<LogBehaviour>(), nullptr);
  Ref<Tag> empty;
  EXPECT_TRUE(empty == nullptr);
  Tag onStack;  // not owned by the engine: never a live handle
  EXPECT_EQ(Ref<Tag>(&onStack), nullptr);
}

}  // namespace
