#include "platform/CurlHttpClient.h"

#include "platform/Cancellation.h"
#include "platform/UrlEncoding.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char kUserAgent[] = "lexoria";
const long kMaxRedirects = 10;
const long kTooManyRequests = 429;
const long kServiceUnavailable = 503;

// Bytes that can never stand in a URL (controls, blank, DEL, 8-bit bytes)
// become %XX; everything else, '%' included, goes as the caller wrote it.
std::string EncodeUnsafeBytes(const std::string& url)
{
  return PercentEncode(url, PrintableUrlCharacters());
}

// True when the query of `url` has a parameter called `name`.
bool HasParameter(const std::string& url, const std::string& name)
{
  const std::size_t query = url.find('?');
  if (query == std::string::npos) {
    return false;
  }
  const std::size_t queryEnd = std::min(url.find('#', query), url.size());
  std::size_t pos = query + 1;
  while (pos < queryEnd) {
    const std::size_t end = std::min(url.find('&', pos), queryEnd);
    const std::size_t equals = std::min(url.find('=', pos), end);
    if (url.compare(pos, equals - pos, name) == 0 && equals - pos == name.size()) {
      return true;
    }
    pos = end + 1;
  }
  return false;
}

// `url` with each parameter appended to its query that it does not carry yet.
std::string WithParameters(const std::string& url, const RequestEtiquette& etiquette)
{
  const std::size_t fragment = url.find('#');
  std::string result = url.substr(0, fragment);
  for (const auto& [name, value] : etiquette.parameters) {
    if (HasParameter(result, name)) {
      continue;
    }
    if (result.find('?') == std::string::npos) {
      result += '?';
    } else if (result.back() != '?' && result.back() != '&') {
      result += '&';
    }
    result += name + '=' + PercentEncode(value, "@");
  }
  if (fragment != std::string::npos) {
    result += url.substr(fragment);
  }
  return result;
}

// "scheme://host:port" of `url`, the unit by which requests are spaced; the
// URL itself when it cannot be parsed (the transfer will then fail anyway).
std::string HostKey(const std::string& url)
{
  std::string key = url;
  CURLU* parts = curl_url();
  if (parts == nullptr) {
    return key;
  }
  if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      key = std::string(scheme) + "://" + host + ":" + port;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parts);
  return key;
}

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  std::chrono::seconds stallLimit{0};
  Clock::time_point lastProgress = Clock::now();
  curl_off_t received = 0;
  bool stalled = false;
  bool cancelled = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user)
{
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Ends the transfer when the user cancels, or when no byte has arrived for
// the stall limit, counted from the start of the request. libcurl calls this
// at least once a second.
int WatchProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t)
{
  auto* transfer = static_cast<Transfer*>(user);
  if (CancelRequested()) {
    transfer->cancelled = true;
    return 1;
  }
  const auto now = Clock::now();
  if (received != transfer->received) {
    transfer->received = received;
    transfer->lastProgress = now;
  } else if (now - transfer->lastProgress >= transfer->stallLimit) {
    transfer->stalled = true;
    return 1;  // aborts the transfer
  }
  return 0;
}

bool IsSuccess(long status)
{
  return status >= 200 && status <= 299;
}

// The answers after which the server wants the same request again, later.
bool AsksForPatience(long status)
{
  return status == kTooManyRequests || status == kServiceUnavailable;
}

// Sleeps for `wait`, looking at the user's cancel request every few
// milliseconds; false as soon as it is set.
bool WaitUnlessCancelled(Clock::duration wait)
{
  constexpr milliseconds kLook(20);
  const auto until = Clock::now() + wait;
  for (;;) {
    if (CancelRequested()) {
      return false;
    }
    const auto now = Clock::now();
    if (now >= until) {
      return true;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(until - now, kLook));
  }
}

// One request and what came of it.
struct Attempt {
  CURLcode result = CURLE_OK;
  long status = 0;
  curl_off_t retryAfterSeconds = 0;  // 0 when the answer named no time
  Transfer transfer;
};

}  // namespace

struct CCurlHttpClient::Impl {
  Options options;
  std::mutex etiquetteMutex;  // guards `etiquette` alone, so setting it never waits for a transfer
  RequestEtiquette etiquette;
  std::mutex mutex;        // one transfer at a time on the shared handle
  CURL* handle = nullptr;  // kept between calls so its connections are reused
  std::map<std::string, Clock::time_point> lastStart;

  RequestEtiquette CurrentEtiquette()
  {
    std::lock_guard<std::mutex> lock(etiquetteMutex);
    return etiquette;
  }

  // Waits until the last request to the host of `url` started at least
  // `interval` ago, then counts this request as started.
  void Pace(const std::string& url, milliseconds interval)
  {
    const std::string key = HostKey(url);
    const auto found = lastStart.find(key);
    if (found != lastStart.end()) {
      const auto earliest = found->second + interval;
      const auto now = Clock::now();
      // A cancelled wait goes on to the transfer, which ends at once.
      if (now < earliest) {
        WaitUnlessCancelled(earliest - now);
      }
    }
    lastStart[key] = Clock::now();
  }

