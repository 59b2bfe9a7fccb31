#pragma once

// The second report sender: every form but with fewer aliases (see WebReportSender). Its
// one-text report is followed by two repeats of the same request with both values set to
// one fixed text (kRepeatValue), so the endpoint can tell them from the first.

#include <string>

#include "online/WebReportBase.h"

namespace game {

class wb2 : public WebReportBase {
 public:
  ENGINE_CLONEABLE(wb2)

  void ReportByText(const std::string& x) { StartReport(x, std::nullopt, kRepeats); }
  void ReportByText2(const std::string& x) { ReportByText(x); }
  void ReportByText3(const std::string& x) { ReportByText(x); }
  void ReportByTextWithValues(const std::string& a, const std::string& b, const std::string& c) {
    StartReport(a, std::make_pair(b, c));
  }
  void ReportByNameWithValues(const std::string& a, const std::string& b) {
    StartReport(OwnName(), std::make_pair(a, b));
  }
  void ReportByNameWithValuesSwapped(const std::string& a, const std::string& b) {
    StartReport(OwnName(), std::make_pair(b, a));
  }
};

}  // namespace game
