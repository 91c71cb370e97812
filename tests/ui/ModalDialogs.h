#pragma once

#include "platform/ui/ControlIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

// The application object for widget tests, made on first use (unless the
// program already has one). It is deleted when the tests are over, before
// the program's statics go, which Qt does not survive.
inline QApplication& TestApplication()
{
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    return *app;
  // Widget tests never need a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};

  class CApplicationEnvironment : public ::testing::Environment {
  public:
    explicit CApplicationEnvironment(QApplication* app) : m_app(app) {}
    void TearDown() override { delete m_app; }

  private:
    QApplication* m_app;
  };
  auto* app = new QApplication(argc, argv);
  ::testing::AddGlobalTestEnvironment(new CApplicationEnvironment(app));
  return *app;
}

// A base to list first, so that the application exists before any member
// widget of a fixture is made.
struct CWithTestApplication {
  CWithTestApplication() { TestApplication(); }
};

// Calls `action` with the next modal dialog once its event loop runs, so a
// test can work a dialog that a command shows with exec(); with `wanted`,
// only with a modal dialog that it accepts. When none shows within
// `deadline`, the test fails with a message (and the code under test, which
// then waits in no dialog, goes on).
inline void WhenModal(std::function<void(QWidget&)> action,
                      std::chrono::milliseconds deadline = std::chrono::seconds(20),
                      std::function<bool(const QWidget&)> wanted = {})
{
  auto* timer = new QTimer;
  timer->setInterval(5);
  const auto until = std::chrono::steady_clock::now() + deadline;
  QObject::connect(timer, &QTimer::timeout, [timer, action, until, deadline, wanted] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || (wanted && !wanted(*modal))) {
      if (std::chrono::steady_clock::now() < until)
        return;
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal dialog showed within " << deadline.count() << " ms";
      return;
    }
    timer->stop();
    timer->deleteLater();
    action(*modal);
  });
  timer->start();
}

// Runs the event loop until `done` holds; fails the test with `what` when it
// does not hold within `deadline`.
inline bool WaitUntil(const std::function<bool()>& done, const char* what,
                      std::chrono::milliseconds deadline = std::chrono::seconds(20))
{
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) {
      ADD_FAILURE() << what << " did not happen within " << deadline.count() << " ms";
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// The push button of `dialog` with the given text, or null.
inline QAbstractButton* ButtonByText(const QWidget& dialog, const QString& text)
{
  const auto buttons = dialog.findChildren<QAbstractButton*>();
  for (QAbstractButton* button : buttons)
    if (button->text() == text || PlainLabelText(button->text()) == text)
      return button;
  return nullptr;
}

// One step of a command's dialogs: what to do with the first modal dialog
// that `wanted` accepts.
struct ModalStep {
  std::function<bool(const QWidget&)> wanted;
  std::function<void(QWidget&)> action;
};

// Works the modal dialogs that a command shows one after the other, each
// step on its own dialog; a step is armed before the one before it acts, so
// a dialog that an action opens (and waits in) is met. When a step's dialog
// does not show within `deadline`, the test fails and any dialog still
// open is closed, so that the command comes back.
inline void WhenModals(std::vector<ModalStep> steps,
                       std::chrono::milliseconds deadline = std::chrono::seconds(20))
{
  if (steps.empty())
    return;
  const ModalStep step = steps.front();
  steps.erase(steps.begin());
  auto* timer = new QTimer;
  timer->setInterval(5);
  const auto until = std::chrono::steady_clock::now() + deadline;
  QObject::connect(timer, &QTimer::timeout, [timer, step, steps, until, deadline] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && step.wanted(*modal)) {
      timer->stop();
      timer->deleteLater();
      WhenModals(steps, deadline);
      step.action(*modal);
      return;
    }
    if (std::chrono::steady_clock::now() < until)
      return;
    if (timer->property("failed").isNull()) {
      timer->setProperty("failed", true);
      ADD_FAILURE() << "the awaited dialog did not show within " << deadline.count() << " ms";
    }
    // Close what is open until nothing is, for as long again.
    if (modal && std::chrono::steady_clock::now() < until + deadline) {
      modal->close();
      return;
    }
    timer->stop();
    timer->deleteLater();
  });
  timer->start();
}

// Accepts a modal dialog whose title or (for a message box) text is `text`.
inline std::function<bool(const QWidget&)> Titled(const QString& text)
{
  return [text](const QWidget& dialog) {
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return dialog.windowTitle() == text || (box != nullptr && box->text() == text);
  };
}
