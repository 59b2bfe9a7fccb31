/*
 * Drives a text front-end that has no visible output and shows the same scene on a canvas, which
 * SDL scales into the window. Each pass of the loop takes events, runs the frames that are due,
 * then has the layout build a draw list and the painter paint it when its key changed. Clicks and
 * wheel turns are looked up in that last built list, so what is hit is what was laid out. Open has
 * to succeed first, since it makes the painter and the text front-end that the other methods use.
 */
#include "app/WindowFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "app/ExitSignals.h"
#include "engine/Device.h"
#include "engine/InputField.h"
#include "engine/ListView.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Touch.h"

namespace app {

namespace {

// SDL falls back to these when it finds no display; they draw where nobody sees.
bool IsInvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// SDL_VIDEODRIVER may list several drivers, comma-separated.
bool AskedForDriver(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!driver || !asked) return false;
  std::string_view rest(asked);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // Without a further comma substr takes the whole rest, so the last name is compared too:
    // "x11,offscreen" is tried as "x11", then as "offscreen". Names must match in full, spaces
    // included.
    if (rest.substr(0, comma) == driver) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

// The callback reads painter_ when it is called, not here, where it is still null; the layout may
// measure text once Open has filled it. It also keeps this object's address.
WindowFrontEnd::WindowFrontEnd(Options options)
    : options_(std::move(options)), layout_([this](const std::string& text, int size, bool bold, float width) {
        return painter_->MeasureHeight(text, size, bold, width);
      }) {}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(Options options, std::string& error) {
  std::unique_ptr<WindowFrontEnd> w(new WindowFrontEnd(std::move(options)));
  if (w->options_.window) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display for the window (") + SDL_GetError() + "); " + kTextStillWorks;
      return nullptr;
    }
    // Set before the checks below can fail, so that the destructor shuts video down on those early
    // returns too.
    w->sdlStarted_ = true;
    // An invisible window would run until killed: only tests and screenshots ask for one.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsInvisibleDriver(driver) && !AskedForDriver(driver)) {
      error = std::string("no display for the window (SDL found only its ") + driver + " driver); " + kTextStillWorks;
      return nullptr;
    }
    w->window_ = SDL_CreateWindow("Sect", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowPainter::kWidth,
                                  WindowPainter::kHeight, SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
      error = std::string("the window does not open (") + SDL_GetError() + ")";
      return nullptr;
    }
    SDL_StartTextInput();
  }
  w->painter_ = WindowPainter::Open(error);
  if (!w->painter_) return nullptr;
  FrontEnd::Options textOptions;
  textOptions.bootScene = w->options_.bootScene;
  textOptions.prompt = false;
  w->text_ = std::make_unique<FrontEnd>(w->noInput_, w->textOut_, textOptions);
  return w;
}

void WindowFrontEnd::ShowMessage(const std::string& text) {
  if (!window_ || IsInvisibleDriver(SDL_GetCurrentVideoDriver())) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sect", text.c_str(), window_);
}