  void SetFixedOptions()
  {
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl decodes
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, options.totalTimeoutMilliseconds);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &WatchProgress);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
  }

  // One paced request of `url`, the answer read whole or the failure noted.
  Attempt Perform(const std::string& url, milliseconds interval, char* errorText)
  {
    Attempt attempt;
    attempt.transfer.maxBytes = options.maxBodyBytes;
    attempt.transfer.stallLimit = std::chrono::seconds(options.stallTimeoutSeconds);
    errorText[0] = '\0';
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &attempt.transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &attempt.transfer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    Pace(url, interval);
    attempt.transfer.lastProgress = Clock::now();
    attempt.result = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &attempt.status);
    curl_easy_getinfo(handle, CURLINFO_RETRY_AFTER, &attempt.retryAfterSeconds);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, static_cast<void*>(nullptr));
    return attempt;
  }

  // How long to wait before asking again after `attempt`: as its Retry-After
  // says, within the limit, else the default.
  milliseconds RetryWait(const Attempt& attempt) const
  {
    if (attempt.retryAfterSeconds <= 0) {
      return milliseconds(options.defaultRetryWaitMilliseconds);
    }
    const milliseconds limit(options.maxRetryWaitMilliseconds);
    if (attempt.retryAfterSeconds > limit.count() / 1000) {
      return limit;  // also keeps a huge value from overflowing below
    }
    return std::min(limit, milliseconds(attempt.retryAfterSeconds * 1000));
  }

  // The response for the last attempt: the document of a whole 2xx answer,
  // else why there is none.
  HttpResponse Outcome(Attempt& attempt, const char* errorText) const
  {
    HttpResponse response;
    response.status = attempt.status;
    if (attempt.result == CURLE_OK && IsSuccess(attempt.status)) {
      response.ok = true;
      response.body = std::move(attempt.transfer.body);
    } else if (attempt.result == CURLE_OK) {
      response.error = "the server answered with HTTP status " + std::to_string(attempt.status);
    } else if (attempt.transfer.cancelled) {
      response.cancelled = true;
      response.error = "cancelled";
    } else if (attempt.transfer.tooLarge || attempt.result == CURLE_FILESIZE_EXCEEDED) {
      response.error = "the body is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (attempt.transfer.stalled) {
      response.error = "no byte arrived for " + std::to_string(options.stallTimeoutSeconds) + " s";
    } else if (attempt.result == CURLE_OPERATION_TIMEDOUT) {
      response.error =
          "the answer took longer than " + std::to_string(options.totalTimeoutMilliseconds) + " ms";
    } else {
      response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(attempt.result);
    }
    return response;
  }
};

CCurlHttpClient::CCurlHttpClient() : CCurlHttpClient(Options()) {}

CCurlHttpClient::CCurlHttpClient(Options options) : m_impl(std::make_unique<Impl>())
{
  m_impl->options = options;
  m_impl->etiquette.minInterval = milliseconds(options.minIntervalMilliseconds);
  if (InitNetworkLayer()) {
    m_impl->handle = curl_easy_init();
  }
  if (m_impl->handle != nullptr) {
    m_impl->SetFixedOptions();
  }
}

CCurlHttpClient::~CCurlHttpClient()
{
  if (m_impl->handle != nullptr) {
    curl_easy_cleanup(m_impl->handle);
  }
}

void CCurlHttpClient::SetEtiquette(const RequestEtiquette& etiquette)
{
  std::lock_guard<std::mutex> lock(m_impl->etiquetteMutex);
  m_impl->etiquette = etiquette;
}

HttpResponse CCurlHttpClient::Get(const std::string& url)
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (m_impl->handle == nullptr) {
    HttpResponse response;
    response.error = "the network layer could not be started";
    return response;
  }
  const RequestEtiquette etiquette = m_impl->CurrentEtiquette();
  const std::string full = WithParameters(EncodeUnsafeBytes(url), etiquette);
  char errorText[CURL_ERROR_SIZE] = "";
  Attempt attempt = m_impl->Perform(full, etiquette.minInterval, errorText);
  for (int retry = 0; retry < m_impl->options.maxRetries && attempt.result == CURLE_OK &&
                      AsksForPatience(attempt.status);
       ++retry) {
    if (!WaitUnlessCancelled(m_impl->RetryWait(attempt))) {
      HttpResponse response;
      response.status = attempt.status;
      response.cancelled = true;
      response.error = "cancelled";
      return response;
    }
    attempt = m_impl->Perform(full, etiquette.minInterval, errorText);
  }
  return m_impl->Outcome(attempt, errorText);
}

bool InitNetworkLayer()
{
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] { started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return started;
}
