/*
 * Runs an amount dialog from opening to payment. An opening method stores the limit, the parsed
 * cost and the callback, then shows the dialog; Refresh rewrites the amount and cost texts
 * whenever the slider moves, and Confirm reads the amount back from the text, settles the payment
 * and calls back. The state left by the opening selects the branch in both Refresh and Confirm:
 * gainMode first, then a single costKey, then the costKeys list with its parallel unitCosts.
 * Charging goes through a CostPayer obtained from whichever controller is set.
 */
#include "core/HdslLayout.h"

#include <cmath>
#include <utility>

#include "core/CostPayer.h"
#include "core/GameCtl.h"
#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/ResourceKeys.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace game {

namespace {

// The int after the first "_" of a cost part; 0 when it is not a number.
int PartAmount(const std::string& part, size_t cut) {
  // Without a separator there is no amount to read, and cut + 1 would wrap round to 0 and parse
  // the key itself.
  if (cut == std::string::npos) return 0;
  try {
    return Utils::ParseIntText(std::string_view(part).substr(cut + 1));
  } catch (const InvalidValueError&) {
    return 0;
  }
}

// Empty parts are kept: "a||b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

}  // namespace

HdslLayout* HdslLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  // A dialog on its backdrop: it holds the taps meant for the screens beneath.
  root->SetCovers(true);
  auto* dlg = root->AddComponent<HdslLayout>();
  dlg->textTitle = root->CreateChild("textTitle")->AddComponent<engine::Text>();
  dlg->slider = root->CreateChild("slider")->AddComponent<engine::Slider>();
  dlg->text = root->CreateChild("text")->AddComponent<engine::Text>();
  dlg->text2 = root->CreateChild("text2")->AddComponent<engine::Text>();
  engine::Object* confirm = root->CreateChild("btn");
  dlg->btn = confirm->AddComponent<engine::Button>();
  confirm->CreateChild("Text")->AddComponent<engine::Text>("确定");
  return dlg;
}

void HdslLayout::RemapRefs(const engine::CloneMap& map) {
  slider = map.Map(slider);
  text = map.Map(text);
  textTitle = map.Map(textTitle);
  btn = map.Map(btn);
  text2 = map.Map(text2);
  // The listeners were bound for the source object, so the copy has to bind its own slider and
  // button when its Start runs.
  bound_ = false;
}

void HdslLayout::Awake() {
  if (slider) slider->SetRange(1, static_cast<float>(maxAmount));
  if (text) text->text = std::string(kInitialAmount);
}

void HdslLayout::Start() {
  // Guards against a second binding, which would make one click on the button confirm twice.
  if (bound_) return;
  bound_ = true;
  if (slider) slider->onValueChanged.Add([this](float v) { Refresh(v); });
  if (btn) btn->onClick.Add([this] { Confirm(); });
}

void HdslLayout::Show() {
  shown = true;
  if (GetObject() != nullptr) GetObject()->SetActive(true);
}

void HdslLayout::Hide() {
  shown = false;
  if (GetObject() != nullptr) GetObject()->SetActive(false);
}

void HdslLayout::OnTap(const engine::Gesture& /*gesture*/) {
  GameSound::Click();
  Hide();
}

bool HdslLayout::IsResourceKey(std::string_view key) { return ResourceKeys::IsPlayerResource(key); }

std::unique_ptr<CostPayer> HdslLayout::Payer() const {
  // The first controller wins when both are set. With neither, the result is null, which the
  // helpers below treat as holding nothing.
  if (gameCtl != nullptr) return gameCtl->MakeCostPayer();
  if (gameCtl2 != nullptr) return gameCtl2->MakeCostPayer();
  return nullptr;
}

bool HdslLayout::CanPayKey(const CostPayer* payer, const std::string& key, int need) {
  if (payer != nullptr) return payer->CanPay(key, need);
  // Without a record nothing is held.
  return need <= 0;
}

bool HdslLayout::PayKey(CostPayer* payer, const std::string& key, int total) {
  if (payer != nullptr) return payer->Pay(key, total);
  // With no payer nothing can be charged, so this succeeds only for a total of zero or less.
  return CanPayKey(payer, key, total);
}

bool HdslLayout::AddKey(CostPayer* payer, const std::string& key, int amount) {
  return payer != nullptr && payer->Add(key, amount);
}

std::string HdslLayout::ShortageTip(std::string_view key) const { return std::string(key) + "不足"; }

void HdslLayout::Tip(const std::string& message) const {
  if (gameCtl != nullptr && gameCtl->tipLayout) {
    gameCtl->tipLayout->ShowTip(message, true);
  } else if (gameCtl2 != nullptr && gameCtl2->tipLayout) {
    gameCtl2->tipLayout->ShowTip(message, true);
  }
}

