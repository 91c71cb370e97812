#include "tests/support/FakeEutilsServer.h"
#include "tests/support/TestPaths.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

const char kSummaryPath[] = "/entrez/eutils/esummary.fcgi";
const char kSearchPath[] = "/entrez/eutils/esearch.fcgi";
// Redirects point below this prefix. Answer strips it and treats the request as a plain summary or
// search.
const char kMovedPrefix[] = "/moved";
const char kXmlType[] = "text/xml; charset=UTF-8";
const char kFiller[] = "<!-- filler for a large answer -->\n";
// The largest piece a large-body provider hands to httplib per call: 65536 bytes.
const std::size_t kChunk = 64 * 1024;

// Returns false when the file cannot be opened or the read fails. The whole file is taken as
// bytes.
bool ReadFile(const std::string& path, std::string& content)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Returns -1 for anything that is not a hex digit, so the caller can leave the escape as it
// stands.
int HexValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// %XX escapes decoded, '+' left alone.
std::string PercentDecode(const std::string& text)
{
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' needs two more characters. "%2C" becomes a comma, while "%zz" and a trailing "%4" are
    // copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The raw value of query parameter `name` in `target`, as sent.
std::string RawParameter(const std::string& target, const std::string& name)
{
  // No query string means the parameter is absent, which gives the same empty result as a missing
  // name.
  const std::size_t query = target.find('?');
  if (query == std::string::npos) {
    return {};
  }
  std::size_t pos = query + 1;
  while (pos <= target.size()) {
    std::size_t end = target.find('&', pos);
    if (end == std::string::npos) {
      end = target.size();
    }
    const std::string pair = target.substr(pos, end - pos);
    // The match includes '=', so "id" does not match "idx=5". The first matching pair wins.
    if (pair.compare(0, name.size() + 1, name + "=") == 0) {
      return pair.substr(name.size() + 1);
    }
    pos = end + 1;
  }
  return {};
}

char FillerByte(std::size_t offsetInFiller)
{
  // The size minus one leaves out the string's terminating zero, so the filler repeats with no NUL
  // bytes.
  return kFiller[offsetInFiller % (sizeof(kFiller) - 1)];
}

// Bytes [offset, offset + count) of LargeBody(document, ...).
std::string LargePiece(const std::string& document, std::size_t offset, std::size_t count)
{
  std::string piece(count, ' ');
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = offset + i;
    // Positions within the document copy it. Later positions cycle through the filler, counted
    // from the document's end.
    piece[i] = at < document.size() ? document[at] : FillerByte(at - document.size());
  }
  return piece;
}

// `text` split at every comma.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (true) {
    const std::size_t comma = text.find(',', pos);
    // Parts are not trimmed, and an empty text gives one empty part. "1, 2" gives "1" and " 2".
    parts.push_back(text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
    if (comma == std::string::npos) {
      return parts;
    }
    pos = comma + 1;
  }
}

// Every "<DocSum>...</DocSum>" element of `document`, one after the other.
std::string DocSumsOf(const std::string& document)
{
  static const std::string start = "<DocSum>";
  static const std::string end = "</DocSum>";
  std::string docSums;
  std::size_t from = document.find(start);
  while (from != std::string::npos) {
    const std::size_t to = document.find(end, from);
    // An unterminated last element is dropped.
    if (to == std::string::npos) {
      break;
    }
    // Each element is followed by a newline.
    docSums += document.substr(from, to + end.size() - from) + "\n";
    from = document.find(start, to);
  }
  return docSums;
}

// Sets `body` as the answer's body, sent as it is: httplib would compress a
// text body set with set_content for any client that accepts it (with
// Brotli at its slowest level), which only the Gzip fault is to do here.
void SetBody(httplib::Response& response, const std::string& body, const char* type)
{
  // An empty body is set directly, and no provider is created for it.
  if (body.empty()) {
    response.set_content(body, type);
    return;
  }
  response.set_content_provider(
      body.size(), type, [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(body.data() + offset, std::min(length, body.size() - offset));
      });
}

