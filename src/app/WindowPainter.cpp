/*
 * Turns a DrawList into a picture on an in-memory surface through SDL's software renderer, and can
 * write that picture out as a PNG. Open is the way in: it starts SDL_ttf, chooses a font, makes
 * the surface and its renderer, and gives null with a message when a step fails. Paint walks the
 * items panel by panel, lets DrawItem draw a panel into a texture of its own and copies that to
 * the surface; textures that still match are carried from one Paint to the next. Text is split by
 * StyledText::Parse, broken into lines by Wrap and rendered by TextPicture. Fonts, unit widths and
 * text textures are cached in the object.
 */
#include "app/WindowPainter.h"

#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/WindowSprites.h"
#include "engine/Component.h"

namespace app {

namespace {

// Where the Debian package puts the fonts, when fontconfig does not know them.
const char* const kFontPaths[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
};

constexpr engine::Color kInk{0.15f, 0.13f, 0.12f, 1};
constexpr engine::Color kBorder{0.55f, 0.48f, 0.38f, 1};

// Byte length of a UTF-8 character, read from its lead byte. Wrap also uses it to tell narrow from
// wide: length 1 (ASCII) is narrow, anything longer counts as wide.
size_t CharLength(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

// Code point of the len bytes at i, where len comes from CharLength. The bytes E4 B8 AD give
// 0x4000 | 0xE00 | 0x2D = 0x4E2D. A character cut off by the end of the string becomes U+FFFD, so
// nothing is read past the end.
uint32_t Decode(const std::string& s, size_t i, size_t len) {
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
  if (i + len > s.size()) return 0xFFFD;
  switch (len) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

// The face of that file whose family is the simplified-Chinese one.
int SimplifiedChineseFace(const std::string& path) {
  // A .ttc collection holds several faces; they are tried in order until one does not open, which
  // also ends the search in a file with a single face. The size 12 has no effect here, as only the
  // family name is read.
  for (int index = 0; index < 10; ++index) {
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 12, index);
    if (!f) break;
    const char* family = TTF_FontFaceFamilyName(f);
    // The name belongs to the open font, so it has to be examined before TTF_CloseFont.
    const bool sc = family && std::string(family).find("CJK SC") != std::string::npos;
    TTF_CloseFont(f);
    if (sc) return index;
  }
  // No such face in the file: FindCjkFont then goes on to its next candidate.
  return -1;
}

// Clamps before scaling, so a colour outside 0..1 cannot wrap around in the byte: 0.5 gives 128,
// 1.7 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Brightness as the eye weighs it. The weights add up to 1, so white gives 1 and pure yellow 0.89;
// DrawItem compares the result with thresholds to choose contrasting ink or a backing.
float Luminance(engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

// Finds the font file and the face index in it. SECT_FONT wins when set and not empty; otherwise
// fontconfig's match is tried first, then the fixed paths. An empty path in the result means
// failure, with error filled in.
WindowPainter::FontFace WindowPainter::FindCjkFont(std::string& error) {
  if (const char* chosen = std::getenv("SECT_FONT"); chosen && *chosen) {
    std::string path = chosen;
    int index = 0;
    // The part after the last colon is an index only when it is all digits: "/f/a.ttc:2" gives
    // path "/f/a.ttc" and index 2, while any other colon stays part of the path.
    if (size_t colon = path.rfind(':'); colon != std::string::npos && colon + 1 < path.size() &&
                                        path.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
      index = std::atoi(path.c_str() + colon + 1);
      path.resize(colon);
    }
    if (std::filesystem::exists(path)) return {path, index};
    // A wrong SECT_FONT is an error, with no fall-back to the search, so that a mistyped path does
    // not quietly give another font.
    error = "the font SECT_FONT names (" + path + ") does not exist";
    return {};
  }
  std::vector<std::string> candidates;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC:lang=zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // FcFontMatch returns the nearest font even when the wanted one is not installed, so the
    // family must contain "CJK" before the file becomes a candidate.
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      FcChar8* family = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
          std::string(reinterpret_cast<char*>(family)).find("CJK") != std::string::npos)
        candidates.emplace_back(reinterpret_cast<char*>(file));
      // The file and family strings belong to match; the candidate list holds its own copy by now.
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // The only use of the library: its configuration and caches go with the look-up.
    FcFini();
  }
  for (const char* p : kFontPaths) candidates.emplace_back(p);
  for (const std::string& path : candidates) {
    if (!std::filesystem::exists(path)) continue;
    const int index = SimplifiedChineseFace(path);
    if (index >= 0) return {path, index};
  }
  error = "no Noto Sans CJK font found (install fonts-noto-cjk, or set SECT_FONT=path[:index])";
  return {};
}

// On an early return the half-built painter is destroyed by its unique_ptr, so the destructor has
// to cope with a missing canvas or renderer.
std::unique_ptr<WindowPainter> WindowPainter::Open(std::string& error) {
  std::unique_ptr<WindowPainter> p(new WindowPainter());
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("the font library does not start: ") + TTF_GetError();
    return nullptr;
  }
  // Set once SDL_ttf is running, so a failure further down still reaches TTF_Quit in the
  // destructor.
  p->ttfStarted_ = true;
  p->regular_ = FindCjkFont(error);
  if (p->regular_.path.empty()) return nullptr;
  p->bold_ = p->regular_;
  const std::string boldPath =
      std::filesystem::path(p->regular_.path).replace_filename("NotoSansCJK-Bold.ttc").string();
  // The bold collection is looked for beside the regular one and opened at the same index, which
  // relies on both files listing their faces in the same order.
  if (p->regular_.path.ends_with("NotoSansCJK-Regular.ttc") && std::filesystem::exists(boldPath))
    p->bold_ = {boldPath, p->regular_.index};
  p->canvas_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!p->canvas_) {
    error = std::string("cannot make the drawing surface: ") + SDL_GetError();
    return nullptr;
  }
  p->renderer_ = SDL_CreateSoftwareRenderer(p->canvas_);
  if (!p->renderer_) {
    error = std::string("cannot start the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  // Opens one font now, so that an unreadable file is reported here and not as absent text later.
  // The font stays in the cache.
  if (!p->Font(14, false)) {
    error = "cannot open the font " + p->regular_.path + ": " + TTF_GetError();
    return nullptr;
  }
  return p;
}

// The order matters: textures go before the renderer that made them, the renderer before the
// surface it draws on, and fonts before TTF_Quit.
WindowPainter::~WindowPainter() {
  DropPanels();
  for (auto& [key, c] : texts_) SDL_DestroyTexture(c.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (canvas_) SDL_FreeSurface(canvas_);
  if (ttfStarted_) TTF_Quit();
}

void WindowPainter::DropPanels() {
  for (PanelTexture& p : panels_) SDL_DestroyTexture(p.texture);
  panels_.clear();
}

// Returns a cached font, or null when none opens. The clamp comes before the key, so sizes 3 and 6
// share one entry. The cache owns the font: callers must not close it or change its style.
TTF_Font* WindowPainter::Font(int size, bool bold) {
  size = std::clamp(size, 6, 96);
  auto key = std::make_pair(size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const FontFace& face = bold ? bold_ : regular_;
  TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
  // A bold face that does not open is replaced by the regular one with SDL_ttf's synthetic bold.
  // The style is set on a separate font object, so regular text of that size is unaffected.
  if (!f && bold) {
    f = TTF_OpenFontIndex(regular_.path.c_str(), size, regular_.index);
    if (f) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  // A failure is stored as null too, so a font that does not open is not tried again for every
  // word.
  fonts_[key] = f;
  return f;
}

// Width in pixels of one unit from Wrap, cached because layout and painting ask for the same units
// over and over. Without a font the width is 0.
float WindowPainter::UnitWidth(const std::string& unit, int size, bool bold) {
  std::string key = unit;
  key += '\x01';
  // Size and weight share one number: 14 regular is 28, 14 bold is 29. The \x01 before it keeps
  // digits at the end of the text apart from the number.
  key += std::to_string(size * 2 + (bold ? 1 : 0));
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int w = 0, h = 0;
  if (TTF_Font* f = Font(size, bold)) TTF_SizeUTF8(f, unit.c_str(), &w, &h);
  // A plain limit on memory: the whole cache is dropped and fills again as text is measured.
  if (widths_.size() > 20000) widths_.clear();
  widths_[key] = static_cast<float>(w);
  return static_cast<float>(w);
}

// Breaks styled text greedily into lines no wider than width where the units allow it. Each line
// holds runs, stretches of one span with their x offset in the line, and a run refers to its span
// by index, so the result is of use only together with the same spans. There is at least one line,
// even for empty text.
std::vector<WindowPainter::Line> WindowPainter::Wrap(const std::vector<TextSpan>& spans, float width) {
  std::vector<Line> lines(1);
  auto lineHeight = [&](const TextSpan& s) {
    TTF_Font* f = Font(s.fontSize, s.bold);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : s.fontSize * 1.35f;
  };
  for (size_t si = 0; si < spans.size(); ++si) {
    const TextSpan& span = spans[si];
    const std::string& t = span.text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        // A line with nothing on it takes its height from the span holding the newline, so a blank
        // line between paragraphs keeps its space.
        if (lines.back().h == 0) lines.back().h = lineHeight(span);
        lines.emplace_back();
        ++i;
        continue;
      }
      if (t[i] == '\r') {
        ++i;
        continue;
      }
      // A unit: one wide character, or a word of narrow ones with its trailing spaces.
      size_t len = CharLength(static_cast<unsigned char>(t[i]));
      size_t end = i + len;
      if (len == 1 && t[i] != ' ') {
        while (end < t.size() && CharLength(static_cast<unsigned char>(t[end])) == 1 && t[end] != ' ' && t[end] != '\n')
          ++end;
      }
      while (end < t.size() && t[end] == ' ') ++end;
      // A cut-off character at the end of the text can claim more bytes than remain.
      end = std::min(end, t.size());
      std::string unit = t.substr(i, end - i);
      float uw = UnitWidth(unit, span.fontSize, span.bold);
      Line* line = &lines.back();
      // With width 100 and 80 used, a unit of 30 starts a new line. The check on line->w lets a
      // unit wider than the whole width stand on an empty line; without it a blank line would come
      // before it.
      if (line->w + uw > width && line->w > 0) {
        lines.emplace_back();
        line = &lines.back();
      }
      // Units of the same span join into one run, so DrawText renders them as one texture. A
      // change of span starts a new run at the width used so far.
      if (!line->runs.empty() && line->runs.back().span == si) {
        line->runs.back().text += unit;
        line->runs.back().w += uw;
      } else {
        line->runs.push_back({unit, si, line->w, uw});
      }
      line->w += uw;
      // The tallest span sets the line's height, so mixed sizes on a line do not overlap the next
      // one.
      line->h = std::max(line->h, lineHeight(span));
      i = end;
    }
  }
  // Catches a last line left empty, as after a trailing newline. Text with no spans at all still
  // gets one line of 14 * 1.35 = 18.9.
  for (Line& l : lines)
    if (l.h == 0) l.h = spans.empty() ? 14 * 1.35f : lineHeight(spans.back());
  return lines;
}

// Height of text wrapped to width, from the same Parse and Wrap that DrawText uses, so a box
// measured here fits what is drawn in it. Wrap does not look at colour, so kInk is just a filler.
float WindowPainter::MeasureHeight(const std::string& text, int fontSize, bool bold, float width) {
  float h = 0;
  for (const Line& l : Wrap(StyledText::Parse(text, kInk, fontSize, bold), width)) h += l.h;
  return h;
}

// Appends to missing_ each character the font has no glyph for, repeats included. Spaces and
// control characters are passed over, as they need no glyph.
void WindowPainter::CheckGlyphs(const std::string& text, TTF_Font* font) {
  for (size_t i = 0; i < text.size();) {
    size_t len = CharLength(static_cast<unsigned char>(text[i]));
    uint32_t cp = Decode(text, i, len);
    if (cp > 0x20 && !TTF_GlyphIsProvided32(font, cp)) missing_.push_back(text.substr(i, len));
    i += len;
  }
}

// Lists the characters of text that its fonts lack, without drawing. CheckGlyphs writes to
// missing_, so the painter's own list is set aside in kept first; the second swap puts it back and
// leaves the new findings in kept.
std::vector<std::string> WindowPainter::Unprovided(const std::string& text, int fontSize, bool bold) {
  std::vector<std::string> kept;
  kept.swap(missing_);
  for (const TextSpan& s : StyledText::Parse(text, kInk, fontSize, bold))
    if (TTF_Font* f = Font(s.fontSize, s.bold)) CheckGlyphs(s.text, f);
  kept.swap(missing_);
  return kept;
}

// A texture of one unwrapped piece of text, cached by text, size, weight and colour. texts_ owns
// the texture, and a later call may empty the cache, so the caller must copy it to the target
// before asking for the next.
WindowPainter::Cached WindowPainter::TextPicture(const std::string& text, int size, bool bold, engine::Color color) {
  std::string key = text;
  key += '\x01';
  key += std::to_string(size * 2 + (bold ? 1 : 0));
  key += ',';
  key +=
      std::to_string((Channel(color.r) << 24) | (Channel(color.g) << 16) | (Channel(color.b) << 8) | Channel(color.a));
  TTF_Font* font = Font(size, bold);
  if (!font) return {};
  // Done before the cache look-up, so missing glyphs are noted for cached text as well.
  CheckGlyphs(text, font);
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  if (texts_.size() > 4000) {
    for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
    texts_.clear();
  }
  // Glyphs are rendered opaque and the colour's alpha is applied to the texture afterwards, so it
  // counts once.
  SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), 255};
  Cached out;
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), c)) {
    out.texture = SDL_CreateTextureFromSurface(renderer_, s);
    out.w = s->w;
    out.h = s->h;
    SDL_FreeSurface(s);
    if (out.texture) SDL_SetTextureAlphaMod(out.texture, Channel(color.a));
  }
  texts_[key] = out;
  return out;
}

