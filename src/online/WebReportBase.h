#pragma once

// What the three report senders (WebReportSender, wb2, wb3) share: each report is a timed
// routine on the sending component that posts one JSON body to the report endpoint, at
// the report base followed by the MD5 text of the report prefix and an address text, with
// fixed headers; the reply is not read. The senders differ only in the forms they offer.
//
//   auto* sender = obj->AddComponent<WebReportSender>();
//   sender->ReportByText("level_up");                  // address text "level_up"
//   sender->ReportByNameWithValues("a", "b");          // address text: the object's name
//
// The base, the prefix and the header values are settings with the defaults below (the
// base at the reference server on this machine). The two values that come from outside
// (H4 and H5) are checked: a value holding a control character sends nothing, since it
// could split or forge a header line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/HttpMessage.h"
#include "engine/Routine.h"
#include "protocol/GameProtocol.h"

namespace game {

class WebReportBase : public engine::Behaviour {
 public:
  // ---- Settings and their defaults ----
  static constexpr std::string_view kBaseKey = "web_report_base";
  static constexpr std::string_view kDefaultBase = protocol::kDefaultReportBase;
  static constexpr std::string_view kPrefixKey = "web_report_prefix";
  static constexpr std::string_view kDefaultPrefix = "sect_report_";
  static constexpr std::string_view kH1ValueKey = "web_report_client";
  static constexpr std::string_view kH2ValueKey = "web_report_type";
  static constexpr std::string_view kH3ValueKey = "web_report_key";
  static constexpr std::string_view kDefaultH2Value = "application/json";
  static constexpr std::string_view kDefaultH3Value = "sect-report-1";
  // ---- Fixed texts ----
  // H1 is the game server's first request header (name and default value).
  static constexpr std::string_view kH2Name = "Content-Type";
  static constexpr std::string_view kH3Name = "X-Report-Key";
  static constexpr std::string_view kH4Name = "X-Report-A";
  static constexpr std::string_view kH5Name = "X-Report-B";
  static constexpr std::string_view kH6Name = "X-Report-Check";
  static constexpr std::string_view kK1 = "game";
  static constexpr std::string_view kT1 = "sect";
  static constexpr std::string_view kK2 = "kind";
  static constexpr std::string_view kT2 = "report";
  static constexpr std::string_view kK3 = "version";
  static constexpr std::string_view kT3 = "1";
  // H4 and H5 of the two repeats that follow the second sender's one-text report.
  static constexpr std::string_view kRepeatValue = "repeat";
  static constexpr int kRepeats = 2;

  // The two header values of a form with values (H4, H5).
  using Values = std::optional<std::pair<std::string, std::string>>;

  // base + MD5 (prefix + address text).
  static std::string BuildAddress(const std::string& addressText);
  // H1, H2 set, H3 added, then for a form with values H4, H5 and H6 added; none when a
  // value holds a control character.
  static std::optional<engine::HttpHeaders> BuildHeaders(const Values& values);
  // The JSON body of the three members, in order.
  static std::string BuildBody();
  // Whether the text holds a byte below 0x20 or 0x7F.
  static bool HasControlCharacter(std::string_view text);

 protected:
  // Starts one report routine on this component; with repeats, the same request follows
  // that many times more with both values set to kRepeatValue.
  void StartReport(const std::string& addressText, const Values& values, int repeats = 0);
  // The component object's name (the address text of the name-based forms).
  std::string OwnName() const;

 private:
  engine::Routine ReportRoutine(std::string addressText, Values values, int repeats);
};

}  // namespace game
