/*
 * Runs one screen that teaches skills, sells goods, crafts recipes and lists the hall's books. An
 * opening message stores its description in source, and the matching Show method clears contentTr
 * and builds rows from a list borrowed from that description. Rows for skills, goods and recipes
 * carry a component with the values their buttons need, so a click works from the row and not from
 * the list. Player, sect and bag are looked up again at the click, since they can change after the
 * rows were built. The borrowed lists are valid only while source holds their owner.
 */
#include "panels/ShopListPanel.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlUIHandle.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/PanelRows.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ChestItem.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "items/ChestCatalog.h"
#include "items/EquipCatalog.h"
#include "items/ItemDb.h"
#include "items/ShopStockTable.h"
#include "items/ShopType.h"
#include "items/ZsShopLayout.h"
#include "missions/BtlInfo.h"
#include "missions/MissionTplBase.h"
#include "panels/BagPanel.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "story/BtlStoryTask.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/CtyInfo.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

using Type = MsgCenter::Type;

// A missing row, child or text component is passed over, so a template may leave out a label.
void SetChildText(engine::Object* row, std::string_view child, const std::string& text) {
  engine::Object* o = row != nullptr ? row->Find(child) : nullptr;
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

engine::Button* ChildButton(engine::Object* row, std::string_view child) {
  engine::Object* o = row != nullptr ? row->Find(child) : nullptr;
  return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
}

void SetButtonLabel(engine::Button* button, const std::string& label) {
  if (button == nullptr) return;
  if (engine::Text* t = button->Label()) t->text = label;
}

// Only InvalidValueError falls back to def; any other exception goes on to the caller.
int IntOr(const std::string& text, int def) {
  try {
    return Utils::ParseIntText(text);
  } catch (const InvalidValueError&) {
    return def;
  }
}

// Each search starts behind the separator just written, so inserted text is not matched again.
std::string ShownMaterials(std::string text) {
  const std::string_view from = ItemData::kRecipeEntrySeparator;
  for (size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + ShopListPanel::kShownSeparator.size())) {
    text.replace(at, from.size(), ShopListPanel::kShownSeparator);
  }
  return text;
}

// StockList returns a reference, so its empty answer has to be an object that outlives the call.
const std::vector<std::string>& NoList() {
  static const std::vector<std::string> none;
  return none;
}

}  // namespace

void ShopListPanel::RegisterTemplates() {
  // The part shared by the three templates: a button on the root for the description tap, and the
  // name label.
  auto base = [](engine::Object& row) {
    row.AddComponent<engine::Button>();
    AddLabel(&row, std::string(kNameChild));
  };
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kTeachRow), [base](engine::Object& row) {
    base(row);
    AddLabel(&row, std::string(kNeedChild));
    AddButton(&row, std::string(kActionChild), "", {.captionOnChild = true});
  });
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kGoodsRow), [base](engine::Object& row) {
    base(row);
    AddButton(&row, std::string(kActionChild), "", {.captionOnChild = true});
  });
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRecipeRow), [base](engine::Object& row) {
    base(row);
    AddLabel(&row, std::string(kMaterialsChild));
    engine::Button* action = AddButton(&row, std::string(kActionChild), "", {.captionOnChild = true});
    // The sources button is a child of the action button, not of the row, so ShowRecipeList has to
    // search for it below the action button.
    AddButton(action->GetObject(), std::string(kSourcesChild), std::string(kSourcesLabel), {.captionOnChild = true});
  });
}

ShopListPanel* ShopListPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<ShopListPanel>();
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void ShopListPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  // A clone must fill its own content object; otherwise it would rebuild the rows of the panel it
  // was copied from.
  contentTr = map.Map(contentTr);
}

GameCtl* ShopListPanel::Ctl() const { return gameCtlN.Get(); }

