/*
 * Wraps IMessageBox::Show for the program's kinds of box: each fills a MessageBoxRequest with a
 * title from the installed string table, an icon and buttons, and returns the pressed button's
 * result unchanged.
 */
#include "platform/MessageBox.h"

#include "platform/StringTable.h"

int ShowError(IMessageBox& box, const std::string& text)
{
  return box.Show({text, LoadResString(IDS_ERROR), MsgIcon::Error, MsgButtons::Ok});
}

int ShowInformation(IMessageBox& box, const std::string& text)
{
  return box.Show({text, LoadResString(IDS_NOTE), MsgIcon::Information, MsgButtons::Ok});
}

int AskQuestion(IMessageBox& box, const std::string& text, MsgButtons buttons)
{
  return box.Show({text, LoadResString(IDS_ARE_YOU_SURE), MsgIcon::Question, buttons});
}

int AskQuestionDefaultNo(IMessageBox& box, const std::string& text)
{
  MessageBoxRequest request{text, LoadResString(IDS_ARE_YOU_SURE), MsgIcon::Question,
                            MsgButtons::YesNo};
  // Makes No the answer of the Enter key, so pressing Enter declines instead of confirming.
  request.defaultResult = IDNO;
  return box.Show(request);
}
