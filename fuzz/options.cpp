// The command line of `sect`: arguments (the input split at each NUL byte) read by the
// option parser. A refusal names what is wrong in a short message; an accepted line gives
// values that the same options, written back as --option=VALUE, give again.

#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "app/OptionParser.h"

namespace {

using app::LaunchOptions;
using app::OptionParser;

std::vector<std::string> Arguments(std::string_view input) {
  std::vector<std::string> args;
  if (input.empty()) return args;
  for (size_t from = 0;;) {
    const size_t nul = input.find('\0', from);
    args.emplace_back(input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
    if (nul == std::string_view::npos) break;
    from = nul + 1;
  }
  return args;
}

int FuzzOptions(const uint8_t* data, size_t size) {
  const std::vector<std::string> args = Arguments({reinterpret_cast<const char*>(data), size});
  std::vector<const char*> argv{"sect"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  const LaunchOptions o = OptionParser::Parse(static_cast<int>(argv.size()), argv.data());

  if (o.action == LaunchOptions::Action::Fail) {
    FUZZ_CHECK(o.ExitCode() == 2);
    // The message shows at most the start of an argument.
    FUZZ_CHECK(!o.error.empty() && o.error.size() < 200);
    return 0;
  }
  FUZZ_CHECK(o.ExitCode() == 0 && o.error.empty());
  std::vector<std::string> again;
  if (o.action == LaunchOptions::Action::Help) again.push_back("--help");
  if (!o.script.empty()) again.push_back("--script=" + o.script);
  if (!o.dataDir.empty()) again.push_back("--data-dir=" + o.dataDir);
  if (!o.scene.empty()) again.push_back("--scene=" + o.scene);
  const LaunchOptions r = OptionParser::Parse(std::vector<std::string_view>(again.begin(), again.end()));
  FUZZ_CHECK(r.action == o.action && r.script == o.script && r.dataDir == o.dataDir && r.scene == o.scene);
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(options, FuzzOptions)
