#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

struct HttpResponse {
  bool ok = false;         // a 2xx answer arrived whole: `body` is the document
  long status = 0;         // HTTP status of the last answer, 0 if none arrived
  std::string body;        // the body's bytes (may hold NUL bytes); empty unless `ok`
  std::string error;       // why the request failed, for diagnostics; never holds the URL
  bool cancelled = false;  // the user stopped the request: nothing to report
};

// What a client adds to every request and how closely it lets requests to
// one host follow each other.
struct RequestEtiquette {
  // Query parameters appended to every URL, each unless the URL already has
  // a parameter of that name. Values are sent percent-encoded.
  std::vector<std::pair<std::string, std::string>> parameters;
  std::chrono::milliseconds minInterval{334};  // between request starts to one host
};

// A plain HTTP GET. One call is one independent request; implementations may
// keep connections, pace requests and try again after "too many requests".
class IHttpClient {
public:
  virtual ~IHttpClient() = default;
  virtual HttpResponse Get(const std::string& url) = 0;
  // Applies to the requests that start after the call.
  virtual void SetEtiquette(const RequestEtiquette& etiquette) = 0;
};