// Wraps text to r.w and places it in r by align; dx and dy move the result without changing the
// wrapping. Nothing is cut at the bottom of r: text taller than r runs past it.
void WindowPainter::DrawText(const std::string& text, DrawRect r, engine::Color color, int size, bool bold,
                             engine::TextAnchor align, float dx, float dy) {
  const std::vector<TextSpan> spans = StyledText::Parse(text, color, size, bold);
  const std::vector<Line> lines = Wrap(spans, r.w);
  float total = 0;
  for (const Line& l : lines) total += l.h;
  const int a = static_cast<int>(align);
  // Relies on the anchors being numbered row by row, three to a row: 4 gives column 1 and row 1,
  // the centre. A block 40 high in a rectangle 60 high then starts 10 below its top.
  const int column = a % 3, row = a / 3;
  float y = r.y + (row == 0 ? 0 : row == 1 ? (r.h - total) / 2 : r.h - total);
  for (const Line& l : lines) {
    const float x0 = r.x + (column == 0 ? 0 : column == 1 ? (r.w - l.w) / 2 : r.w - l.w);
    for (const Run& run : l.runs) {
      // Trailing spaces are not rendered, though they still count in l.w. For a run of nothing but
      // spaces find_last_not_of gives npos, and npos + 1 is 0, so shown is empty and the run is
      // skipped.
      const std::string shown = run.text.substr(0, run.text.find_last_not_of(' ') + 1);
      if (shown.empty()) continue;
      const TextSpan& s = spans[run.span];
      Cached pic = TextPicture(shown, s.fontSize, s.bold, s.color);
      if (!pic.texture) continue;
      // Runs sit on the bottom of the line, so smaller text beside larger text lines up at the
      // lower edge.
      SDL_Rect dst{static_cast<int>(std::lround(x0 + run.x + dx)),
                   static_cast<int>(std::lround(y + (l.h - pic.h) + dy)), pic.w, pic.h};
      SDL_RenderCopy(renderer_, pic.texture, nullptr, &dst);
    }
    y += l.h;
  }
}