std::string Gzip(const std::string& text)
{
  z_stream stream{};
  // 15 + 16 window bits ask zlib for a gzip header and trailer around the deflate data.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // The bound plus slack for the gzip wrapper is large enough for a single Z_FINISH call.
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  // Trims the buffer to what deflate actually produced.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

struct CFakeEutilsServer::Impl {
  // Guards every field below except port, server and listener.
  mutable std::mutex mutex;
  std::condition_variable wake;  // stop, fault changes
  bool stopping = false;
  // Raised by every SetFault, so a handler waiting in Wait can tell that the faults changed.
  unsigned faultGeneration = 0;

  std::map<std::string, std::string> summaries;
  std::map<std::string, std::string> searches;
  std::string defaultSummary = CFakeEutilsServer::DefaultSummary();
  std::string defaultSearch = CFakeEutilsServer::DefaultSearch();
  std::chrono::milliseconds delay{0};
  Fault globalFault = Fault::None;
  int globalFaultTimes = -1;  // requests the global fault still applies to; -1 all
  std::map<std::string, Fault> keyFaults;
  // Sent as Retry-After with 429 and 503 answers when not empty.
  std::string retryAfter;
  // 5 << 20 is 5242880 bytes, the size of both large-body faults.
  std::size_t largeBodySize = 5u << 20;
  // Each request that reaches Answer is appended under the mutex, in arrival order.
  std::vector<LoggedRequest> log;

  // Stays 0 until the first bind. Later calls to Listen rebind this same port after a Refuse.
  int port = 0;
  std::unique_ptr<httplib::Server> server;
  std::thread listener;

  void Listen()
  {
    server = std::make_unique<httplib::Server>();
    // Keep-alive lets a client reuse one connection for many requests, and the remote port in the
    // log shows when it does.
    server->set_keep_alive_max_count(1000);
    server->set_keep_alive_timeout(3);
    server->set_tcp_nodelay(true);  // no 40 ms wait between the header and body writes
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      Answer(request, response);
    });
    if (port == 0) {
      // The first start takes any free port. After a Refuse the port is kept, so addresses already
      // handed out stay valid.
      port = server->bind_to_any_port("127.0.0.1");
    } else if (!server->bind_to_port("127.0.0.1", port)) {
      // When the old port cannot be taken again, the server stays down and StopListening does
      // nothing.
      server.reset();
      return;
    }
    // The lambda captures the raw pointer, because the unique_ptr is only reset after this thread
    // is joined.
    listener = std::thread([s = server.get()] { s->listen_after_bind(); });
    // stop() is ignored until the accept loop runs; wait for it.
    while (!server->is_running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  void StopListening()
  {
    // A null server means it is already stopped, or that the rebind failed.
    if (server) {
      server->stop();
      listener.join();
      server.reset();
    }
  }

  // Finds the document for `key` in `documents`, by raw or decoded value.
  static std::string Lookup(const std::map<std::string, std::string>& documents,
                            const std::string& raw, const std::string& decoded,
                            const std::string& fallback)
  {
    // Raw first, then decoded. A document registered as "a b" is found for term=a%20b through the
    // decoded value.
    auto it = documents.find(raw);
    if (it == documents.end()) {
      it = documents.find(decoded);
    }
    return it == documents.end() ? fallback : it->second;
  }

  // The answer to a list of ids: the DocSums registered for each, in order.
  std::string SummaryList(const std::string& decoded) const
  {
    std::string docSums;
    int position = 0;
    // With "1,x" and only 1 registered, the answer holds 1's DocSums and then "Invalid uid x at
    // position=1".
    for (const std::string& id : SplitAtCommas(decoded)) {
      const auto it = summaries.find(id);
      docSums += it != summaries.end()
                     ? DocSumsOf(it->second)
                     : "<ERROR>Invalid uid " + id + " at position=" + std::to_string(position) +
                           "</ERROR>\n";
      ++position;
    }
    return CFakeEutilsServer::SummaryAnswer(docSums);
  }

  Fault FaultFor(const std::string& raw, const std::string& decoded)
  {
    // Key faults go before the global one, looked up by raw value, then by decoded value, then by
    // each id of a comma list.
    for (const std::string& key : {raw, decoded}) {
      const auto it = keyFaults.find(key);
      if (it != keyFaults.end()) {
        return it->second;
      }
    }
    if (decoded.find(',') != std::string::npos) {
      for (const std::string& id : SplitAtCommas(decoded)) {
        const auto it = keyFaults.find(id);
        if (it != keyFaults.end()) {
          return it->second;
        }
      }
    }
    const Fault fault = globalFault;
    // A limited global fault counts only requests that reach this point. After
    // SetFault(Unavailable, 2) the first two such requests get 503 and the third is served
    // normally.
    if (globalFaultTimes > 0 && --globalFaultTimes == 0) {
      globalFault = Fault::None;
    }
    return fault;
  }

  // Waits until the server stops or, with `untilFaultChange`, the faults change.
  // Returns false when the server stops.
  bool Wait(std::chrono::milliseconds limit, bool untilFaultChange)
  {
    std::unique_lock<std::mutex> lock(mutex);
    // Taken under the lock, so a SetFault after this point always ends the wait.
    const unsigned generation = faultGeneration;
    auto done = [&] { return stopping || (untilFaultChange && generation != faultGeneration); };
    // A zero limit means waiting with no time limit, which only a stop or a fault change can end.
    if (limit.count() > 0) {
      wake.wait_for(lock, limit, done);
    } else {
      wake.wait(lock, done);
    }
    // A fault change returns true. Only a stop returns false.
    return !stopping;
  }

  void Answer(const httplib::Request& request, httplib::Response& response)
  {
    const auto arrival = std::chrono::steady_clock::now();
    std::string path = request.path;
    // sizeof minus one leaves out the terminating zero of the prefix.
    const bool moved = path.compare(0, sizeof(kMovedPrefix) - 1, kMovedPrefix) == 0;
    if (moved) {
      path = path.substr(sizeof(kMovedPrefix) - 1);
    }
    const bool summary = path == kSummaryPath;
    const bool search = path == kSearchPath;
    // Summaries are keyed by the id parameter. Every other path is keyed by term, which stays
    // empty when absent.
    const std::string raw = RawParameter(request.target, summary ? "id" : "term");
    const std::string decoded = PercentDecode(raw);

    std::string document;
    Fault fault = Fault::None;
    std::chrono::milliseconds wait{0};
    std::size_t largeSize = 0;
    std::string retryAfterValue;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // The decoded key is logged only for the two known paths.
      log.push_back({request.target, request.path, (summary || search) ? decoded : std::string(),
                     arrival, request.remote_port, request.get_header_value("User-Agent")});
      if (summary && decoded.find(',') != std::string::npos) {
        document = SummaryList(decoded);
      } else if (summary) {
        document = Lookup(summaries, raw, decoded, defaultSummary);
      } else if (search) {
        document = Lookup(searches, raw, decoded, defaultSearch);
      }
      // This runs for every request, unknown paths included, so a limited global fault is also
      // used up by them.
      fault = FaultFor(raw, decoded);
      wait = delay;
      retryAfterValue = retryAfter;
      // These are copied under the lock, so later setter calls do not affect a request already
      // being answered.
      largeSize = largeBodySize;
    }
    if (wait.count() > 0 && !Wait(wait, false)) {
      // The server is stopping, so the response is left as it is.
      return;
    }
    if (!summary && !search) {
      response.status = 404;
      SetBody(response, CFakeEutilsServer::ErrorPage(404), "text/html");
      return;
    }
    // The request already followed a redirect. Answering it normally stops a global Redirect from
    // looping forever.
    if (moved && fault == Fault::Redirect) {
      fault = Fault::None;
    }
    if (fault == Fault::TooManyRequests || fault == Fault::Unavailable) {
      response.status = fault == Fault::TooManyRequests ? 429 : 503;
      if (!retryAfterValue.empty()) {
        response.set_header("Retry-After", retryAfterValue);
      }
      // The status carries the fault, and the body is still the document that would have been
      // served.
      SetBody(response, document, kXmlType);
      return;
    }
    Serve(request, fault, document, largeSize, response);
  }

  void Serve(const httplib::Request& request, Fault fault, const std::string& document,
             std::size_t largeSize, httplib::Response& response)
  {
    switch (fault) {
    case Fault::None:
      SetBody(response, document, kXmlType);
      return;
    case Fault::EmptyBody:
      // Sends no bytes even where a document exists.
      response.set_content(std::string(), kXmlType);
      return;
    case Fault::Gzip:
      response.set_header("Content-Encoding", "gzip");
      SetBody(response, Gzip(document), kXmlType);
      return;
    case Fault::TooManyRequests:
    case Fault::Unavailable:
      return;  // answered before
    case Fault::NotFoundPage:
    case Fault::ServerErrorPage: {
      const int status = fault == Fault::NotFoundPage ? 404 : 500;
      response.status = status;
      SetBody(response, CFakeEutilsServer::ErrorPage(status), "text/html");
      return;
    }
    case Fault::Redirect:
      // Sends the client to the same target under kMovedPrefix.
      response.set_redirect(BaseUrlLocked() + kMovedPrefix + request.target, 301);
      return;
    case Fault::NulByte:
      // The document, a zero byte and a marker tail, in that order.
      SetBody(response, document + std::string(1, '\0') + CFakeEutilsServer::NulTail(), kXmlType);
      return;
    case Fault::LargeBody:
      // Declares largeSize up front and fills it with the document followed by repeating filler.
      // The last call is shorter than kChunk.
      response.set_content_provider(
          largeSize, kXmlType,
          [document](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::string piece = LargePiece(document, offset, std::min(length, kChunk));
            return sink.write(piece.data(), piece.size());
          });
      return;
    case Fault::LargeBodyChunked:
      // Chunked encoding sends no total length, so the provider ends the body itself once
      // largeSize bytes have gone out.
      response.set_chunked_content_provider(
          kXmlType, [document, largeSize](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= largeSize) {
              sink.done();
              return true;
            }
            const std::string piece =
                LargePiece(document, offset, std::min(largeSize - offset, kChunk));
            return sink.write(piece.data(), piece.size());
          });
      return;
    case Fault::Trickle: {
      const std::size_t pieces = CFakeEutilsServer::TricklePieces();
      // Ceiling division. A 10-byte document in 4 pieces gives 3-byte pieces of 3, 3, 3 and 1
      // bytes, with at least one byte per piece.
      const std::size_t pieceSize =
          std::max<std::size_t>(1, (document.size() + pieces - 1) / pieces);
      response.set_content_provider(
          document.size(), kXmlType,
          [this, document, pieceSize](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // Every piece after the first waits one gap. A stop abandons the body.
            if (offset > 0 && !Wait(CFakeEutilsServer::TrickleGap(), false)) {
              return false;
            }
            return sink.write(document.data() + offset,
                              std::min(pieceSize, document.size() - offset));
          });
      return;
    }
    case Fault::Refuse:
    case Fault::Stall:
    case Fault::CutConnection: {
      // An empty document is replaced with the default summary, so there is always a body to cut.
      const std::string body = document.empty() ? CFakeEutilsServer::DefaultSummary() : document;
      // Refuse sends nothing. Stall and CutConnection send the first half before stopping.
      const std::size_t half = fault == Fault::Refuse ? 0 : body.size() / 2;
      response.set_content_provider(
          body.size(), kXmlType,
          [this, body, half, fault](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < half) {
              // Called at offset 0, this writes exactly the first half, and httplib's next call
              // then comes at offset half.
              return sink.write(body.data(), half);
            }
            // Stall keeps the connection open until the faults change, then finishes the body. A
            // stop ends it unfinished instead.
            if (fault == Fault::Stall && Wait(std::chrono::milliseconds(0), true)) {
              return sink.write(body.data() + offset, body.size() - offset);
            }
            return false;  // closes the connection with the body unfinished
          });
      return;
    }
    }
  }

  // Uses port, which only Listen sets.
  std::string BaseUrlLocked() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// The server listens as soon as it is built, so templates and ports are valid right away.
