// The diagnostic probe's loaded text, whatever the data-folder file holds: it is shown
// whole in the probe's label, and showing it again replaces it.

#include <string>

#include "FuzzReset.h"
#include "FuzzTarget.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "online/WebTextProbe.h"

namespace {

int FuzzProbe(const uint8_t* data, size_t size) {
  fuzz::ResetGame();
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::WebTextProbe* probe = nullptr;
  {
    // Held inactive: the probe's own start (a file line and a fetch) is not run here.
    engine::BuildScope scope;
    engine::Object* obj = engine::Object::Create("probe");
    obj->SetActive(false);
    probe = obj->AddComponent<game::WebTextProbe>();
  }
  probe->SetText(text);
  FUZZ_CHECK(probe->ShownText() == text);
  engine::Object* label = probe->GetObject()->Find(std::string(game::WebTextProbe::kLabelName));
  FUZZ_CHECK(label != nullptr);
  FUZZ_CHECK(label->GetComponent<engine::Text>()->text == text);
  probe->SetText("");
  FUZZ_CHECK(label->GetComponent<engine::Text>()->text.empty());
  engine::Object::Destroy(probe->GetObject());
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(probe, FuzzProbe)
