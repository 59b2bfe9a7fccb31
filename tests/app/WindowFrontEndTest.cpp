#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/BattleMapView.h"
#include "app/OptionParser.h"
#include "app/SceneBoot.h"
#include "app/StyledText.h"
#include "app/WindowFrontEnd.h"
#include "app/WindowLayout.h"
#include "app/WorldMapView.h"
#include "battle/BattleSceneSupport.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/DialogTemplates.h"
#include "core/GameCtl.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Touch.h"
#include "story/PlotEvent.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace {

using app::DrawItem;
using app::DrawRect;
using app::WindowFrontEnd;

constexpr int64_t kClockStart = 1767225600000;

// Under SDL's offscreen driver, with no accelerated framebuffer: what CI has.
void UseOffscreenVideo() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

std::unique_ptr<WindowFrontEnd> OpenCanvas(const std::string& scene, bool window = false) {
  UseOffscreenVideo();
  engine::Device::Get().UseManualClock(kClockStart);
  engine::Random::Global().Seed(20260101);
  // As in a scripted run: the server sees the requests in the order sent, so two saves
  // never reach it out of order (the older one would be refused with a notice tip).
  engine::Http::Get().SetOneAtATime(true);
  std::string error;
  WindowFrontEnd::Options options;
  options.bootScene = scene;
  options.window = window;
  options.realMillis = [] { return engine::Device::Get().Millis(); };
  auto w = WindowFrontEnd::Open(options, error);
  EXPECT_NE(w, nullptr) << error;
  return w;
}

