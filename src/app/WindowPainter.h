#pragma once

// Draws a DrawList with SDL's software renderer onto a 540×960 canvas surface, which the
// window shows scaled and screenshots save. Texts use the simplified-Chinese face of Noto
// Sans CJK (SECT_FONT=path[:index] chooses another); styled spans become colours.
//
//   std::string error;
//   auto painter = app::WindowPainter::Open(error);   // null, error names what is missing
//   painter->Paint(list, focus);
//   painter->SavePng("shot.png", error);
//
// Static panels are kept as textures: a panel whose key is unchanged since the last paint is
// copied, not drawn again. Text pictures are cached by text, size, weight and colour.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/DrawList.h"
#include "app/StyledText.h"

namespace app {

class WindowPainter {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // The font file and face index of Noto Sans CJK SC; empty path (and error) when none is found.
  struct FontFace {
    std::string path;
    int index = 0;
  };
  static FontFace FindCjkFont(std::string& error);

  static std::unique_ptr<WindowPainter> Open(std::string& error);
  ~WindowPainter();
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  // Height of the text wrapped to width, as Paint sets it.
  float MeasureHeight(const std::string& text, int fontSize, bool bold, float width);
  // focus: the input field that takes typing (drawn with a caret).
  void Paint(const DrawList& list, const engine::Component* focus = nullptr);
  SDL_Surface* Canvas() const { return canvas_; }
  bool SavePng(const std::string& path, std::string& error) const;

  // Of the last Paint: characters the font has no glyph for, and the panels drawn anew.
  const std::vector<std::string>& MissingGlyphs() const { return missing_; }
  int PanelsDrawn() const { return panelsDrawn_; }
  // The characters of text that the font of that size has no glyph for.
  std::vector<std::string> Unprovided(const std::string& text, int fontSize, bool bold);
  // Drops the cached panels (the next Paint draws all).
  void DropPanels();

 private:
  struct Run {
    std::string text;
    size_t span = 0;
    float x = 0, w = 0;
  };
  struct Line {
    std::vector<Run> runs;
    float w = 0, h = 0;
  };
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  struct PanelTexture {
    SDL_Texture* texture = nullptr;
    size_t key = 0;
    DrawRect rect;
    bool used = false;
  };

  WindowPainter() = default;
  TTF_Font* Font(int size, bool bold);
  std::vector<Line> Wrap(const std::vector<TextSpan>& spans, float width);
  float UnitWidth(const std::string& unit, int size, bool bold);
  void DrawText(const std::string& text, DrawRect r, engine::Color color, int size, bool bold, engine::TextAnchor align,
                float dx, float dy);
  Cached TextPicture(const std::string& text, int size, bool bold, engine::Color color);
  void DrawItem(const app::DrawItem& item, float dx, float dy, const engine::Component* focus);
  void SetColor(engine::Color c, float alphaScale = 1);
  void FillRounded(DrawRect r, float radius);
  void FillDisc(DrawRect r);
  void Outline(DrawRect r);
  void CheckGlyphs(const std::string& text, TTF_Font* font);

  FontFace regular_;
  FontFace bold_;
  SDL_Surface* canvas_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Cached> texts_;
  std::unordered_map<std::string, float> widths_;
  std::vector<PanelTexture> panels_;
  std::vector<std::string> missing_;
  int panelsDrawn_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace app
