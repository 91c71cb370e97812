#pragma once

#include "platform/HttpClient.h"

#include <memory>

// HTTP GET on libcurl: follows redirects, verifies certificates, honours the
// proxy variables, accepts compressed answers, keeps connections between
// calls, spaces the start of requests to one host, tries again when the
// server asks for patience (429, 503), and gives up on a dead, stalled or
// endless server. Only a 2xx answer counts as a document.
class CCurlHttpClient : public IHttpClient {
public:
  struct Options {
    long connectTimeoutSeconds = 30;
    long stallTimeoutSeconds = 60;       // no byte for this long ends a transfer
    long minIntervalMilliseconds = 334;  // between request starts to one host, until SetEtiquette
    std::size_t maxBodyBytes = 64u << 20;
    long totalTimeoutMilliseconds = 60000;     // from the start of a request to its last byte
    int maxRetries = 2;                        // further tries after a 429 or 503
    long defaultRetryWaitMilliseconds = 1000;  // when the answer has no Retry-After
    long maxRetryWaitMilliseconds = 10000;     // a longer Retry-After is cut to this
  };

  CCurlHttpClient();
  explicit CCurlHttpClient(Options options);
  ~CCurlHttpClient() override;

  HttpResponse Get(const std::string& url) override;
  void SetEtiquette(const RequestEtiquette& etiquette) override;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Starts libcurl's global state once per process; false when it cannot.
bool InitNetworkLayer();