CFakeEutilsServer::CFakeEutilsServer() : m_impl(std::make_unique<Impl>())
{
  m_impl->Listen();
}

CFakeEutilsServer::~CFakeEutilsServer()
{
  {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Set before notify_all, so every handler in Wait sees it, returns false and does not stay
    // blocked while the listener is stopped and joined.
    m_impl->stopping = true;
  }
  m_impl->wake.notify_all();
  m_impl->StopListening();
}

int CFakeEutilsServer::Port() const
{
  return m_impl->port;
}

std::string CFakeEutilsServer::BaseUrl() const
{
  return m_impl->BaseUrlLocked();
}

std::string CFakeEutilsServer::SummaryTemplate() const
{
  // %s marks where the client puts the id or id list.
  return BaseUrl() + kSummaryPath + "?db=pubmed&id=%s&retmode=xml";
}

std::string CFakeEutilsServer::SearchTemplate() const
{
  return BaseUrl() + kSearchPath + "?db=pubmed&term=%s";
}

void CFakeEutilsServer::AddSummary(const std::string& id, const std::string& body)
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->summaries[id] = body;
}

void CFakeEutilsServer::AddSearch(const std::string& term, const std::string& body)
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->searches[term] = body;
}

bool CFakeEutilsServer::AddSummaryFile(const std::string& id, const std::string& relativePath)
{
  std::string body;
  // The relative path is taken from the test data folder. Returns false, leaving the documents
  // unchanged, when the file cannot be read.
  if (!ReadFile(std::string(LEXORIA_TEST_DATA_DIR) + "/" + relativePath, body)) {
    return false;
  }
  AddSummary(id, body);
  return true;
}

