#include "app/WindowLayers.h"

#include <iterator>

#include "core/DialogBox.h"
#include "core/TipLayout.h"
#include "engine/Object.h"
#include "world/CityMapPanel.h"

namespace app {

using L = WindowLayers::Layer;

// clang-format off
const WindowLayers::Row WindowLayers::kRows[] = {
    {"TopBar",      L::TopBar},
    {"MainButtons", L::BottomBar},
    {"layoutMain",  L::Group},     // the second mode's main screen: its bars
    {"bigMap",      L::Stage},
    {"btlCtl",      L::Stage},
    {"chapterView", L::Dialogue},
    {"DialogBox",   L::Dialogue},
    {"tipLayout",   L::Toast},     // a question in it makes it a dialog
    {"TipLayout",   L::Toast},
    {"jcTr",        L::Toast},     // the first hint
    {"mapTipObj",   L::Toast},
    {"jiazaiObj",   L::Toast},     // loading
    {"loginLayout", L::Overlay},
    {"sltLayout",   L::Overlay},
    {"hdslLayout",  L::Overlay},
};
// clang-format on
const size_t WindowLayers::kRowCount = std::size(WindowLayers::kRows);

WindowLayers::Layer WindowLayers::Of(const engine::Object& o) {
  for (const Row& row : kRows)
    if (row.name == o.Name()) return row.layer;
  if (o.GetComponent<game::CityMapPanel>()) return L::Stage;
  if (o.GetComponent<game::DialogBox>()) return L::Dialogue;
  if (o.GetComponent<game::TipLayout>()) return L::Toast;
  if (o.Covers()) return L::Overlay;
  return L::Flow;
}

}  // namespace app
