/*
 * Runs an HTTP GET on a worker thread and keeps the window's thread in local event loops until the
 * request ends or the user cancels. A shared Transfer carries the cancel flag, the response and
 * the end flag between the two threads. The first loop waits briefly without user input, and the
 * second shows a modal progress dialog. Cancelled workers are not joined at once but kept in
 * m_cancelled, for ReapEnded or the destructor to join.
 */
#include "platform/ui/QtTransferWait.h"

#include "platform/Cancellation.h"
#include "platform/QtText.h"
#include "platform/ui/FocusKeeper.h"
#include "platform/ui/QtBusyCursor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>

namespace {

// How often the window's thread looks whether the transfer has ended.
constexpr int kPollMilliseconds = 15;

}  // namespace

struct CQtTransferWait::Transfer {
  CCancelFlag cancel;
  HttpResponse response;
  // Set by the worker after the response is stored; the window's thread polls it and reads the
  // response only after join.
  std::atomic<bool> ended{false};
};

CQtTransferWait::CQtTransferWait(std::chrono::milliseconds showAfter) : m_showAfter(showAfter) {}

CQtTransferWait::~CQtTransferWait()
{
  // Blocks until each cancelled worker has finished its request.
  for (auto& [thread, transfer] : m_cancelled)
    thread.join();
}

void CQtTransferWait::ReapEnded()
{
  for (auto it = m_cancelled.begin(); it != m_cancelled.end();) {
    // Only workers whose transfer has ended are joined, so join waits at most for the thread to
    // return.
    if (it->second->ended) {
      it->first.join();
      it = m_cancelled.erase(it);
    } else {
      ++it;
    }
  }
}

HttpResponse CQtTransferWait::Get(IHttpClient& http, const std::string& url,
                                  const std::string& text)
{
  // Joins the cancelled workers that have finished, so m_cancelled does not keep growing across
  // calls.
  ReapEnded();
  auto transfer = std::make_shared<Transfer>();
  // The shared_ptr keeps the Transfer alive for the worker after a cancelled Get has returned.
  // `http` is captured by reference and must outlive the worker, which the destructor's joins
  // ensure.
  std::thread worker([transfer, &http, url] {
    const CCancelScope scope(transfer->cancel);
    transfer->response = http.Get(url);
    transfer->ended = true;
  });

  // A short wait shows nothing: the window repaints but takes no input yet.
  {
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      // Ends on completion or once m_showAfter has passed. Example: with the default 400 ms, a 100
      // ms transfer never shows a dialog.
      if (transfer->ended || clock.elapsed() >= m_showAfter.count())
        loop.quit();
    });
    poll.start(kPollMilliseconds);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }

  if (!transfer->ended) {
    const CFocusKeeper focus;
    QProgressDialog progress(ToQString(text), QStringLiteral("&Abbrechen"), 0, 0,
                             CurrentOwnerWindow());
    progress.setWindowTitle(QApplication::applicationDisplayName());
    progress.setWindowModality(Qt::ApplicationModal);
    // Together with the 0..0 range, which shows a busy indicator, these keep the dialog up until
    // this block leaves.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Shows the dialog at once instead of after Qt's own delay, since the first wait has already
    // passed.
    progress.setMinimumDuration(0);
    QEventLoop loop;
    bool cancelled = false;
    const auto cancel = [&] {
      cancelled = true;
      loop.quit();
    };
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, cancel);
    // Escape reaches the dialog as a key press, not as the cancel shortcut,
    // while the window is not yet active.
    QObject::connect(&progress, &QDialog::rejected, &loop, cancel);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (transfer->ended)
        loop.quit();
    });
    poll.start(kPollMilliseconds);
    const CQtInteractiveCursor arrow;  // the wait cursor would hide that "Abbrechen" works
    progress.show();
    // The transfer may have ended between the first loop and here, and then no loop runs.
    if (!transfer->ended)
      loop.exec();
    // A cancel that comes after the transfer ended still returns the real response below.
    if (cancelled && !transfer->ended) {
      transfer->cancel.Set();
      // The worker is kept instead of joined, so Get returns at once; ReapEnded or the destructor
      // joins it later.
      m_cancelled.emplace_back(std::move(worker), transfer);
      HttpResponse response;
      response.cancelled = true;
      response.error = "cancelled";
      return response;
    }
  }
  // Reached only after the worker has set ended, so the join waits just for the thread to return.
  worker.join();
  return transfer->response;
}

QProgressDialog* ShownTransferWait()
{
  // Null when the modal widget in front is not a QProgressDialog.
  return qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
}