void WindowPainter::SetColor(engine::Color c, float alphaScale) {
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alphaScale));
}

// Fills a rounded rectangle in the current colour: a full-width middle band, then one row at a
// time for the corners at top and bottom. No row is drawn twice, which matters for translucent
// colours, as an overlap would show darker.
void WindowPainter::FillRounded(DrawRect r, float radius) {
  const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
  const int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
  if (w <= 0 || h <= 0) return;
  // The radius is held to half the shorter side, so the corners cannot cross: radius 8 on a height
  // of 6 becomes 3, and the middle band is then empty.
  const int rad = std::min({static_cast<int>(radius), w / 2, h / 2});
  SDL_Rect mid{x, y + rad, w, h - 2 * rad};
  SDL_RenderFillRect(renderer_, &mid);
  for (int i = 0; i < rad; ++i) {
    // Distance from the corner's centre line to the middle of this pixel row. With rad 8 the
    // outermost row has dyc 7.5 and inset 5, the innermost has dyc 0.5 and inset 0.
    const float dyc = static_cast<float>(rad - i) - 0.5f;
    const int inset = rad - static_cast<int>(std::lround(std::sqrt(std::max(0.0f, rad * rad - dyc * dyc))));
    SDL_Rect top{x + inset, y + i, w - 2 * inset, 1};
    SDL_Rect bottom{x + inset, y + h - 1 - i, w - 2 * inset, 1};
    SDL_RenderFillRect(renderer_, &top);
    SDL_RenderFillRect(renderer_, &bottom);
  }
}