WindowFrontEnd::~WindowFrontEnd() {
  // Members are destroyed after this body, so the painter is dropped by hand to go before SDL's
  // video does.
  painter_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowFrontEnd::Boot() {
  const bool ok = text_->Boot();
  textOut_.str({});
  if (ok) Redraw(true);
  return ok;
}

bool WindowFrontEnd::Execute(const std::string& line) {
  const bool more = text_->Execute(line);
  // The text screen the command printed is thrown away, so the stream does not grow with every
  // command.
  textOut_.str({});
  Redraw();
  return more;
}

bool WindowFrontEnd::Over() const {
  return closed_ || engine::Device::Get().QuitRequested() || ExitSignals::Received() != 0;
}

int WindowFrontEnd::Run() {
  if (!Boot()) {
    std::fputs(textOut_.str().c_str(), stderr);
    return 1;
  }
  // Frames follow a timetable: next moves on by one frame length per frame run, whatever the time
  // the frame took, so late wakes do not add up. Started at 1000 ms, frames are due at 1016.67 and
  // 1033.33; waking at 1040 runs both and leaves next at 1050.
  const double frameMillis = FrontEnd::kFrameSeconds * 1000;
  double next = static_cast<double>(options_.realMillis()) + frameMillis;
  while (!Over()) {
    double now = static_cast<double>(options_.realMillis());
    // Rounded up, since 16.67 cut to 16 would wake too early and then spin on waits of 0 until the
    // frame is due.
    const int wait = static_cast<int>(std::ceil(std::max(0.0, next - now)));
    SDL_Event e;
    // The cap brings the loop back to Over() even when no event arrives.
    if (SDL_WaitEventTimeout(&e, std::min(wait, FrontEnd::kPollMillis))) {
      HandleEvent(e);
      while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    now = static_cast<double>(options_.realMillis());
    for (int i = 0; now >= next && !Over(); ++i) {
      // After a long stall the rest of the backlog is dropped and the timetable starts again from
      // now; otherwise the loop would go on running frames without taking input.
      if (i == FrontEnd::kMaxCatchUpFrames) {
        next = now + frameMillis;
        break;
      }
      Frame();
      next += frameMillis;
    }
    if (Redraw()) Present();
  }
  Leave();
  return 0;
}

bool WindowFrontEnd::Redraw(bool force) {
  // Built even when nothing is painted afterwards, so that clicks meet the scene as it is now.
  list_ = layout_.Build();
  // The focus is not part of the draw list but Paint draws with it, so it goes into the key:
  // moving it alone must repaint.
  const size_t key = list_.Key() ^ std::hash<const void*>()(focus_.Get()) ^ (focus_ ? 0x5bd1e995u : 0);
  if (!force && drawn_ && key == drawnKey_) return false;
  painter_->Paint(list_, Focus());
  drawnKey_ = key;
  drawn_ = true;
  if (window_) Present();
  return true;
}

void WindowFrontEnd::Present() {
  if (!window_) return;
  // Asked for anew on each call, because resizing the window makes the old surface invalid.
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x20, 0x1c, 0x18));
  // The smaller of the two scales fits the whole canvas, centred between bars. A 1080 by 960
  // window gives scales 2 and 1, so the canvas stays 540 wide and starts at x = 270.
  const float scale = std::min(static_cast<float>(screen->w) / WindowPainter::kWidth,
                               static_cast<float>(screen->h) / WindowPainter::kHeight);
  SDL_Rect dst{0, 0, static_cast<int>(WindowPainter::kWidth * scale), static_cast<int>(WindowPainter::kHeight * scale)};
  dst.x = (screen->w - dst.w) / 2;
  dst.y = (screen->h - dst.h) / 2;
  SDL_BlitScaled(painter_->Canvas(), nullptr, screen, &dst);
  SDL_UpdateWindowSurface(window_);
}

bool WindowFrontEnd::ToCanvas(int wx, int wy, float& cx, float& cy) const {
  int w = WindowPainter::kWidth, h = WindowPainter::kHeight;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  const float scale =
      std::min(static_cast<float>(w) / WindowPainter::kWidth, static_cast<float>(h) / WindowPainter::kHeight);
  // Undoes the scaling and centring of Present and must change with it. In a 1080 by 960 window x
  // = 270 becomes 0, while 100 falls on the side bar and gives false. A window of no size would
  // divide by 0.
  if (scale <= 0) return false;
  const float ox = (w - WindowPainter::kWidth * scale) / 2, oy = (h - WindowPainter::kHeight * scale) / 2;
  cx = (static_cast<float>(wx) - ox) / scale;
  cy = (static_cast<float>(wy) - oy) / scale;
  return cx >= 0 && cy >= 0 && cx < WindowPainter::kWidth && cy < WindowPainter::kHeight;
}

void WindowFrontEnd::HandleEvent(const SDL_Event& e) {
  float x = 0, y = 0;
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) Present();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && ToCanvas(e.button.x, e.button.y, x, y)) Click(x, y);
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      if (ToCanvas(mx, my, x, y)) Wheel(x, y, static_cast<float>(e.wheel.y));
      break;
    }
    case SDL_TEXTINPUT:
      Type(e.text.text);
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F12) {
        std::string error;
        std::filesystem::path dir = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
        const std::string path = (dir / ("screenshot-" + std::to_string(++shots_) + ".png")).string();
        if (!Screenshot(path, error)) std::fprintf(stderr, "sect: %s\n", error.c_str());
      } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
        Backspace();
      } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        Return();
      }
      break;
    default:
      break;
  }
}

const DrawItem* WindowFrontEnd::ItemAt(float x, float y) const {
  // Backwards, because later items lie over earlier ones.
  for (size_t i = list_.items.size(); i-- > 0;) {
    const DrawItem& it = list_.items[i];
    if (it.kind == DrawItem::Kind::Line || it.kind == DrawItem::Kind::Scroll || it.kind == DrawItem::Kind::Bar ||
        it.kind == DrawItem::Kind::Ring)
      continue;
    // An item with neither object nor select lets the click through to what lies under it.
    if (!it.rect.Contains(x, y) || (!it.object && !it.select)) continue;
    // What a panel shows only within its clip takes no click outside it.
    if (it.panel >= 0 && static_cast<size_t>(it.panel) < list_.panelClips.size()) {
      // A clip of width 0 means the panel is not clipped.
      const DrawRect& clip = list_.panelClips[it.panel];
      if (clip.w > 0 && !clip.Contains(x, y)) continue;
    }
    return &it;
  }
  return nullptr;
}

