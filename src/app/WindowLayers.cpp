#include "app/WindowLayers.h"

#include <iterator>

#include "core/DialogBox.h"
#include "core/TipLayout.h"
#include "engine/Object.h"
#include "world/CityMapPanel.h"

namespace app {

using L = WindowLayers::Layer;

const WindowLayers::Row WindowLayers::kRows[] = {
    {"TopBar", L::TopBar},        {"MainButtons", L::BottomBar}, {"bigMap", L::Stage},    {"btlCtl", L::Stage},
    {"chapterView", L::Dialogue}, {"DialogBox", L::Dialogue},    {"tipLayout", L::Toast}, {"TipLayout", L::Toast},
    {"jcTr", L::Toast},           {"mapTipObj", L::Toast},       {"jiazaiObj", L::Toast}, {"loginLayout", L::Overlay},
    {"sltLayout", L::Overlay},    {"hdslLayout", L::Overlay},
};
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