void WindowPainter::FillDisc(DrawRect r) { FillRounded(r, std::min(r.w, r.h) / 2); }

void WindowPainter::Outline(DrawRect r) {
  SDL_Rect o{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.w)),
             static_cast<int>(std::lround(r.h))};
  SDL_RenderDrawRect(renderer_, &o);
}

// Draws one item on the current render target, shifted by (dx, dy). Paint passes minus the panel's
// corner when drawing into a texture, and zero when drawing straight to the canvas. focus may be
// null; it affects Input items alone.
void WindowPainter::DrawItem(const app::DrawItem& item, float dx, float dy, const engine::Component* focus) {
  DrawRect r{item.rect.x + dx, item.rect.y + dy, item.rect.w, item.rect.h};
  const float dim = item.dim ? 0.45f : 1.0f;
  switch (item.kind) {
    case DrawItem::Kind::Panel:
      SetColor(item.color);
      FillRounded(r, 8);
      SetColor(kBorder, 0.5f);
      Outline(r);
      break;
    case DrawItem::Kind::Bubble: {
      SetColor(item.color);
      FillRounded(r, 12);
      SetColor(kBorder);
      Outline({r.x + 2, r.y + 2, r.w - 4, r.h - 4});
      // The tail points at the speaker.
      if (item.side != 0) {
        const float tx = item.side < 0 ? r.x - 8 : r.x + r.w;
        SetColor(item.color);
        FillRounded({tx, r.y + 12, 8, 10}, 2);
      }
      break;
    }
    case DrawItem::Kind::Text: {
      if (item.color.a > 0 && Luminance(item.color) > 0.85f) {
        // Light text on the light panels: a dark backing.
        SetColor({0.25f, 0.22f, 0.20f, 0.85f});
        FillRounded({r.x - 3, r.y - 1, r.w + 6, r.h + 2}, 4);
      }
      DrawText(item.text, r, item.color, item.fontSize, item.bold, item.align, 0, 0);
      break;
    }
    case DrawItem::Kind::Button: {
      SetColor(item.color, dim);
      FillRounded(r, 10);
      const engine::Color ink = item.dim ? engine::Color{0.85f, 0.85f, 0.85f, 1} : engine::Color::White();
      DrawText(item.text, {r.x + 20, r.y + 4, r.w - 40, r.h - 8}, ink, item.fontSize, item.bold,
               engine::TextAnchor::MiddleCenter, 0, 0);
      break;
    }
    case DrawItem::Kind::Toggle: {
      // The 22-pixel box is centred in the row's height; the mark is 12 wide, leaving 5 on each
      // side.
      DrawRect box{r.x + 24, r.y + (r.h - 22) / 2, 22, 22};
      SetColor({1, 1, 1, 1}, dim);
      FillRounded(box, 4);
      SetColor(item.color, dim);
      Outline(box);
      if (item.value > 0.5f) FillRounded({box.x + 5, box.y + 5, 12, 12}, 2);
      DrawText(item.text, {r.x + 54, r.y, r.w - 58, r.h}, kInk, 14, false, engine::TextAnchor::MiddleLeft, 0, 0);
      break;
    }
    case DrawItem::Kind::Slider: {
      // The margins leave room for what stands beside the track, such as the value text on the
      // right. A slider 300 wide has a track of 202.
      const float left = r.x + 28, right = r.x + r.w - 70;
      SetColor({0.75f, 0.72f, 0.66f, 1}, dim);
      FillRounded({left, r.CenterY() - 3, right - left, 6}, 3);
      SetColor(item.color, dim);
      FillRounded({left, r.CenterY() - 3, (right - left) * item.value, 6}, 3);
      // Half the knob's 18 pixels is taken off, so its centre marks the value.
      FillDisc({left + (right - left) * item.value - 9, r.CenterY() - 9, 18, 18});
      DrawText(item.text, {right + 8, r.y, 60, r.h}, kInk, 14, false, engine::TextAnchor::MiddleLeft, 0, 0);
      break;
    }
    case DrawItem::Kind::Input: {
      SetColor(item.color, dim);
      FillRounded(r, 4);
      const bool focused = focus && item.widget.Get() == focus;
      SetColor(focused ? engine::Color{0.2f, 0.4f, 0.9f, 1} : kBorder);
      Outline(r);
      DrawText(item.text + (focused ? "|" : ""), {r.x + 24, r.y, r.w - 28, r.h}, kInk, 14, false,
               engine::TextAnchor::MiddleLeft, 0, 0);
      break;
    }
    case DrawItem::Kind::Image: {
      SetColor(item.color, 0.35f);
      FillRounded(r, 6);
      SetColor(item.color);
      FillRounded({r.x, r.y, r.w * item.value, r.h}, 6);
      const engine::Color ink = Luminance(item.color) > 0.5f ? kInk : engine::Color::White();
      DrawText(item.text, {r.x + 2, r.y + 2, r.w - 4, r.h - 4}, ink, 10, false, engine::TextAnchor::MiddleCenter, 0, 0);
      break;
    }
    case DrawItem::Kind::TapArea: {
      SetColor(item.color, 0.25f);
      FillRounded(r, 6);
      SetColor(item.color);
      Outline(r);
      DrawText(item.text, r, kInk, item.fontSize, false, engine::TextAnchor::MiddleCenter, 0, 0);
      break;
    }
    case DrawItem::Kind::Scroll: {
      SetColor(item.color, 0.3f);
      FillRounded({r.x + r.w - 5, r.y, 4, r.h}, 2);
      SetColor(item.color);
      // The thumb shows position, not the share in view: its length is a fifth of the bar, at
      // least 16. On a bar of 400 it is 80, and value 0.5 puts it 160 down.
      const float thumb = std::max(16.0f, r.h / 5);
      FillRounded({r.x + r.w - 5, r.y + (r.h - thumb) * std::clamp(item.value, 0.0f, 1.0f), 4, thumb}, 2);
      break;
    }
    case DrawItem::Kind::Line: {
      SetColor(item.color);
      // Here w and h are the signed offset to the other end, not a size. Drawing the line again
      // one pixel to each side, across and down, makes it about three pixels thick at any slope.
      for (int o = -1; o <= 1; ++o) {
        SDL_RenderDrawLineF(renderer_, r.x + o, r.y, r.x + r.w + o, r.y + r.h);
        SDL_RenderDrawLineF(renderer_, r.x, r.y + o, r.x + r.w, r.y + r.h + o);
      }
      break;
    }
    case DrawItem::Kind::Disc: {
      SetColor(item.color);
      FillDisc(r);
      if (!item.text.empty())
        DrawText(item.text, {r.x - 20, r.y, r.w + 40, r.h}, engine::Color::White(), 10, true,
                 engine::TextAnchor::MiddleCenter, 0, 0);
      break;
    }
    case DrawItem::Kind::Icon: {
      // A sprite's look: a disc, a framed tile or a dot, the glyph in white.
      const auto shape = static_cast<SpriteLook::Shape>(item.side);
      SetColor(item.color, dim);
      if (shape == SpriteLook::Shape::Tile) {
        FillRounded(r, std::max(4.0f, r.w / 6));
        SetColor({1, 1, 1, 0.55f});
        Outline({r.x + 2, r.y + 2, r.w - 4, r.h - 4});
      } else {
        FillDisc(r);
      }
      if (shape != SpriteLook::Shape::Dot && !item.text.empty())
        DrawText(item.text, r, item.dim ? engine::Color{0.9f, 0.9f, 0.9f, 1} : engine::Color::White(), item.fontSize,
                 item.bold, engine::TextAnchor::MiddleCenter, 0, 0);
      break;
    }
    case DrawItem::Kind::Veil:
      SetColor(item.color);
      // A veil across the whole window keeps square corners, so nothing undimmed shows in them.
      FillRounded(r, item.rect.w >= kWidth ? 0 : 4);
      break;
    case DrawItem::Kind::Ring: {
      SetColor(item.color);
      // Three circles, each 2 less in diameter, make a ring 3 pixels thick. Each circle is 72
      // chords of 5 degrees (0.0872665 radians).
      for (float k = 0; k < 3; ++k) {
        const float s = r.w - 2 * k;
        const float cx = r.CenterX(), cy = r.CenterY();
        for (int a = 0; a < 72; ++a) {
          const float t0 = static_cast<float>(a) * 0.0872665f, t1 = t0 + 0.0872665f;
          SDL_RenderDrawLineF(renderer_, cx + std::cos(t0) * s / 2, cy + std::sin(t0) * s / 2,
                              cx + std::cos(t1) * s / 2, cy + std::sin(t1) * s / 2);
        }
      }
      break;
    }
    case DrawItem::Kind::Bar: {
      SetColor({0.15f, 0.15f, 0.15f, 0.8f});
      FillRounded(r, 2);
      SetColor(item.color);
      FillRounded({r.x, r.y, r.w * std::clamp(item.value, 0.0f, 1.0f), r.h}, 2);
      break;
    }
  }
}