bool CFakeEutilsServer::AddSearchFile(const std::string& term, const std::string& relativePath)
{
  std::string body;
  if (!ReadFile(std::string(LEXORIA_TEST_DATA_DIR) + "/" + relativePath, body)) {
    return false;
  }
  AddSearch(term, body);
  return true;
}

void CFakeEutilsServer::SetDefaultSummary(const std::string& body)
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->defaultSummary = body;
}

void CFakeEutilsServer::SetDefaultSearch(const std::string& body)
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->defaultSearch = body;
}

void CFakeEutilsServer::SetDelay(std::chrono::milliseconds delay)
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->delay = delay;
}

void CFakeEutilsServer::SetFault(Fault fault)
{
  Fault previous;
  {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    previous = m_impl->globalFault;
    m_impl->globalFault = fault;
    // Every plain SetFault makes the global fault apply to all requests again.
    m_impl->globalFaultTimes = -1;
    ++m_impl->faultGeneration;
  }
  // Wakes stalled handlers, which finish their bodies once the faults change.
  m_impl->wake.notify_all();
  // Only a change into or out of Refuse touches the listener, so setting Refuse twice does not
  // stop it twice.
  if (fault == Fault::Refuse && previous != Fault::Refuse) {
    m_impl->StopListening();
  } else if (fault != Fault::Refuse && previous == Fault::Refuse) {
    m_impl->Listen();
  }
}

