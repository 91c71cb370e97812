/*
 * Records every request shown, then answers with the next queued answer in order, or with a
 * default chosen by the request's buttons once the queue is empty.
 */
#include "tests/support/FakeMessageBox.h"

int CFakeMessageBox::Show(const MessageBoxRequest& request)
{
  m_shown.push_back(request);
  if (!m_answers.empty()) {
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  // With no queued answer, the default is the cautious choice: OK for Ok, No for YesNo, Cancel for
  // YesNoCancel.
  switch (request.buttons) {
  case MsgButtons::Ok:
    return IDOK;
  case MsgButtons::YesNo:
    return IDNO;
  case MsgButtons::YesNoCancel:
    return IDCANCEL;
  }
  // Reached for a buttons value the switch does not name.
  return IDCANCEL;
}
