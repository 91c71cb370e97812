#pragma once

#include "platform/HttpClient.h"

#include <string>
#include <utility>

// Waits for a request while the program stays usable, and lets the user stop
// the wait.
class ITransferWait {
public:
  virtual ~ITransferWait() = default;
  // Makes the request through `http`; meanwhile `text` tells the user what the
  // program waits for. When the user cancels, the transfer ends at once and
  // the response says cancelled.
  virtual HttpResponse Get(IHttpClient& http, const std::string& url, const std::string& text) = 0;
};

// Makes the request directly and shows nothing: for the command line.
class CDirectTransferWait : public ITransferWait {
public:
  HttpResponse Get(IHttpClient& http, const std::string& url, const std::string&) override
  {
    return http.Get(url);
  }
};

// An HTTP client whose requests go through `wait`, shown with `text`. Once the
// user has cancelled one, every further request answers "cancelled" without
// going out, so a series of requests stops there.
class CShownHttpClient : public IHttpClient {
public:
  CShownHttpClient(ITransferWait& wait, IHttpClient& http, std::string text)
      : m_wait(wait), m_http(http), m_text(std::move(text))
  {
  }

  HttpResponse Get(const std::string& url) override
  {
    if (m_cancelled) {
      HttpResponse response;
      response.cancelled = true;
      return response;
    }
    HttpResponse response = m_wait.Get(m_http, url, m_text);
    m_cancelled = response.cancelled;
    return response;
  }

  void SetEtiquette(const RequestEtiquette& etiquette) override { m_http.SetEtiquette(etiquette); }

  bool Cancelled() const { return m_cancelled; }

private:
  ITransferWait& m_wait;
  IHttpClient& m_http;
  std::string m_text;
  bool m_cancelled = false;
};
