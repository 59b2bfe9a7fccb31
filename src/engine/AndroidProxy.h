#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/AndroidValue.h"

namespace engine {

// A game-side object that implements an Android callback interface. Handed to the Android
// side as an argument; the Android side calls its methods by name (here always on the
// main thread, from a frame service).
//
//   auto proxy = std::make_shared<engine::AndroidProxy>(engine::android::kAdListener);
//   proxy->On(engine::android::kAdOnComplete, [](const engine::AndroidArgs&) { ... });
class AndroidProxy {
 public:
  using Handler = std::function<void(const AndroidArgs&)>;

  explicit AndroidProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~AndroidProxy() = default;

  const std::string& InterfaceName() const { return interfaceName_; }
  void On(const std::string& method, Handler handler) { handlers_[method] = std::move(handler); }
  // Runs the handler of that name; a method without one is ignored (as an empty Java body).
  virtual void Invoke(const std::string& method, const AndroidArgs& args = {});

 private:
  std::string interfaceName_;
  std::map<std::string, Handler> handlers_;
};

}  // namespace engine
