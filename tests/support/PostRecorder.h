#pragma once

// Shared by the test binaries: records every message posted through the hub while alive.

#include <any>
#include <vector>

#include "core/MsgCenter.h"

namespace game::test {

struct Posted {
  MsgCenter::Type type;
  std::any payload;
};

class PostRecorder {
 public:
  PostRecorder() : listener_([this](MsgCenter::Type t, const std::any& p) { posts.push_back({t, p}); }) {
    MsgCenter::GetInstance().AddListener(listener_);
  }
  ~PostRecorder() { MsgCenter::GetInstance().RemoveListener(listener_); }
  PostRecorder(const PostRecorder&) = delete;
  PostRecorder& operator=(const PostRecorder&) = delete;

  int Count(MsgCenter::Type t) const {
    int n = 0;
    for (const auto& p : posts) n += p.type == t ? 1 : 0;
    return n;
  }

  std::vector<Posted> posts;

 private:
  MessageDelegate listener_;
};

}  // namespace game::test