engine::Object* WindowFrontEnd::HitObject(float x, float y) const {
  const DrawItem* it = ItemAt(x, y);
  if (!it || !it->object) return nullptr;
  // A covered object is drawn, but the covering screen takes the click.
  return engine::CoverState().Covers(it->object.Get()) ? nullptr : it->object.Get();
}

bool WindowFrontEnd::Click(float x, float y) {
  const DrawItem* found = ItemAt(x, y);
  if (!found) return false;
  // A copy, because Redraw below replaces the list that found points into.
  const DrawItem it = *found;
  if (it.select) {
    layout_.SetHeroSelected(!layout_.HeroSelected());
    Redraw();
    return true;
  }
  // The same answer the hit test gives: a covered object's click goes to the covering screen.
  if (it.object && HitObject(x, y) == nullptr) return false;
  if (it.kind == DrawItem::Kind::Slider && !it.dim) {
    if (auto* s = dynamic_cast<engine::Slider*>(it.widget.Get())) {
      // The track starts 28 pixels inside the left edge and ends 70 inside the right. For a slider
      // at x = 0, 300 wide, it runs from 28 to 230, so a click at 129 gives t = 0.5 and, on a
      // range of 0 to 1000, the value 500. Clicks beyond the track set the nearer end.
      const float left = it.rect.x + 28, right = it.rect.x + it.rect.w - 70;
      const float t = std::clamp((x - left) / std::max(1.0f, right - left), 0.0f, 1.0f);
      s->SetValue(s->MinValue() + t * (s->MaxValue() - s->MinValue()));
      return true;
    }
  }
  if (it.kind == DrawItem::Kind::Input && !it.dim) {
    focus_ = it.widget;
    return true;
  }
  // Leaving a field ends its edit.
  if (auto* field = dynamic_cast<engine::InputField*>(focus_.Get())) field->EndEdit();
  focus_ = {};
  // A move or an attack ends the selection: the next turn offers anew.
  layout_.SetHeroSelected(false);
  return engine::Touch::Tap(it.object.Get(), {x, y});
}

bool WindowFrontEnd::Wheel(float x, float y, float steps) {
  for (size_t i = list_.items.size(); i-- > 0;) {
    const DrawItem& it = list_.items[i];
    if (it.kind != DrawItem::Kind::Scroll || !it.rect.Contains(x, y) || !it.widget) continue;
    if (auto* scroll = dynamic_cast<engine::ScrollRect*>(it.widget.Get())) {
      // Wheel up shows what is above: towards 1.
      scroll->SetVerticalNormalizedPosition(
          std::clamp(scroll->VerticalNormalizedPosition() + steps * 0.1f, 0.0f, 1.0f));
      return true;
    }
    if (auto* list = dynamic_cast<engine::ListView*>(it.widget.Get())) {
      // The offset grows downwards, so wheel up takes away from it, one cell a step.
      list->SetScrollOffset(std::clamp(list->ScrollOffset() - steps * list->cellSize, 0.0f, list->MaxScrollOffset()));
      return true;
    }
  }
  return layout_.Scroll(list_, x, y, steps);
}

engine::Component* WindowFrontEnd::Focus() const {
  // A hidden field gets no typing, but focus_ still names it, so it takes typing again once it is
  // shown.
  engine::Component* c = focus_.Get();
  return c && c->GetObject() && c->GetObject()->ActiveInHierarchy() ? c : nullptr;
}

void WindowFrontEnd::Type(const std::string& utf8) {
  if (auto* field = dynamic_cast<engine::InputField*>(Focus())) field->SetText(field->Text() + utf8);
}

void WindowFrontEnd::Backspace() {
  auto* field = dynamic_cast<engine::InputField*>(Focus());
  if (!field || field->Text().empty()) return;
  std::string t = field->Text();
  // Steps back over UTF-8 continuation bytes to the start of the last character, so that a Chinese
  // character loses all three of its bytes and not just one.
  size_t cut = t.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
  t.resize(cut);
  field->SetText(t);
}

void WindowFrontEnd::Return() {
  if (auto* field = dynamic_cast<engine::InputField*>(Focus())) field->EndEdit();
  focus_ = {};
}

bool WindowFrontEnd::Screenshot(const std::string& path, std::string& error) {
  // The picture shows the scene as it is now, not as it was at the last frame drawn.
  Redraw();
  return painter_->SavePng(path, error);
}

}  // namespace app
