/*
 * Each report method hands an address text and, in the forms with values, a pair of texts to
 * StartReport, inherited from the base class.
 */
#pragma once

// The third report sender: no swapped form (see WebReportSender).

#include <string>

#include "online/WebReportBase.h"

namespace game {

class wb3 : public WebReportBase {
 public:
  ENGINE_CLONEABLE(wb3)

  void ReportByText(const std::string& x) { StartReport(x, std::nullopt); }
  void ReportByTextWithValues(const std::string& a, const std::string& b, const std::string& c) {
    StartReport(a, std::make_pair(b, c));
  }
  void ReportByNameWithValues(const std::string& a, const std::string& b) {
    StartReport(OwnName(), std::make_pair(a, b));
  }
  // Forwards to the first form, so both names start the same report.
  void ReportByNameWithValues2(const std::string& a, const std::string& b) { ReportByNameWithValues(a, b); }
};

}  // namespace game