// ---- Opening ----------------------------------------------------------------------------

void HdslLayout::OpenQuantityDlg(int largest, const std::string& item, const std::string& description,
                                 HDSLDelegate callback) {
  // Leaves before any field changes, so a dialog that is already open keeps its cost and callback.
  if (largest < 1) {
    Tip(kNothingToChooseTip);
    return;
  }
  // Clears what an earlier opening left behind: Refresh and Confirm choose their branch by which
  // of these is filled, so a leftover key would charge the wrong cost.
  costKeys.clear();
  unitCosts.clear();
  costKey.clear();
  gainMode = false;
  maxAmount = largest;
  limitAmount = largest;
  if (slider) {
    slider->SetRange(1, static_cast<float>(largest));
    slider->SetValueWithoutNotify(1);
  }
  // Without a description there is no cost to show, so the cost line is hidden.
  if (text2 && text2->GetObject() != nullptr) text2->GetObject()->SetActive(!description.empty());
  const bool free = StartsWith(description, kFreeKey);
  if (textTitle) textTitle->text = std::string(free ? kTitleFree : kTitleCost);
  // Comes after SetRange so that the starting value is set against the new limits.
  if (slider) slider->SetValueWithoutNotify(free ? 50.0f : 1.0f);
  grantItemId = item;
  if (!description.empty()) {
    if (description.find(kSeveralSeparator) != std::string::npos) {
      for (const std::string& part : Split(description, kSeveralSeparator[0])) {
        const size_t cut = part.find('_');
        // Both lists grow together, so index i names the same part in each. The part 银两_10 gives
        // the key 银两 and the unit cost 10.
        costKeys.push_back(part.substr(0, cut));
        unitCosts.push_back(PartAmount(part, cut));
      }
    } else {
      ParseOneCost(description);
    }
  }
  onConfirm = std::move(callback);
  Show();
  // The value was set without notifying, so the texts must be brought up to date by hand.
  Refresh(slider ? slider->Value() : 1.0f);
}

void HdslLayout::ParseOneCost(const std::string& description) {
  const size_t cut = description.find('_');
  // With no "_" the whole description becomes the key and unitPrice becomes 0.
  costKey = description.substr(0, cut);
  unitPrice = PartAmount(description, cut);
}

void HdslLayout::OpenSellDlg(int largest, const std::string& description, HDSLDelegate callback) {
  gainMode = true;
  maxAmount = largest;
  limitAmount = largest;
  if (slider) {
    slider->SetRange(1, static_cast<float>(largest));
    slider->SetValueWithoutNotify(1);
  }
  // Drops the parts of an earlier purchase; the single key parsed next is the one the player is
  // paid in.
  costKeys.clear();
  unitCosts.clear();
  ParseOneCost(description);
  onConfirm = std::move(callback);
  Show();
  Refresh(1);
}

// ---- The running cost -------------------------------------------------------------------

void HdslLayout::Refresh(float value) {
  // Rounds up to a whole amount: a slider at 2.3 shows 3. Confirm reads this text, so the player
  // pays for the number on screen.
  const int amount = static_cast<int>(std::ceil(value));
  if (text) text->text = std::to_string(amount) + (costKey == kFreeKey ? std::string(kFreeSuffix) : std::string());
  if (gainMode) {
    if (!costKey.empty() && text2) {
      text2->text = std::string(kGainPrefix) + costKey + std::to_string(amount * unitPrice);
    }
    return;
  }
  if (!costKey.empty()) {
    const int total = amount * unitPrice;
    // CheckAfford only ever turns the text red, so black must be restored first or a past shortage
    // would stay visible.
    if (text2) text2->color = engine::Color::Black();
    CheckAfford(costKey, total);
    if (text2) {
      text2->text =
          costKey == kFreeKey ? std::string(kEmptyCost) : std::string(kCostPrefix) + costKey + std::to_string(total);
    }
    return;
  }
  if (!costKeys.empty()) {
    if (text2) text2->color = engine::Color::Black();
    std::string list;
    for (size_t i = 0; i < costKeys.size(); ++i) {
      const int need = unitCosts[i] * amount;
      // One part that cannot be afforded is enough to leave the whole line red, since later parts
      // never reset the colour.
      CheckAfford(costKeys[i], need);
      list += costKeys[i] + std::to_string(need);
      if (i + 1 < costKeys.size()) list += kListSeparator;
    }
    if (text2) text2->text = std::string(kCostPrefix) + list;
  }
}