void CFakeEutilsServer::SetFault(const std::string& key, Fault fault)
{
  {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // A key fault lasts until ClearFaults and does not stop the listener, even for Refuse. Serve
    // then closes that connection before any bytes are sent.
    m_impl->keyFaults[key] = fault;
    ++m_impl->faultGeneration;
  }
  m_impl->wake.notify_all();
}

void CFakeEutilsServer::SetFault(Fault fault, int times)
{
  // This resets the count to -1 and restarts the listener when leaving Refuse. The limit is
  // applied afterwards.
  SetFault(fault);
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->globalFaultTimes = times;
}

void CFakeEutilsServer::SetRetryAfter(const std::string& value)
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->retryAfter = value;
}

void CFakeEutilsServer::ClearFaults()
{
  {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->keyFaults.clear();
  }
  // Also restarts a listener stopped by Refuse and removes any request limit.
  SetFault(Fault::None);
}

void CFakeEutilsServer::SetLargeBodySize(std::size_t bytes)
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->largeBodySize = bytes;
}

std::size_t CFakeEutilsServer::LargeBodySize() const
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->largeBodySize;
}

std::vector<CFakeEutilsServer::LoggedRequest> CFakeEutilsServer::Requests() const
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  // Returns a copy, so callers can read it while requests keep arriving.
  return m_impl->log;
}

void CFakeEutilsServer::ClearRequests()
{
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->log.clear();
}

std::string CFakeEutilsServer::ErrorPage(int status)
{
  // Only 404 and 500 have their own reason text. Every other status reads "Error".
  const std::string reason = status == 404   ? "Not Found"
                             : status == 500 ? "Internal Server Error"
                                             : "Error";
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html><head><title>" << status << ' ' << reason << "</title></head>\n"
       << "<body><h1>" << reason
       << "</h1><p>The E-utilities service could not answer.</p></body></html>\n";
  return page.str();
}

std::string CFakeEutilsServer::NulTail()
{
  return "<!-- after the NUL byte -->\n";
}

std::string CFakeEutilsServer::LargeBody(const std::string& document, std::size_t size)
{
  // Gives the same bytes that the large-body faults stream, so tests can compare them.
  return LargePiece(document, 0, size);
}

std::string CFakeEutilsServer::DefaultSummary()
{
  return "<?xml version=\"1.0\"?>\n<eSummaryResult>\n<ERROR>Empty id list - nothing todo</ERROR>\n"
         "</eSummaryResult>\n";
}

std::string CFakeEutilsServer::SummaryAnswer(const std::string& docSums)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<eSummaryResult>\n" + docSums +
         "</eSummaryResult>\n";
}

std::string CFakeEutilsServer::SearchAnswer(const std::vector<std::string>& ids)
{
  // Count always equals the number of ids listed.
  std::string body = "<?xml version=\"1.0\"?>\n<eSearchResult><Count>" +
                     std::to_string(ids.size()) + "</Count><IdList>\n";
  for (const std::string& id : ids)
    body += "<Id>" + id + "</Id>\n";
  return body + "</IdList></eSearchResult>\n";
}

std::string CFakeEutilsServer::DefaultSearch()
{
  return "<?xml version=\"1.0\"?>\n<eSearchResult><Count>0</Count><RetMax>0</RetMax><RetStart>0</RetStart>"
         "<IdList/><TranslationSet/><QueryTranslation></QueryTranslation></eSearchResult>\n";
}
