#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One web request. Only GET and POST exist on this platform.
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;  // sent in this order
  std::string body;     // POST only
  int timeoutMs = 0;    // 0 or less: the default; never more than the maximum
  // A "file://" address may then read a file of the device's data folder (and nothing
  // outside it); without the flag such addresses are refused.
  bool allowDataFile = false;
};

// What came back. A transport failure (refused, timed out, bad address) has status 0 and
// an error text; an answered request has its HTTP status, whatever it is, and no error.
struct HttpResponse {
  int status = 0;
  std::string body;
  HttpHeaders headers;  // in arrival order, names as the server wrote them
  std::string error;
  bool timedOut = false;

  bool Delivered() const { return error.empty(); }
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
  // First header of that name, compared without letter case; empty when absent.
  std::string Header(const std::string& name) const;
};

}  // namespace engine