bool HdslLayout::CheckAfford(const std::string& key, int need) {
  // Item keys return here without colouring the text, so a shortage of bag items is reported only
  // on Confirm. Refresh ignores the result and relies on the colour alone.
  if (!IsResourceKey(key)) return false;
  if (CanPayKey(Payer().get(), key, need)) return true;
  if (text2) text2->color = Utils::RgbColor(255, 0, 0, 1);
  return false;
}

// ---- Confirming -------------------------------------------------------------------------

int HdslLayout::ReadAmount() const {
  // Without a text field the slider's value is used, rounded up as in Refresh; with neither, the
  // amount is 0.
  if (!text) return slider ? static_cast<int>(std::ceil(slider->Value())) : 0;
  std::string shown = text->text;
  // The free mode appends the suffix to the number, so "3次" has to be cut back to "3" before
  // parsing.
  if (shown.size() >= kFreeSuffix.size() && shown.ends_with(kFreeSuffix))
    shown.resize(shown.size() - kFreeSuffix.size());
  try {
    return Utils::ParseIntText(shown);
  } catch (const InvalidValueError&) {
    return 0;
  }
}

void HdslLayout::Confirm() {
  const int amount = ReadAmount();
  // An amount above the limit is ignored without a tip, and the dialog stays open. Since
  // limitAmount starts at 0, a positive amount cannot be confirmed before an opening sets it.
  if (amount > limitAmount) return;
  std::unique_ptr<CostPayer> payer = Payer();
  if (gainMode) {
    const int total = amount * unitPrice;
    // Every resource key is paid out; a key that names no resource pays nothing, so the
    // caller is not told to give up its goods.
    if (!AddKey(payer.get(), costKey, total)) {
      Tip(std::string(kCannotPayTip));
      return;
    }
    Tip(std::string(kGainPrefix) + costKey + std::to_string(total));
  } else if (!costKey.empty()) {
    const int total = amount * unitPrice;
    if (IsResourceKey(costKey)) {
      // Checking and charging are one step here; on failure the dialog stays open, with nothing
      // granted and no callback.
      if (!PayKey(payer.get(), costKey, total)) {
        Tip(ShortageTip(costKey));
        return;
      }
      // Only the paid branches grant the item. The free key matches neither of them, so a free use
      // charges and grants nothing here and goes straight to the callback.
      GrantItem(amount);
    } else if (costKey != kFreeKey) {
      // An item price is charged like a part of a several-part cost.
      if (payer == nullptr || !payer->HasItems(costKey, total)) {
        Tip(Utils::FormatPlaces(kBagShortFormat, {costKey, std::to_string(total)}));
        return;
      }
      payer->TakeItems(costKey, total);
      GrantItem(amount);
    }
  } else if (!costKeys.empty()) {
    // Checks every part before charging the first, so a shortage in the second does not leave the
    // first already taken. With an amount of 3, unit costs of 10 and 2 need 30 and 6.
    for (size_t i = 0; i < costKeys.size(); ++i) {
      const int need = unitCosts[i] * amount;
      if (IsResourceKey(costKeys[i])) {
        if (!CanPayKey(payer.get(), costKeys[i], need)) {
          Tip(ShortageTip(costKeys[i]));
          return;
        }
      } else if (payer == nullptr || !payer->HasItems(costKeys[i], need)) {
        Tip(Utils::FormatPlaces(kBagShortFormat, {costKeys[i], std::to_string(need)}));
        return;
      }
    }
    // Every part was checked above: the resources are charged as they stand.
    for (size_t i = 0; i < costKeys.size(); ++i) {
      const int need = unitCosts[i] * amount;
      if (IsResourceKey(costKeys[i])) {
        // Charges by adding a negative amount: a need of 30 is added as -30.
        AddKey(payer.get(), costKeys[i], -need);
      } else if (payer != nullptr) {
        payer->TakeItems(costKeys[i], need);
      }
    }
    GrantItem(amount);
  }
  // Also reached when there is no cost at all; the callback then does all the work, as nothing was
  // charged or granted.
  if (onConfirm) {
    // A copy: the callback may open the dialog again with a new callback.
    const HDSLDelegate run = onConfirm;
    run(amount);
  }
  Hide();
}

void HdslLayout::GrantItem(int amount) {
  // An empty id means the caller hands out the goods through its callback. Selling never gets
  // here, so an id left from an earlier purchase has no effect on it.
  if (grantItemId.empty()) return;
  std::unique_ptr<CostPayer> payer = Payer();
  // Equipment bought here comes with affixes of its own.
  if (payer == nullptr || !payer->Grant(grantItemId, amount)) return;
  Tip(std::string(kGrantPrefix) + std::to_string(amount) + " " + grantItemId);
}

}  // namespace game
