#pragma once

// A list of listeners, each with its own id, so one of two identical-looking listeners can be
// removed and the other stays.
//
//   engine::Event<float> onValueChanged;
//   int id = onValueChanged.Add([](float v) { ... });
//   onValueChanged.Invoke(0.5f);    // in the order added
//   onValueChanged.Remove(id);
//
// Listeners added during Invoke wait for the next one; listeners removed during Invoke are
// not called any more.

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  // Returns whether a listener with that id was there.
  bool Remove(int id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
  }
  void RemoveAll() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }
  bool Has(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
  }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (const auto& e : snapshot) {
      if (!Has(e.id)) continue;
      if (e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
