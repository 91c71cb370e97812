#pragma once

#include "platform/TransferWait.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

class QProgressDialog;

// Runs each request on a thread of its own while the window's thread goes on
// in a local event loop: windows repaint and move. After a moment a modal
// progress window shows the text and "Abbrechen"; cancelling it (also by Esc
// or its close box) stops the transfer and returns at once.
class CQtTransferWait : public ITransferWait {
public:
  explicit CQtTransferWait(std::chrono::milliseconds showAfter = std::chrono::milliseconds(400));
  // Waits for the cancelled transfers that have not ended yet (libcurl notices
  // a cancel within a second), as they use the HTTP client.
  ~CQtTransferWait() override;

  HttpResponse Get(IHttpClient& http, const std::string& url, const std::string& text) override;

private:
  struct Transfer;
  void ReapEnded();

  std::chrono::milliseconds m_showAfter;
  std::vector<std::pair<std::thread, std::shared_ptr<Transfer>>> m_cancelled;
};

// The progress window of a wait, for tests: the modal one showing now, or null.
QProgressDialog* ShownTransferWait();
