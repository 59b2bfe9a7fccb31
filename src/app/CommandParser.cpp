/*
 * Takes the first word off a typed line, matches it in lower case against the known commands and
 * fills a Command with what follows. Bad input comes back as kind Invalid with a one-line message,
 * and player text quoted there has passed through Printable. A path or a set value keeps its case;
 * a probe word does not.
 */
#include "app/CommandParser.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/Utf8.h"

namespace app {

namespace {

// The result is a view into the caller's text and lives no longer than it. The casts matter
// because isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
  // "set 2 50" returns "set" and leaves "2 50"; empty input gives two empty views.
  size_t end = 0;
  while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
  rest = Trim(s.substr(end));
  return s.substr(0, end);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A whole positive number, nothing else; 0 when it is not one (or absurdly large).
int ParseNumber(std::string_view s) {
  // Six digits at most keep the value within int. "007" gives 7, while "12a", "+5" and "-5" all
  // give 0.
  if (s.empty() || s.size() > 6) return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size() || n <= 0) return 0;
  return n;
}

Command Invalid(std::string message) {
  Command c;
  c.kind = Command::Kind::Invalid;
  c.error = std::move(message);
  return c;
}

}  // namespace

Command CommandParser::Parse(std::string_view line) {
  Command c;
  std::string_view text = Trim(line);
  // A comment returns the default kind None, unlike an empty line, which asks for a redraw. Past
  // these two checks the text is not empty, so head.front() below is valid.
  if (!text.empty() && text.front() == '#') return c;
  if (text.empty()) {
    c.kind = Command::Kind::Look;
    return c;
  }
  std::string_view rest;
  std::string_view head = FirstWord(text, rest);
  std::string word = Lower(head);

  if (std::isdigit(static_cast<unsigned char>(head.front()))) {
    int n = ParseNumber(head);
    if (n == 0 || !rest.empty()) return Invalid("not a control number: " + Printable(text));
    c.kind = Command::Kind::Tap;
    c.number = n;
    return c;
  }
  if (word == "help" || word == "?") {
    c.kind = Command::Kind::Help;
    return c;
  }
  if (word == "quit" || word == "exit") {
    c.kind = Command::Kind::Quit;
    return c;
  }
  if (word == "tap") {
    if (rest.empty()) return Invalid("tap needs a path, e.g. tap Canvas/Panel/btnOk");
    c.kind = Command::Kind::TapPath;
    c.path = std::string(rest);
    return c;
  }
  if (word == "set") {
    std::string_view value;
    std::string_view num = FirstWord(rest, value);
    int n = ParseNumber(num);
    if (n == 0) return Invalid("set needs a control number and a value, e.g. set 2 50");
    // Quotes let a value keep blanks at its ends, which trimming would remove. One pair is taken
    // off, and a single quote mark stays. An empty value is accepted.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    c.kind = Command::Kind::Set;
    c.number = n;
    c.value = std::string(value);
    return c;
  }
  if (word == "probe") {
    c.kind = Command::Kind::Probe;
    c.value = Lower(rest);
    return c;
  }
  if (word == "wait") {
    c.kind = Command::Kind::Wait;
    // Leaves seconds at -1, the mark for waiting until idle; that is why a typed negative number
    // is refused below.
    if (rest.empty()) return c;
    double s = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), s);
    // from_chars also reads "inf" and "nan", and NaN would slip past both range comparisons, hence
    // the isfinite test.
    if (ec != std::errc() || end != rest.data() + rest.size() || !std::isfinite(s) || s < 0 || s > kMaxWaitSeconds)
      return Invalid("wait takes seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + ": " +
                     Printable(rest));
    c.seconds = s;
    return c;
  }
  return Invalid("unknown command: " + Printable(head) + " (type help)");
}

// Each pass consumes at least one byte. Valid UTF-8 is copied whole, while a byte that starts no
// valid sequence is escaped alone and the scan resumes at the next one: byte 0x1b becomes the four
// characters \x1b. Tabs are kept.
std::string CommandParser::Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const auto escape = [&out](unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  };
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if ((b < 0x20 && b != '\t') || b == 0x7f) {
        escape(b);
      } else {
        out += static_cast<char>(b);
      }
      ++i;
      continue;
    }
    const size_t n = game::Utf8::SequenceLength(text.data() + i, text.data() + text.size());
    // U+0080..U+009F are the C1 controls (CSI among them).
    const bool c1 = n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (n == 0 || c1) {
      escape(b);
      ++i;
      continue;
    }
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

const char* CommandParser::HelpText() {
  return "commands:\n"
         "  N             tap the button, toggle or tap area numbered N\n"
         "  tap PATH      tap the object at PATH, e.g. tap Canvas/Panel/btnOk\n"
         "  set N VALUE   set slider or input N to VALUE (toggles: on/off)\n"
         "  wait [S]      run S seconds of game time (default: until nothing moves, at most 10 s)\n"
         "  (empty line)  draw the screen again\n"
         "  help          show this text\n"
         "  quit          leave the game\n";
}

}  // namespace app