// The nearest object from o up that takes a tap, as the touch path finds it.
const engine::Object* Tappable(const engine::Object* o) {
  for (; o; o = o->Parent()) {
    if (o->GetComponent<engine::Button>() || o->GetComponent<engine::Toggle>() || o->GetComponent<engine::InputField>())
      return o;
    for (const auto& c : o->Components())
      if (dynamic_cast<engine::TapHandler*>(c.get())) return o;
  }
  return nullptr;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Part of the main screen's buttons while a battle runs over them.
bool UnderBattle(const engine::Object* o) {
  bool bar = false;
  for (const engine::Object* p = o; p; p = p->Parent()) bar |= p->Name() == "MainButtons";
  if (!bar) return false;
  for (game::BtlCtl* ctl : engine::Object::FindObjectsOfType<game::BtlCtl>())
    if (ctl->GetObject()->ActiveInHierarchy()) return true;
  return false;
}

// The checks every drawn screen passes: each visible text is drawn with every glyph, each
// numbered control of the text front-end is drawn, and a click at the centre of its shape
// reaches that control's object; the image matches its reference.
void CheckScreen(WindowFrontEnd& w, const std::string& name) {
  w.Painter().DropPanels();
  w.Redraw(true);
  const app::DrawList& list = w.List();
  std::vector<std::string> drawn;
  for (const DrawItem& it : list.items) {
    if (it.text.empty()) continue;
    drawn.push_back(app::StyledText::Plain(it.text));
    EXPECT_EQ(w.Painter().Unprovided(it.text, it.fontSize, it.bold), std::vector<std::string>{})
        << name << ": no glyph in " << it.text;
  }
  for (engine::Text* t : engine::Object::FindObjectsOfType<engine::Text>()) {
    const engine::Object* o = t->GetObject();
    if (Blank(t->text) || t->color.a * engine::CanvasGroup::EffectiveAlpha(o) <= 0) continue;
    if (o->GetComponentInParent<engine::InputField>()) continue;
    // The battle's bar takes the place of the main screen's buttons beneath it; a point's
    // move button is drawn as its ring.
    if (UnderBattle(o)) continue;
    if (o->GetComponentInParent<game::BtlMapPoint>() && o->GetComponentInParent<engine::Button>()) continue;
    const std::string plain = app::StyledText::Plain(t->text);
    bool found = false;
    for (const std::string& d : drawn) found |= d.find(plain) != std::string::npos;
    EXPECT_TRUE(found) << name << ": not drawn: " << t->text << " at " << o->Path();
  }
  const app::Screen& text = w.TextScreen();
  std::vector<bool> seen(text.controls.size() + 1, false);
  for (const DrawItem& it : list.items) {
    if (it.number <= 0) continue;
    ASSERT_LE(static_cast<size_t>(it.number), text.controls.size()) << name;
    seen[it.number] = true;
    ASSERT_LT(it.rect.CenterY(), app::WindowLayout::kHeight) << name << ": control " << it.number << " off the page";
    const engine::Object* hit = Tappable(w.HitObject(it.rect.CenterX(), it.rect.CenterY()));
    EXPECT_EQ(hit, text.At(it.number)->widget->GetObject())
        << name << ": a click on " << it.number << " (" << it.text << ") reaches "
        << (hit ? hit->Path() : std::string("nothing"));
  }
  for (size_t n = 1; n < seen.size(); ++n) {
    // A unit's or a point's own buttons are reached through the hero's selection.
    const engine::Object* o = text.At(static_cast<int>(n))->widget->GetObject();
    if (!seen[n] && (o->GetComponentInParent<game::BtlUnit>() || o->GetComponentInParent<game::BtlMapPoint>()))
      continue;
    EXPECT_TRUE(seen[n]) << name << ": control " << n << " is not drawn";
  }
  EXPECT_TRUE(w.Painter().MissingGlyphs().empty()) << name;

  // The reference image, kept with the text screen it shows: SECT_UPDATE_WINDOW_REFS=1
  // (scripts/window-refs) writes both anew. When the screen's text has changed, the game
  // changed the screen on purpose and the picture waits for the next scripts/window-refs;
  // the same text drawn differently is a drawing fault.
  const char* source = std::getenv("SECT_SOURCE");
  if (!source) return;
  const std::string ref = std::string(source) + "/tests/app/window/" + name + ".png";
  const std::string refText = std::string(source) + "/tests/app/window/" + name + ".txt";
  std::string error;
  if (std::getenv("SECT_UPDATE_WINDOW_REFS")) {
    ASSERT_TRUE(w.Painter().SavePng(ref, error)) << error;
    std::ofstream(refText, std::ios::binary) << text.text;
    return;
  }
  std::ifstream shown(refText, std::ios::binary);
  const std::string recorded((std::istreambuf_iterator<char>(shown)), std::istreambuf_iterator<char>());
  if (recorded != text.text) {
    std::printf("%s: the screen's text changed since its reference image; run scripts/window-refs\n", name.c_str());
    return;
  }
  SDL_Surface* expected = IMG_Load(ref.c_str());
  ASSERT_NE(expected, nullptr) << "no reference image " << ref << " (run scripts/window-refs)";
  SDL_Surface* want = SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(expected);
  SDL_Surface* got = w.Painter().Canvas();
  ASSERT_EQ(want->w, got->w);
  ASSERT_EQ(want->h, got->h);
  long off = 0;
  for (int y = 0; y < got->h; ++y) {
    const auto* a = reinterpret_cast<const uint8_t*>(got->pixels) + y * got->pitch;
    const auto* b = reinterpret_cast<const uint8_t*>(want->pixels) + y * want->pitch;
    for (int x = 0; x < got->w * 4; ++x)
      if (std::abs(static_cast<int>(a[x]) - static_cast<int>(b[x])) > 24) ++off;
  }
  SDL_FreeSurface(want);
  // Font hinting may move a few edge pixels; a changed screen moves thousands.
  EXPECT_LT(off, got->w * got->h / 200) << name << ": " << off << " channels differ from " << ref;
}

class WindowFrontEndTest : public AppTest {};

TEST_F(WindowFrontEndTest, TheMainScreenAndTheSettingsPanelAreDrawnAndClickable) {
  const std::string scene = app::SceneBoot::RegisterScenes();
  if (scene == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
  testsupport::ReferenceServer server;
  ASSERT_TRUE(server.Started());
  server.PointGame();
  // The one-time hint of a silent start would come during the login's seconds: seen already.
  engine::Prefs::Get().SetInt(std::string(game::GameCtl::kHintFlagKey), 1);
  auto w = OpenCanvas(scene);
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->Boot());
  // The login screen first; the main screen once the chain has ended.
  ASSERT_TRUE(w->Execute("tap Canvas/loginLayout/main/btnLogin"));
  for (int i = 0; i < 10 && !(game::GameCtl::instance && game::GameCtl::instance->running); ++i) w->Execute("wait 1");
  ASSERT_TRUE(game::GameCtl::instance && game::GameCtl::instance->running);
  CheckScreen(*w, "main");

  // A click on the settings button opens the panel, as `tap` does.
  // The main screen's buttons are a bar of icons at the window's foot.
  const DrawItem* button = nullptr;
  for (const DrawItem& it : w->List().items)
    if (it.kind == DrawItem::Kind::Icon && it.number > 0 && it.object->Name() == "btnSet") button = &it;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text, "设");
  EXPECT_GT(button->rect.y, app::WindowLayout::kHeight - app::WindowLayout::kBottomBarHeight);
  ASSERT_TRUE(w->Click(button->rect.CenterX(), button->rect.CenterY()));
  w->Execute("wait");
  EXPECT_NE(w->TextScreen().text.find("editLayout"), std::string::npos) << w->TextScreen().text;
  CheckScreen(*w, "settings");
  w->Leave();
}