void ShopListPanel::Tip(const std::string& text) const {
  if (GameCtl* ctl = Ctl(); ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

void ShopListPanel::TitledTip(const std::optional<std::string>& title, const std::string& text) const {
  if (GameCtl* ctl = Ctl(); ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTitledTip(title, text, true);
}

// Splits at the first separator: "abc×3" gives "abc" and 3, while "abc" gives "abc" and 1. A count
// that does not parse also becomes 1, so the entry stays on sale.
std::pair<std::string, int> ShopListPanel::SplitEntry(const std::string& entry) {
  const size_t at = entry.find(kCountSeparator);
  if (at == std::string::npos) return {entry, 1};
  // The separator is not a single byte in UTF-8, so its size is added rather than 1.
  return {entry.substr(0, at), IntOr(entry.substr(at + kCountSeparator.size()), 1)};
}

// ---- Opening ------------------------------------------------------------------------------

void ShopListPanel::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  // Entering the hall only asks the stall for its stock. The panel is not shown, and source and
  // the cached lists stay as they are.
  if (type == Type::CJG_Enter) {
    if (const auto* info = PayloadAs<std::shared_ptr<BtlInfo>>(payload); info != nullptr && *info) EnterHall(**info);
    return;
  }
  if (type == Type::CJG_Open) {
    if (const auto* books = PayloadAs<std::vector<std::string>>(payload)) ShowHallBooks(*books);
    return;
  }
  // The range test covers the teaching message and the six shop messages in one go, which holds
  // only while their enumerators stay consecutive.
  const int t = static_cast<int>(type);
  if (t < static_cast<int>(Type::XW_Open) || t > static_cast<int>(Type::Shop_Zyj_Open)) return;
  // std::any does not convert between pointer types, so a home posted as a MissionTplBase pointer
  // is not found as a BtlInfo pointer and needs the second attempt below.
  const auto* info = PayloadAs<std::shared_ptr<BtlInfo>>(payload);
  std::shared_ptr<BtlInfo> given = info != nullptr ? *info : nullptr;
  if (!given) {
    // A teaching screen opens with its home.
    if (const auto* home = PayloadAs<std::shared_ptr<MissionTplBase>>(payload)) given = *home;
  }
  if (!given) return;
  openType = type;
  // The cached pointers lead into the old description's vectors. They are dropped before source is
  // replaced, because that assignment may release the old description. Opening again with the same
  // object keeps them.
  if (given != source) {
    stockLists.fill(nullptr);
    teachList = nullptr;
  }
  source = given;
  Show();
  switch (type) {
    case Type::XW_Open:
      ShowTeachList();
      return;
    case Type::Shop_WQ_Open:
    case Type::Shop_JS_Open:
    case Type::Shop_CY_Open:
      ShowGoodsList(type);
      return;
    case Type::Shop_Shi_Open:
      ShowRecipeList();
      return;
    default:
      // Shop_ZZ_Open and Shop_Zyj_Open: the list is taken, the rows stay.
      StockList(type);
      return;
  }
}

const std::vector<std::string>& ShopListPanel::StockList(MsgCenter::Type type) {
  // Maps the shop messages to 0 to 5, with Shop_WQ_Open as 0. XW_Open, one place before it, gives
  // -1 and so the empty list.
  const int i = static_cast<int>(type) - static_cast<int>(Type::Shop_WQ_Open);
  if (!source || i < 0 || i >= 6) return NoList();
  if (stockLists[static_cast<size_t>(i)] == nullptr) {
    // The order of this array must follow the order of the message enumerators; swapping two
    // entries would make one shop sell another's stock.
    const std::array<const std::vector<std::string>*, 6> lists = {&source->shopWQ, &source->shopJS,  &source->shopZZ,
                                                                  &source->shopCY, &source->shopShi, &source->shopZyj};
    stockLists[static_cast<size_t>(i)] = lists[static_cast<size_t>(i)];
  }
  return *stockLists[static_cast<size_t>(i)];
}

// Only a source that is a MissionTplBase has teachings. For any other the empty list is returned
// but not cached, so teachList stays null and the cast is tried again next time.
const std::vector<MissionEntry>& ShopListPanel::TeachList() {
  static const std::vector<MissionEntry> none;
  if (teachList == nullptr) {
    auto home = std::dynamic_pointer_cast<MissionTplBase>(source);
    if (!home) return none;
    teachList = &home->teachings;
  }
  return *teachList;
}

// ---- Teaching -----------------------------------------------------------------------------

void ShopListPanel::ShowTeachList() {
  engine::Object* content = contentTr.Get();
  GameCtl* ctl = Ctl();
  if (content == nullptr || ctl == nullptr) return;
  Utils::DestroyChildren(content);
  // The old rows are already gone at this point, so without a player unit the screen is left empty
  // rather than stale.
  std::shared_ptr<UnitData> hero = ctl->GetPlayerUnit();
  if (!hero) return;
  // A working list that the loop below uses up, which is why it is rebuilt on each call. It takes
  // names from the ZS and SXF skills.
  learnedIds.clear();
  for (const auto& s : hero->allZsSkills)
    if (s) learnedIds.push_back(s->GetName());
  for (const auto& s : hero->allSxfSkills)
    if (s) learnedIds.push_back(s->GetName());
  engine::Ref<ShopListPanel> self(this);
  // With one learned "A" and two entries for "A", the first entry uses up the name and is hidden,
  // and the second still gets a row.
  for (const MissionEntry& entry : TeachList()) {
    // Each learned id hides one entry only.
    auto known = std::find(learnedIds.begin(), learnedIds.end(), entry.skillName);
    if (known != learnedIds.end()) {
      learnedIds.erase(known);
      continue;
    }
    engine::Object* row = PanelRows::Make(kTeachRow, content, &RegisterTemplates);
    if (row == nullptr) continue;
    auto* teach = row->AddComponent<TeachRow>();
    teach->panel = this;
    teach->skillId = entry.skillName;
    // Unreadable numbers count as 0, which for rank and level means no demand beyond 0 and for the
    // price means free.
    teach->rank = IntOr(entry.needRank, 0);
    teach->price = IntOr(entry.cost, 0);
    teach->level = IntOr(entry.needLevel, 0);
    SetChildText(row, kNameChild, entry.skillName);
    // The rank's title is taken from the hero's own menPai, so the same rank number can read
    // differently for another hero.
    SetChildText(row, kNeedChild,
                 Utils::FormatPlaces(kNeedFormat,
                                     {SectMgr::GetSectRank(hero->menPai, teach->rank), std::to_string(teach->level)}));
    engine::Button* action = ChildButton(row, kActionChild);
    SetButtonLabel(action, std::string(kPointsPrefix) + std::to_string(teach->price));
    engine::Ref<TeachRow> r = teach;
    if (action != nullptr) {
      action->onClick.Add([r] {
        if (TeachRow* t = r.Get()) t->Learn();
      });
    }
    // The handler outlives this loop, so it takes its own copy of the name.
    const std::string id = entry.skillName;
    row->GetComponent<engine::Button>()->onClick.Add([self, id] {
      GameSound::Click();
      ShopListPanel* p = self.Get();
      // A level 1 skill is made just to read its description; when none can be made, the tip has
      // the name and an empty text.
      std::shared_ptr<Skill> skill = SkillFactory::CreateSkillByText(id, 1);
      if (p != nullptr) p->TitledTip(id, skill ? skill->GetDescription() : std::string());
    });
  }
}

// Tests rank, level, sect points, the skill itself and the skill limit in that order, and reports
// the first failure of those that have a tip. Points are taken only after the last test, so a
// refusal costs nothing.
void TeachRow::Learn() {
  GameSound::Click();
  ShopListPanel* shop = panel.Get();
  GameCtl* ctl = shop != nullptr ? shop->Ctl() : nullptr;
  std::shared_ptr<UnitData> hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  // A hero is found only through a controller, and that only through a shop, so this one test also
  // covers shop and ctl below.
  if (hero == nullptr || !ctl->playerData) return;
  if (hero->GetStoredInt47() < rank) return shop->Tip(std::string(ShopListPanel::kRankLowTip));
  if (hero->GetLevel() < level) return shop->Tip(std::string(ShopListPanel::kLevelLowTip));
  // The points belong to the hero's present sect, looked up at the click and not stored in the
  // row.
  std::shared_ptr<SectInfo> sect = SectMgr::GetInstanceSect().GetSect(hero->menPai);
  if (!sect || sect->points < price) return shop->TitledTip(std::nullopt, std::string(ShopListPanel::kPointsShortTip));
  std::shared_ptr<Skill> skill = SkillFactory::CreateSkillByText(skillId, 1);
  if (!skill) return;
  // The limit itself is already full: with a limit of 5, a hero with 4 skills may learn and one
  // with 5 may not.
  if (hero->CountSkills() >= ctl->playerData->GetLimitFromLeader()) {
    return shop->TitledTip(std::string(BagPanel::kTooManyTitle), std::string(BagPanel::kTooManyTip));
  }
  sect->AddSectPoints(-price);
  hero->LearnSkill(skill);
  shop->TitledTip(std::nullopt,
                  std::string(ShopListPanel::kLearnedHead) + skillId + std::string(ShopListPanel::kLearnedTail));
  // The list is not rebuilt after learning. The panel closes, and the next XW_Open leaves the
  // learned skill out.
  shop->Hide();
  ctl->playerData->SetFlagInArray(3);
  // The task is completed only if it is the current one; learning a skill at another time leaves
  // the tasks alone.
  std::shared_ptr<Task> task = TaskManager::GetTaskManager().GetCurrentTask();
  if (task && task->id == ShopListPanel::kLearnTaskName) {
    task->Complete(ctl, nullptr);
    if (ctl->btlCtl && ctl->btlCtl->btlStoryTask) ctl->btlCtl->btlStoryTask->CloseChapterView();
  }
}

// ---- Goods --------------------------------------------------------------------------------

void ShopListPanel::ShowGoodsList(MsgCenter::Type type) {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  Utils::DestroyChildren(content);
  for (const std::string& entry : StockList(type)) {
    const auto [id, count] = SplitEntry(entry);
    // Weapons come from the equipment catalog; the other shops search the item database in the
    // three types given here. An id that yields no item gets no row.
    std::shared_ptr<ItemData> item =
        type == Type::Shop_WQ_Open
            ? EquipCatalog::GetInstance().MakeEquip(id)
            : ItemDb::GetInstanceItemDb().CreateItem(id, {ItemDb::Type::SC, ItemDb::Type::YA, ItemDb::Type::WY});
    if (!item) continue;
    // The count is part of the row's price: an entry with "×3" and a stored price of 20 costs 60,
    // or 180 in the JS shop with its factor of 3.
    const int price = count * item->GetStoredInt10() * (type == Type::Shop_JS_Open ? kJsFactor : 1);
    AddGoodsRow(content, entry, id, item, price);
  }
}

// Shared by the stock shops and the hall's books. The caller works out the price, count included;
// the row shows the whole entry text but keeps the bare id for the purchase.
void ShopListPanel::AddGoodsRow(engine::Object* content, const std::string& entry, const std::string& id,
                                const std::shared_ptr<ItemData>& item, int price) {
  engine::Object* row = PanelRows::Make(kGoodsRow, content, &RegisterTemplates);
  if (row == nullptr) return;
  auto* goods = row->AddComponent<GoodsRow>();
  goods->panel = this;
  goods->itemId = id;
  goods->price = price;
  SetChildText(row, kNameChild, entry);
  engine::Button* action = ChildButton(row, kActionChild);
  SetButtonLabel(action, std::string(kPricePrefix) + std::to_string(goods->price));
  engine::Ref<GoodsRow> r = goods;
  if (action != nullptr) {
    action->onClick.Add([r] {
      if (GoodsRow* g = r.Get()) g->Buy();
    });
  }
  engine::Ref<ShopListPanel> self(this);
  // The captured item stays alive with the handler, so the tap needs no second catalog search.
  row->GetComponent<engine::Button>()->onClick.Add([self, item] {
    GameSound::Click();
    if (ShopListPanel* p = self.Get()) p->TitledTip(item->id, item->GetDesc());
  });
}

// ---- The hall ------------------------------------------------------------------------------

void ShopListPanel::EnterHall(const BtlInfo& info) {
  // A city's hall keeps better books as the city grows: its shown level, at most the third.
  const int cityLevel = info.cityInfo ? info.cityInfo->level : 0;
  // City level 0, or no city at all, gives 1; level 1 gives 2; level 2 and above give 3.
  ShopStockTable::GetInstanceShop().FillStock(ShopType::mwxf, std::clamp(cityLevel + 1, 1, 3));
}

void ShopListPanel::ShowHallBooks(const std::vector<std::string>& books) {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  // The books are kept apart from source and its cached lists, so a shop opened before can reopen
  // with its lists intact.
  hallBooks = books;
  openType = Type::CJG_Open;
  Show();
  Utils::DestroyChildren(content);
  for (const std::string& entry : hallBooks) {
    const auto [id, count] = SplitEntry(entry);
    std::shared_ptr<ItemData> book = ItemDb::GetInstanceItemDb().MakeSkillBookItem(id);
    if (book) AddGoodsRow(content, entry, id, book, count * book->GetStoredInt10());
  }
}

// Takes no payment itself: it opens the quantity dialog, and the dialog's callback leads to
// AfterPurchase.
void GoodsRow::Buy() {
  GameSound::Click();
  ShopListPanel* shop = panel.Get();
  GameCtl* ctl = shop != nullptr ? shop->Ctl() : nullptr;
  if (ctl == nullptr || !ctl->hdslLayout) return;
  engine::Ref<ShopListPanel> self(shop);
  // The third argument joins currency key and price, so a price of 60 is passed as "银两_60". The
  // callback holds a Ref, as the panel may be gone when the dialog answers.
  ctl->hdslLayout->OpenQuantityDlg(ShopListPanel::kMostSteps, itemId,
                                   std::string(ShopListPanel::kShopKey) + "_" + std::to_string(price), [self](int n) {
                                     if (ShopListPanel* p = self.Get()) p->AfterPurchase(n);
                                   });
}

// The amount is not needed, as the battle's item buttons are refreshed as a whole. Without a
// battle interface nothing happens.
void ShopListPanel::AfterPurchase(int /*count*/) {
  GameCtl* ctl = Ctl();
  if (ctl != nullptr && ctl->btlCtl && ctl->btlCtl->btlUIHandle) ctl->btlCtl->btlUIHandle->RefreshItemButtons();
}

// ---- Recipes ------------------------------------------------------------------------------

void ShopListPanel::ShowRecipeList() {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  Utils::DestroyChildren(content);
  engine::Ref<ShopListPanel> self(this);
  // The list holds plain ids without counts, so the entries are not split here.
  for (const std::string& id : StockList(Type::Shop_Shi_Open)) {
    std::shared_ptr<ItemData> recipe = ChestCatalog::GetInstance().MakeChest(id);
    if (!recipe) continue;
    engine::Object* row = PanelRows::Make(kRecipeRow, content, &RegisterTemplates);
    if (row == nullptr) continue;
    auto* record = row->AddComponent<RecipeRow>();
    record->panel = this;
    record->recipeId = id;
    engine::Button* action = ChildButton(row, kActionChild);
    // The price is labelled in timber, matching the value RecipeRow::Craft tests and takes.
    SetButtonLabel(action, std::string(kRecipeKey) + std::to_string(recipe->GetStoredInt10()));
    SetChildText(row, kNameChild, id);
    SetChildText(row, kMaterialsChild, std::string(kMaterialsPrefix) + ShownMaterials(recipe->recipe));
    engine::Ref<RecipeRow> r = record;
    if (action != nullptr) {
      action->onClick.Add([r] {
        if (RecipeRow* x = r.Get()) x->Craft();
      });
      if (engine::Button* sources = ChildButton(action->GetObject(), kSourcesChild)) {
        sources->onClick.Add([r] {
          if (RecipeRow* x = r.Get()) x->ShowSources();
        });
      }
    }
    row->GetComponent<engine::Button>()->onClick.Add([self, recipe] {
      GameSound::Click();
      if (ShopListPanel* p = self.Get()) p->TitledTip(recipe->id, recipe->GetDesc());
    });
  }
}

// Works like a craft in RecipeListPanel but is paid from StoredInt3, the timber, instead of gold.
// Timber is tested before materials, and both before anything is taken.
void RecipeRow::Craft() {
  GameSound::Click();
  ShopListPanel* shop = panel.Get();
  GameCtl* ctl = shop != nullptr ? shop->Ctl() : nullptr;
  std::shared_ptr<ItemData> recipe = ChestCatalog::GetInstance().MakeChest(recipeId);
  std::shared_ptr<Bag> bag = ctl != nullptr ? ctl->GetHeroBag() : nullptr;
  // A bag is found only through a controller, which in turn needs a shop, so both may be used
  // below without a test of their own.
  if (!recipe || !bag || !ctl->playerData) return;
  const int price = recipe->GetStoredInt10();
  if (ctl->playerData->GetStoredInt3() < price) return shop->Tip(std::string(ShopListPanel::kTimberShortTip));
  if (std::optional<std::string> missing = ChestItem::MissingPart(*bag, recipe->recipe)) {
    return shop->TitledTip(std::nullopt, *missing + std::string(ShopListPanel::kMissingText));
  }
  // The payment comes after both tests, and from here on the craft is not refused.
  ChestItem::TakeParts(*bag, recipe->recipe);
  ctl->playerData->AddStoredInt3Capped(-price, true);
  bag->AddItemWithTip(ctl, recipeId, 1);
}

// Needs no bag or player data, so the sources can be read even when the craft itself would be
// refused.
void RecipeRow::ShowSources() const {
  GameSound::Click();
  ShopListPanel* shop = panel.Get();
  GameCtl* ctl = shop != nullptr ? shop->Ctl() : nullptr;
  std::shared_ptr<ItemData> recipe = ChestCatalog::GetInstance().MakeChest(recipeId);
  if (ctl == nullptr || !recipe) return;
  shop->Tip(ZsShopRow::SourcesText(recipe->recipe, ctl->bigMap.Get()));
}

}  // namespace game
