#include "engine/AndroidProxy.h"

namespace engine {

void AndroidProxy::Invoke(const std::string& method, const AndroidArgs& args) {
  auto it = handlers_.find(method);
  if (it == handlers_.end() || !it->second) return;
  Handler handler = it->second;  // the handler may replace itself while it runs
  handler(args);
}

}  // namespace engine
