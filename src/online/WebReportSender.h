#pragma once

// The full report sender: the four report forms, each under several plain aliases (the
// scene data or a platform message binds one of them; nothing in the game calls them).
//
//   ReportByText (x)                        address text x, no values
//   ReportByTextWithValues (a, b, c)        address text a, values b and c
//   ReportByNameWithValues (a, b)           address text the object's name, values a and b
//   ReportByNameWithValuesSwapped (a, b)    the same address, values b and a

#include <string>

#include "online/WebReportBase.h"

namespace game {

class WebReportSender : public WebReportBase {
 public:
  ENGINE_CLONEABLE(WebReportSender)

  void ReportByText(const std::string& x) { StartReport(x, std::nullopt); }
  void ReportByText2(const std::string& x) { ReportByText(x); }
  void ReportByText3(const std::string& x) { ReportByText(x); }
  void ReportByText4(const std::string& x) { ReportByText(x); }
  void ReportByText5(const std::string& x) { ReportByText(x); }
  void ReportByText6(const std::string& x) { ReportByText(x); }
  void ReportByText7(const std::string& x) { ReportByText(x); }
  void ReportByText8(const std::string& x) { ReportByText(x); }
  void ReportByText9(const std::string& x) { ReportByText(x); }

  void ReportByTextWithValues(const std::string& a, const std::string& b, const std::string& c) {
    StartReport(a, std::make_pair(b, c));
  }
  void ReportByTextWithValues2(const std::string& a, const std::string& b, const std::string& c) {
    ReportByTextWithValues(a, b, c);
  }
  void ReportByTextWithValues3(const std::string& a, const std::string& b, const std::string& c) {
    ReportByTextWithValues(a, b, c);
  }

  void ReportByNameWithValues(const std::string& a, const std::string& b) {
    StartReport(OwnName(), std::make_pair(a, b));
  }
  void ReportByNameWithValues2(const std::string& a, const std::string& b) { ReportByNameWithValues(a, b); }
  void ReportByNameWithValues3(const std::string& a, const std::string& b) { ReportByNameWithValues(a, b); }
  void ReportByNameWithValues4(const std::string& a, const std::string& b) { ReportByNameWithValues(a, b); }

  void ReportByNameWithValuesSwapped(const std::string& a, const std::string& b) {
    StartReport(OwnName(), std::make_pair(b, a));
  }
  void ReportByNameWithValuesSwapped2(const std::string& a, const std::string& b) {
    ReportByNameWithValuesSwapped(a, b);
  }
  void ReportByNameWithValuesSwapped3(const std::string& a, const std::string& b) {
    ReportByNameWithValuesSwapped(a, b);
  }
};

}  // namespace game