// Paints the whole list afresh on the canvas, later items over earlier ones. Items of one panel
// must stand together: a run with the same panel number becomes one texture, and that number met
// again later starts another.
void WindowPainter::Paint(const DrawList& list, const engine::Component* focus) {
  missing_.clear();
  panelsDrawn_ = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0x3a, 0x33, 0x2c, 255);
  SDL_RenderClear(renderer_);
  for (PanelTexture& p : panels_) p.used = false;
  size_t begin = 0;
  std::vector<PanelTexture> next;
  while (begin < list.items.size()) {
    const int panel = list.items[begin].panel;
    size_t end = begin;
    DrawRect box = list.items[begin].rect;
    float x1 = box.x + box.w, y1 = box.y + box.h;
    while (end < list.items.size() && list.items[end].panel == panel) {
      const DrawRect& r = list.items[end].rect;
      // A Line may run left or up, with negative w or h, so both ends are compared. From x 100
      // with w -40 the box spans 58 to 102, margin included; the margin of 2 holds the line's
      // thickness.
      const float rx0 = std::min(r.x, r.x + r.w), ry0 = std::min(r.y, r.y + r.h);
      box.x = std::min(box.x, rx0 - 2);
      box.y = std::min(box.y, ry0 - 2);
      x1 = std::max(x1, std::max(r.x, r.x + r.w) + 2);
      y1 = std::max(y1, std::max(r.y, r.y + r.h) + 2);
      ++end;
    }
    box.w = x1 - box.x;
    box.h = y1 - box.y;
    const size_t key = panel < static_cast<int>(list.panelKeys.size()) ? list.panelKeys[panel] : 0;
    const bool onScreen = box.y < kHeight && box.y + box.h > 0;
    if (onScreen) {
      // A focused field draws its caret: such a panel is not kept.
      bool focusedHere = false;
      for (size_t i = begin; i < end && focus; ++i) focusedHere |= list.items[i].widget.Get() == focus;
      PanelTexture* reuse = nullptr;
      // Key and size must match, position need not: a panel that merely moved or scrolled is
      // copied to its new place without redrawing. The key therefore has to change whenever the
      // panel's look does.
      for (PanelTexture& p : panels_)
        if (!p.used && !focusedHere && p.key == key && std::fabs(p.rect.w - box.w) < 0.5f &&
            std::fabs(p.rect.h - box.h) < 0.5f) {
          reuse = &p;
          break;
        }
      PanelTexture made;
      if (reuse) {
        reuse->used = true;
        made = *reuse;
        // The texture passes to made and then to next. Clearing it here keeps the clean-up at the
        // end from destroying a texture still in use.
        reuse->texture = nullptr;
      } else {
        const int tw = std::max(1, static_cast<int>(std::ceil(box.w))),
                  th = std::max(1, static_cast<int>(std::ceil(box.h)));
        made.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        // A picture with the caret in it is not filed under the panel's own key, so it is not
        // taken for the unfocused panel next time.
        made.key = focusedHere ? 0 : key;
        if (made.texture) {
          SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
          SDL_SetRenderTarget(renderer_, made.texture);
          // Starts fully transparent, so what lies beneath shows around rounded corners and
          // between items.
          SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
          SDL_RenderClear(renderer_);
          for (size_t i = begin; i < end; ++i) DrawItem(list.items[i], -box.x, -box.y, focus);
          SDL_SetRenderTarget(renderer_, nullptr);
          ++panelsDrawn_;
        }
      }
      made.rect = box;
      if (made.texture) {
        SDL_Rect dst{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                     static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))};
        // A panel shows only within its clip.
        const DrawRect clip = panel < static_cast<int>(list.panelClips.size()) ? list.panelClips[panel] : DrawRect{};
        const SDL_Rect cut{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                           static_cast<int>(std::ceil(clip.w)), static_cast<int>(std::ceil(clip.h))};
        if (clip.w > 0) SDL_RenderSetClipRect(renderer_, &cut);
        SDL_RenderCopy(renderer_, made.texture, nullptr, &dst);
        // The clip must be lifted before the next panel, which may have another one or none.
        SDL_RenderSetClipRect(renderer_, nullptr);
        next.push_back(made);
      } else {
        // With no texture to be had, the items go straight on the canvas at their window
        // positions.
        for (size_t i = begin; i < end; ++i) DrawItem(list.items[i], 0, 0, focus);
      }
    }
    begin = end;
  }
  // What was not taken over is destroyed, including panels now above or below the window; they are
  // drawn again when they come back.
  for (PanelTexture& p : panels_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  panels_ = std::move(next);
  // Presenting makes the renderer carry out its queued drawing, so the canvas holds the finished
  // picture for SavePng.
  SDL_RenderPresent(renderer_);
}

// Writes the canvas as the last Paint left it; it paints nothing itself. On failure it returns
// false, with the path and SDL_image's reason in error.
bool WindowPainter::SavePng(const std::string& path, std::string& error) const {
  if (IMG_SavePNG(canvas_, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace app
