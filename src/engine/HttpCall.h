#pragma once

#include "engine/HttpMessage.h"

namespace engine {

// The shared state of one request in flight. A routine can wait until Done(); the
// response is complete and final from then on.
class HttpCall {
 public:
  int Id() const { return id_; }
  bool Done() const { return done_; }
  bool Cancelled() const { return cancelled_; }
  const HttpResponse& Response() const { return response_; }

 private:
  friend class Http;
  int id_ = 0;
  bool done_ = false;
  bool cancelled_ = false;
  HttpResponse response_;
};

}  // namespace engine