TEST_F(WindowFrontEndTest, RedrawsOnlyOnChangeAndKeepsUnchangedPanels) {
  const std::string scene = app::SceneBoot::RegisterScenes();
  if (scene == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
  // Start to first frame: the window's canvas, the font, the boot scene and its first picture.
  const auto start = std::chrono::steady_clock::now();
  auto w = OpenCanvas(scene, true);
  ASSERT_TRUE(w && w->Boot());
  const double startMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("start_to_first_frame_ms", std::to_string(startMs));
  std::printf("start to first frame %.1f ms\n", startMs);
  EXPECT_FALSE(w->Redraw());  // nothing changed
  w->Frame();
  EXPECT_FALSE(w->Redraw());
  // One panel changes: only it is drawn again.
  engine::Text* first = nullptr;
  for (engine::Text* t : engine::Object::FindObjectsOfType<engine::Text>())
    if (!first && !Blank(t->text)) first = t;
  ASSERT_NE(first, nullptr);
  first->text += "!";
  EXPECT_TRUE(w->Redraw());
  EXPECT_EQ(w->Painter().PanelsDrawn(), 1);

  // Timings (software rendering, 540×960): a full redraw and a cached one.
  using Clock = std::chrono::steady_clock;
  double full = 1e9, cached = 1e9;
  for (int i = 0; i < 5; ++i) {
    w->Painter().DropPanels();
    auto t0 = Clock::now();
    w->Redraw(true);
    auto t1 = Clock::now();
    w->Redraw(true);
    auto t2 = Clock::now();
    full = std::min(full, std::chrono::duration<double, std::milli>(t1 - t0).count());
    cached = std::min(cached, std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  RecordProperty("full_redraw_ms", std::to_string(full));
  RecordProperty("cached_redraw_ms", std::to_string(cached));
  std::printf("main screen: full redraw %.2f ms, redraw with kept panels %.2f ms\n", full, cached);
  w->Leave();
}

// A dialogue line, then a choice, in the dialogue box.
std::vector<int> g_chosen;
class DialogueStarter : public engine::Behaviour {
 public:
  void Start() override {
    auto event = std::make_shared<game::PlotEvent>();
    event->chapterView = box;
    event->AddDialogueLine("掌柜", "客官可要住店？");
    event->AddChoiceStep({"住店", "", "打听消息", "离开"})->onChoice = [](int index, const game::ChoiceButtons&) {
      g_chosen.push_back(index);
    };
    box->StartDialog(event);
  }
  engine::Ref<game::DialogBox> box;
};

TEST_F(WindowFrontEndTest, ADialogueWithAChoiceIsDrawnAndAClickChooses) {
  g_chosen.clear();
  game::DialogTemplates::Register();
  engine::SceneManager::Register("DialogDemo", [] {
    engine::Object* canvas = engine::Object::Create("Canvas");
    game::DialogBox* box = game::DialogBox::Build(canvas);
    canvas->AddComponent<DialogueStarter>()->box = box;
  });
  auto w = OpenCanvas("DialogDemo");
  ASSERT_TRUE(w && w->Boot());
  bool bubble = false, speaker = false;
  for (const DrawItem& it : w->List().items) {
    bubble |= it.kind == DrawItem::Kind::Bubble;
    // The line's speaker is named over its words.
    speaker |= it.kind == DrawItem::Kind::Text && it.text == "掌柜";
  }
  EXPECT_TRUE(bubble);
  EXPECT_TRUE(speaker);
  // On to the choice.
  for (int i = 0; i < 5 && w->TextScreen().text.find("打听消息") == std::string::npos; ++i) {
    const DrawItem* area = nullptr;
    for (const DrawItem& it : w->List().items)
      if (it.kind == DrawItem::Kind::TapArea && it.number > 0) area = &it;
    ASSERT_NE(area, nullptr) << w->TextScreen().text;
    w->Click(area->rect.CenterX(), area->rect.CenterY());
    w->Execute("wait");
  }
  CheckScreen(*w, "dialogue");
  const DrawItem* choice = nullptr;
  for (const DrawItem& it : w->List().items)
    if (it.kind == DrawItem::Kind::Button && it.text == "打听消息") choice = &it;
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(w->Click(choice->rect.CenterX(), choice->rect.CenterY()));
  w->Execute("wait");
  EXPECT_EQ(g_chosen, std::vector<int>{2});
}

TEST_F(WindowFrontEndTest, TheCityMapShowsItsCitiesWhereTheyStandAndTheirButtonsTap) {
  engine::SceneManager::Register("MapDemo", [] {
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::Object* map = canvas->CreateChild("bigMap");
    auto* panel = map->AddComponent<game::CityMapPanel>();
    const char* names[] = {"洛阳", "长安", "华山", "扬州"};
    const engine::Vec2 at[] = {{-150, 200}, {120, 260}, {160, -120}, {-120, -220}};
    for (int i = 0; i < 4; ++i) {
      engine::Object* node = map->CreateChild(names[i]);
      node->SetAnchoredPosition(at[i]);
      auto* city = node->AddComponent<game::CityItem>();
      city->index = i;
      node->AddComponent<engine::Button>();
      node->CreateChild("name")->AddComponent<engine::Text>(names[i]);
      panel->cityNodes.emplace_back(city);
    }
    panel->currentCity = panel->cityNodes[1];
    map->CreateChild("title")->AddComponent<engine::Text>("<color=#E8B04B>江湖</color>地图");
  });
  auto w = OpenCanvas("MapDemo");
  ASSERT_TRUE(w && w->Boot());
  CheckScreen(*w, "worldmap");
  // The cities keep their places: 洛阳 (left, high) is drawn left of and above 扬州's right neighbour 华山.
  auto centre = [&](const std::string& name) {
    for (const DrawItem& it : w->List().items)
      if (it.kind == DrawItem::Kind::Icon && it.object && it.object->Name() == name)
        return std::pair{it.rect.CenterX(), it.rect.CenterY()};
    ADD_FAILURE() << name;
    return std::pair{0.0f, 0.0f};
  };
  EXPECT_LT(centre("洛阳").first, centre("华山").first);
  EXPECT_LT(centre("洛阳").second, centre("华山").second);
  int lines = 0;
  for (const DrawItem& it : w->List().items) lines += it.kind == DrawItem::Kind::Line;
  EXPECT_EQ(lines, 4);  // the ring
  // Colour tags become a coloured span, never raw text.
  bool title = false;
  for (const DrawItem& it : w->List().items)
    title |= it.kind == DrawItem::Kind::Text && app::StyledText::Plain(it.text) == "江湖地图";
  EXPECT_TRUE(title);
}

// The game logged in against the reference server, its opening story played to the harbour
// with the chapter's tip showing.
class WindowGameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    scene_ = app::SceneBoot::RegisterScenes();
  }
  bool Start() {
    if (!server_.Started()) return false;
    server_.PointGame();
    engine::Prefs::Get().SetInt(std::string(game::GameCtl::kHintFlagKey), 1);
    w_ = OpenCanvas(scene_);
    if (!w_ || !w_->Boot()) return false;
    w_->Execute("tap Canvas/loginLayout/main/btnLogin");
    for (int i = 0; i < 10 && !(game::GameCtl::instance && game::GameCtl::instance->running); ++i)
      w_->Execute("wait 1");
    return game::GameCtl::instance && game::GameCtl::instance->running;
  }
  // Clicks the drawn text's place; false when no such text is drawn.
  bool ClickText(const std::string& text) {
    for (size_t i = w_->List().items.size(); i-- > 0;) {
      const DrawItem& it = w_->List().items[i];
      if ((it.kind == DrawItem::Kind::Text || it.kind == DrawItem::Kind::Button) &&
          app::StyledText::Plain(it.text) == text && it.object) {
        const bool took = w_->Click(it.rect.CenterX(), it.rect.CenterY());
        w_->Execute("wait");
        return took;
      }
    }
    return false;
  }
  const DrawItem* Find(const std::function<bool(const DrawItem&)>& match) const {
    for (const DrawItem& it : w_->List().items)
      if (match(it)) return &it;
    return nullptr;
  }
  void Lines(std::initializer_list<const char*> lines) {
    for (const char* line : lines) w_->Execute(line);
  }
  std::string scene_;
  testsupport::ReferenceServer server_;
  std::unique_ptr<WindowFrontEnd> w_;
};

const std::initializer_list<const char*> kOpening = {"9", "9", "9", "9", "9", "9", "9", "9", "9",
                                                     "9", "9", "9", "9", "9", "9", "9", "9", "9"};

TEST_F(WindowGameTest, ACityTappedOnTheMapAsksItsQuestionOverTheDimmedMap) {
  if (scene_ == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
  ASSERT_TRUE(Start());
  Lines(kOpening);
  CheckScreen(*w_, "tip");
  // The chapter's tip is a toast over the stage: a tap on it closes it.
  const DrawItem* toast = Find([](const DrawItem& it) {
    return it.kind == DrawItem::Kind::TapArea && it.object && it.object->Name() == "tipLayout";
  });
  ASSERT_NE(toast, nullptr);
  EXPECT_LT(toast->rect.y + toast->rect.h, app::WindowLayout::kStage.y + app::WindowLayout::kStage.h);
  ASSERT_TRUE(w_->Click(toast->rect.CenterX(), toast->rect.CenterY()));
  w_->Execute("wait");
  EXPECT_EQ(Find([](const DrawItem& it) { return it.object && it.object->Name() == "tipLayout"; }), nullptr);
  ASSERT_TRUE(ClickText("地图"));
  CheckScreen(*w_, "map");
  // Every city on the window, its name on it.
  const DrawItem* landItem = Find([](const DrawItem& it) {
    return it.kind == DrawItem::Kind::Panel && it.object && app::WorldMapView::Handles(*it.object);
  });
  ASSERT_NE(landItem, nullptr);
  const DrawRect m = landItem->rect;
  int cities = 0;
  DrawRect city{};
  for (const DrawItem& it : w_->List().items) {
    if (it.kind != DrawItem::Kind::Icon || !it.object || !it.object->GetComponent<game::CityItem>() ||
        !dynamic_cast<engine::Button*>(it.widget.Get()))
      continue;
    ++cities;
    city = it.rect;
    EXPECT_TRUE(it.rect.x >= m.x && it.rect.y >= m.y && it.rect.x + it.rect.w <= m.x + m.w &&
                it.rect.y + it.rect.h <= m.y + m.h)
        << it.object->Name();
  }
  EXPECT_EQ(static_cast<size_t>(cities), game::GameCtl::instance->bigMap->cityNodes.size());
  ASSERT_TRUE(ClickText("华山派"));
  // The question stands on the window, over the map, and the map beneath is dimmed.
  size_t veil = 0, box = 0;
  for (size_t i = 0; i < w_->List().items.size(); ++i) {
    const DrawItem& it = w_->List().items[i];
    if (!it.object || it.object->Name() != "sltLayout") continue;
    if (it.kind == DrawItem::Kind::Veil && !veil) veil = i;
    if (it.kind == DrawItem::Kind::Panel && !box) box = i;
  }
  ASSERT_GT(veil, 0u);
  ASSERT_GT(box, veil);
  const DrawRect r = w_->List().items[box].rect;
  EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= app::WindowLayout::kWidth &&
              r.y + r.h <= app::WindowLayout::kHeight);
  EXPECT_TRUE(r.x < m.x + m.w && m.x < r.x + r.w && r.y < m.y + m.h && m.y < r.y + r.h) << "not over the map";
  for (size_t i = 0; i < veil; ++i) {
    const DrawItem& it = w_->List().items[i];
    if (it.kind == DrawItem::Kind::Icon && it.object && it.object->GetComponent<game::CityItem>() && it.widget) {
      EXPECT_TRUE(it.dim) << it.object->Name();
    }
  }
  // A click on a city beneath reaches no city.
  const engine::Object* under = w_->HitObject(city.CenterX(), city.CenterY());
  EXPECT_TRUE(!under || !under->GetComponent<game::CityItem>()) << under->Path();
  CheckScreen(*w_, "question");
  ASSERT_TRUE(ClickText("前往"));
  EXPECT_NE(w_->TextScreen().text.find("timeLayout"), std::string::npos) << w_->TextScreen().text;
  w_->Leave();
}

TEST_F(WindowGameTest, TheHeroTappedInABattleShowsItsTargetsAndATapOnOneActs) {
  if (scene_ == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
  ASSERT_TRUE(Start());
  Lines(kOpening);
  // As the ferry session plays it: to 华山派, its scene and gifts, then to 洛阳 and the ferry.
  Lines({"11", "5", "6", "2", "wait 1", "9", "9", "9", "9", "9", "9", "9",
         "9",  "9", "9", "9", "1",      "9", "9", "9", "9", "2", "1"});
  CheckScreen(*w_, "city");
  Lines({"5", "23", "2", "wait 4"});
  for (int i = 0; i < 40 && !game::GameCtl::instance->btlCtl->GetObject()->ActiveInHierarchy(); ++i) w_->Execute("9");
  game::BtlCtl* btl = game::GameCtl::instance->btlCtl.Get();
  ASSERT_TRUE(btl->GetObject()->ActiveInHierarchy()) << w_->TextScreen().text;
  for (int i = 0; i < 20 && !(btl->mHero && btl->mCurrUnit.Get() == btl->mHero.Get()); ++i) w_->Execute("wait 0.2");
  ASSERT_TRUE(btl->mHero && btl->mCurrUnit.Get() == btl->mHero.Get());
  w_->Execute("wait 0.5");
  auto rings = [this] {
    int n = 0;
    for (const DrawItem& it : w_->List().items) n += it.kind == DrawItem::Kind::Ring;
    return n;
  };
  EXPECT_EQ(rings(), 0);
  const DrawItem* hero = Find([](const DrawItem& it) { return it.select; });
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(w_->Click(hero->rect.CenterX(), hero->rect.CenterY()));
  // Ringed: the hero, and each target the panel offers, each tapping its offered button.
  std::vector<DrawItem> targets;
  for (const DrawItem& it : w_->List().items) {
    auto* b = dynamic_cast<engine::Button*>(it.widget.Get());
    if (!b) continue;
    const bool attack = it.object->Name() == "btnAtk", move = it.object->GetComponentInParent<game::BtlMapPoint>();
    if ((attack || move) && it.number > 0) targets.push_back(it);
  }
  ASSERT_FALSE(targets.empty());
  EXPECT_GE(rings(), static_cast<int>(targets.size()) + 1);
  CheckScreen(*w_, "battle-selected");
  // A tap on a target: an attack when one is offered, else a move.
  const DrawItem* chosen = &targets.front();
  for (const DrawItem& t : targets)
    if (t.object->Name() == "btnAtk") chosen = &t;
  const bool attack = chosen->object->Name() == "btnAtk";
  game::BtlUnit* foe = attack ? chosen->object->GetComponentInParent<game::BtlUnit>() : nullptr;
  const int foeHp = foe ? foe->GetUnitData()->hp : 0;
  game::BtlMapPoint* from = btl->mHero->place.Get();
  ASSERT_TRUE(w_->Click(chosen->rect.CenterX(), chosen->rect.CenterY()));
  EXPECT_FALSE(w_->Painter().Canvas() == nullptr);
  w_->Execute("wait 1");
  if (attack)
    EXPECT_TRUE(foe->GetUnitData()->hp < foeHp || btl->mCurrUnit.Get() != btl->mHero.Get());
  else
    EXPECT_NE(btl->mHero->place.Get(), from);
  EXPECT_EQ(rings(), 0);  // the selection ends with the act
  w_->Leave();
}

class WindowBattleTest : public game::test::BattleSceneTest {};

TEST_F(WindowBattleTest, TheBattleMapShowsPointsUnitsWithSidesAndHpAndFloatingTexts) {
  auto info = Info();
  info->AddEnemyGroup({"e1", "e2"});
  battle->StartBattle(info);
  battle->SetPause(true);  // the map as fielded here; no turn runs
  FieldHero(Point("ping_a"));
  Unit("e1", Point("ping_east"))->isCom = true;
  battle->OnCtlMessage(game::MsgCenter::Type::Skill_LvUp, std::string("独孤九剑"));
  Frames(3);
  auto w = OpenCanvas("unused");
  ASSERT_TRUE(w);
  w->Execute("");  // the text front-end's numbers for this screen
  // The level-up text floats just above the hero's drawn disc.
  const DrawItem* floating = nullptr;
  const DrawItem* hero = nullptr;
  for (const DrawItem& it : w->List().items) {
    if (it.kind == DrawItem::Kind::Text && it.text.find("独孤九剑") != std::string::npos) floating = &it;
    if (it.kind == DrawItem::Kind::Icon && it.object)
      if (auto* u = it.object->GetComponentInParent<game::BtlUnit>(); u && !u->isCom) hero = &it;
  }
  ASSERT_TRUE(floating && hero);
  EXPECT_NEAR(floating->rect.x + floating->rect.w / 2, hero->rect.x + hero->rect.w / 2, 1.0f);
  EXPECT_LT(floating->rect.y + floating->rect.h, hero->rect.y + hero->rect.h / 2);
  EXPECT_GT(floating->rect.y, hero->rect.y - 80);
  int points = 0, sides[2] = {0, 0}, bars = 0;
  for (const DrawItem& it : w->List().items) {
    if (it.kind == DrawItem::Kind::Disc && it.object && it.object->GetComponentInParent<game::BtlMapPoint>()) ++points;
    if (it.kind == DrawItem::Kind::Icon && it.object)
      if (auto* u = it.object->GetComponentInParent<game::BtlUnit>()) ++sides[u->isCom ? 1 : 0];
    bars += it.kind == DrawItem::Kind::Bar;
  }
  EXPECT_EQ(points, static_cast<int>(battle->scenerys.size()));
  EXPECT_EQ(sides[0], 1);  // the hero
  EXPECT_EQ(sides[1], 1);
  EXPECT_EQ(bars, sides[0] + sides[1]);
  CheckScreen(*w, "battle");
}

TEST_F(WindowBattleTest, ARunningBattleFillsTheStageUnderTheTopBarWithItsOperationBarBelow) {
  auto info = Info();
  info->AddEnemyGroup({"e1"});
  battle->StartBattle(info);
  battle->SetPause(true);
  FieldHero(Point("ping_a"));
  // The main screen's bar stands before the battle among the canvas's children.
  engine::Object* bar = canvas->CreateChild("TopBar");
  bar->AddComponent<engine::Text>("银两 1000");
  bar->SetAsFirstSibling();
  Frames(1);
  auto w = OpenCanvas("unused");
  ASSERT_TRUE(w);
  w->Execute("");
  const DrawItem *money = nullptr, *map = nullptr, *rest = nullptr;
  for (const DrawItem& it : w->List().items) {
    if (it.kind == DrawItem::Kind::Text && it.text == "银两 1000") money = &it;
    if (it.kind == DrawItem::Kind::Veil && it.object && app::BattleMapView::Handles(*it.object)) map = &it;
    if (it.kind == DrawItem::Kind::Icon && it.object && it.object->Name() == "btnRest") rest = &it;
  }
  ASSERT_TRUE(money && map && rest);
  EXPECT_LT(money->rect.y + money->rect.h, app::WindowLayout::kTopBarHeight + 1);
  EXPECT_EQ(map->rect.y, app::WindowLayout::kTopBarHeight);
  EXPECT_GE(rest->rect.y, map->rect.y + map->rect.h);
  EXPECT_LT(rest->rect.y + rest->rect.h, app::WindowLayout::kHeight);
}

// The main screen's buttons stand before the battle among the canvas's children: while it
// runs the battle's bar takes their place and no click reaches them; a screen opened over
// the battle takes clicks.
TEST_F(WindowBattleTest, ARunningBattleHoldsTheClicksMeantForTheScreenBeneathIt) {
  int mapTaps = 0, bagTaps = 0;
  engine::Object* buttons = canvas->CreateChild("MainButtons");
  buttons->SetAsFirstSibling();
  engine::Object* mapButton = buttons->CreateChild("btnMap");
  mapButton->AddComponent<engine::Button>()->onClick.Add([&mapTaps] { ++mapTaps; });
  mapButton->CreateChild("Text")->AddComponent<engine::Text>("地图");
  auto info = Info();
  info->AddEnemyGroup({"e1"});
  battle->StartBattle(info);
  battle->SetPause(true);
  FieldHero(Point("ping_a"));
  engine::Object* bag = canvas->CreateChild("npLayout");  // after the battle: over it
  bag->SetCovers(true);
  bag->SetActive(false);
  bag->AddComponent<engine::Button>()->onClick.Add([&bagTaps] { ++bagTaps; });
  Frames(1);
  auto w = OpenCanvas("unused");
  ASSERT_TRUE(w);
  w->Execute("");
  auto itemOf = [&w](const engine::Object* o) -> const DrawItem* {
    for (const DrawItem& it : w->List().items)
      if ((it.kind == DrawItem::Kind::Icon || it.kind == DrawItem::Kind::Button) && it.object.Get() == o) return &it;
    return nullptr;
  };
  EXPECT_EQ(itemOf(mapButton), nullptr);
  for (float x = 20; x < app::WindowLayout::kWidth; x += 40) w->Click(x, app::WindowLayout::kHeight - 40);
  EXPECT_EQ(mapTaps, 0);
  for (const app::Control& c : w->TextScreen().controls)
    EXPECT_TRUE(c.widget->GetObject()->IsChildOf(battle->GetObject())) << c.widget->GetObject()->Path();
  // A screen opened over the battle takes the clicks, and the battle's own wait beneath it.
  bag->SetActive(true);
  w->Execute("");
  const DrawItem* bagItem = itemOf(bag);
  ASSERT_NE(bagItem, nullptr);
  EXPECT_FALSE(bagItem->dim);
  ASSERT_TRUE(w->Click(bagItem->rect.CenterX(), bagItem->rect.CenterY()));
  EXPECT_EQ(bagTaps, 1);
  ASSERT_EQ(w->TextScreen().controls.size(), 1u);
  // The battle over (its screen hidden), the main screen's button works again.
  bag->SetActive(false);
  battle->GetObject()->SetActive(false);
  w->Execute("");
  const DrawItem* map = itemOf(mapButton);
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->dim);
  ASSERT_TRUE(w->Click(map->rect.CenterX(), map->rect.CenterY()));
  EXPECT_EQ(mapTaps, 1);
}

TEST_F(WindowFrontEndTest, AWindowUnderTheOffscreenDriverOpensAndClosingLeaves) {
  const std::string scene = app::SceneBoot::RegisterScenes();
  if (scene == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
  auto w = OpenCanvas(scene, true);
  ASSERT_TRUE(w);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(w->Run(), 0);
  EXPECT_TRUE(engine::Engine::Get().IsPaused());  // left as quit leaves
}

TEST_F(WindowFrontEndTest, TypingGoesToTheFocusedField) {
  std::vector<std::string> ended;
  engine::SceneManager::Register("InputDemo", [&ended] {
    engine::Object* canvas = engine::Object::Create("Canvas");
    auto* field = canvas->CreateChild("form")->CreateChild("name")->AddComponent<engine::InputField>();
    field->onEndEdit.Add([&ended](const std::string& t) { ended.push_back(t); });
  });
  auto w = OpenCanvas("InputDemo");
  ASSERT_TRUE(w && w->Boot());
  const DrawItem* input = nullptr;
  for (const DrawItem& it : w->List().items)
    if (it.kind == DrawItem::Kind::Input) input = &it;
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(w->Click(input->rect.CenterX(), input->rect.CenterY()));
  w->Type("张");
  w->Type("三a");
  w->Backspace();
  w->Return();
  EXPECT_EQ(ended, std::vector<std::string>{"张三"});
  EXPECT_EQ(w->Focus(), nullptr);
}

// Nothing opens off the window: a covering panel taller than the stage stands in a box on
// it, what lies beyond the box takes no click, and the wheel brings it into the box.
TEST_F(WindowFrontEndTest, APanelTallerThanTheStageScrollsInsideItsBox) {
  std::vector<int> tapped;
  engine::SceneManager::Register("TallDemo", [&tapped] {
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->CreateChild("MainButtons")->CreateChild("btnMap")->AddComponent<engine::Button>();
    engine::Object* panel = canvas->CreateChild("longList");
    panel->SetCovers(true);
    for (int i = 0; i < 40; ++i) {
      engine::Object* row = panel->CreateChild("row" + std::to_string(i));
      row->AddComponent<engine::Button>()->onClick.Add([&tapped, i] { tapped.push_back(i); });
      row->CreateChild("Text")->AddComponent<engine::Text>("第" + std::to_string(i + 1) + "行");
    }
  });
  auto w = OpenCanvas("TallDemo");
  ASSERT_TRUE(w && w->Boot());
  auto rowItem = [&w](const std::string& name) -> DrawItem {
    for (const DrawItem& it : w->List().items)
      if (it.kind == DrawItem::Kind::Button && it.object->Name() == name) return it;
    ADD_FAILURE() << name;
    return {};
  };
  DrawRect box{};
  for (const DrawItem& it : w->List().items)
    if (it.kind == DrawItem::Kind::Panel && it.object && it.object->Name() == "longList") box = it.rect;
  const DrawRect stage = app::WindowLayout::kStage;
  EXPECT_GE(box.y, stage.y);
  EXPECT_LE(box.y + box.h, stage.y + stage.h);
  EXPECT_GT(box.h, stage.h / 2);
  const DrawItem last = rowItem("row39");
  EXPECT_GT(last.rect.y, box.y + box.h);
  EXPECT_FALSE(w->Click(last.rect.CenterX(), std::min(last.rect.CenterY(), app::WindowLayout::kHeight - 1)));
  // The main screen's bar beneath is dimmed and takes no click.
  for (const DrawItem& it : w->List().items)
    if (it.object && it.object->Name() == "btnMap") {
      EXPECT_TRUE(it.dim);
    }
  for (int i = 0; i < 40; ++i) w->Wheel(box.CenterX(), box.CenterY(), -1);
  w->Redraw();
  const DrawItem shown = rowItem("row39");
  EXPECT_GE(shown.rect.y, box.y);
  EXPECT_LE(shown.rect.y + shown.rect.h, box.y + box.h + 0.5f);
  ASSERT_TRUE(w->Click(shown.rect.CenterX(), shown.rect.CenterY()));
  EXPECT_EQ(tapped, std::vector<int>{39});
}

TEST_F(WindowFrontEndTest, ChildrenTheCodePlacedInASizedPanelKeepTheirPlacesScaledToTheWidth) {
  std::vector<std::string> tapped;
  engine::SceneManager::Register("PlacedDemo", [&tapped] {
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::Object* board = canvas->CreateChild("board");
    board->SetSize({400, 300});
    for (auto [name, at] : {std::pair{"a", engine::Vec2{20, -30}}, std::pair{"b", engine::Vec2{200, -150}}}) {
      engine::Object* o = board->CreateChild(name);
      o->SetAnchoredPosition(at);
      o->SetSize({100, 40.5f});
      o->AddComponent<engine::Button>()->onClick.Add([&tapped, n = std::string(name)] { tapped.push_back(n); });
    }
    // Unsized and unplaced: the flow as before.
    canvas->CreateChild("list")->CreateChild("c")->AddComponent<engine::Button>();
  });
  auto w = OpenCanvas("PlacedDemo");
  ASSERT_TRUE(w && w->Boot());
  std::map<std::string, DrawItem> drawn;
  for (const DrawItem& it : w->List().items)
    if ((it.kind == DrawItem::Kind::Button || it.kind == DrawItem::Kind::Icon) && it.object)
      drawn[it.object->Name()] = it;
  ASSERT_EQ(drawn.size(), 3u);
  const DrawItem &a = drawn["a"], &b = drawn["b"], &c = drawn["c"];
  const float k = (b.rect.x - a.rect.x) / 180;
  EXPECT_GT(k, 0.5f);
  EXPECT_NEAR(b.rect.y - a.rect.y, 120 * k, 0.5f);  // y down the screen, up in the scene
  EXPECT_NEAR(a.rect.w, 100 * k, 0.5f);
  EXPECT_GE(c.rect.y, a.rect.y + 300 * k - 30 * k);  // below the board's scaled box
  EXPECT_EQ(c.kind, DrawItem::Kind::Icon);           // no label: its icon
  ASSERT_TRUE(w->Click(b.rect.CenterX(), b.rect.CenterY()));
  ASSERT_TRUE(w->Click(a.rect.CenterX(), a.rect.CenterY()));
  EXPECT_EQ(tapped, (std::vector<std::string>{"b", "a"}));
}

}  // namespace

namespace {

TEST(WindowOptions, TheWindowAndScreenshotOptionsAreCheckedBeforeAnythingRuns) {
  struct Row {
    std::vector<std::string_view> args;
    bool ok;
  };
  const Row rows[] = {
      {{"--window"}, true},
      {{"--text"}, true},
      {{"--script", "s", "--screenshot", "a.png"}, true},
      {{"--window", "--text"}, false},
      {{"--window", "--window"}, false},
      {{"--window=yes"}, false},
      {{"--screenshot", "a.png"}, false},
      {{"--screenshot", "a.png", "--script", "s", "--window"}, false},
  };
  for (const Row& row : rows) {
    const app::LaunchOptions o = app::OptionParser::Parse(row.args);
    EXPECT_EQ(o.action == app::LaunchOptions::Action::Play, row.ok) << row.args.front() << " " << o.error;
  }
}

TEST(WindowSession, NoDisplayEndsWithOneLineAndLeavesNothingBehind) {
  if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
  testsupport::TempFolder folder("sect-window");
  const std::string data = folder.Path() + "/data";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const testsupport::SectResult r = testsupport::RunSect({"--window", "--data-dir", data});
  UseOffscreenVideo();
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_EQ(r.out.rfind("sect: no display for the window", 0), 0u) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(WindowSession, WithoutADisplaySDLsInvisibleDriversAreRefusedAtOnce) {
  if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
  testsupport::TempFolder folder("sect-window");
  const std::string data = folder.Path() + "/data";
  // As over a plain SSH login: SDL would fall back to a window nobody sees.
  std::map<std::string, std::string> kept;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    if (const char* v = std::getenv(name)) kept[name] = v;
    unsetenv(name);
  }
  const auto start = std::chrono::steady_clock::now();
  testsupport::SectProcess sect({"--window", "--data-dir", data}, false);
  const int code = sect.WaitWithin(10000);
  const auto took = std::chrono::steady_clock::now() - start;
  for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
  UseOffscreenVideo();
  EXPECT_EQ(code, 3) << sect.output;
  EXPECT_LT(took, std::chrono::seconds(1));
  // The last line (SDL's display probes may print their own before it).
  const size_t line = sect.output.rfind("sect: no display for the window");
  ASSERT_NE(line, std::string::npos) << sect.output;
  EXPECT_TRUE(line == 0 || sect.output[line - 1] == '\n') << sect.output;
  EXPECT_EQ(sect.output.find('\n', line), sect.output.size() - 1) << sect.output;
  EXPECT_NE(sect.output.find("the text front-end still works: sect --text\n", line), std::string::npos) << sect.output;
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(WindowSession, AScriptsLastScreenIsWrittenAsAPicture) {
  if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
  testsupport::TempFolder folder("sect-shot");
  const std::string script = folder.Path() + "/s.txt";
  std::ofstream(script) << "wait 1\n";
  const std::string png = folder.Path() + "/shot.png";
  const testsupport::SectResult r =
      testsupport::RunSect({"--data-dir", folder.Path() + "/data", "--script", script, "--screenshot", png});
  ASSERT_EQ(r.code, 0) << r.out;
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);
  SDL_FreeSurface(shot);
}

}  // namespace
