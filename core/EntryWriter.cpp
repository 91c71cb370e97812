/*
 * Renders the record's entry from the template at the widest step width, gives it this platform's
 * line ends and hands it to the appender. The appender's result becomes one WriteOutcome and one
 * message: an error naming the full path, or, only on success, a note naming just the file.
 */
#include "core/EntryWriter.h"

#include "core/EntryRenderer.h"
#include "platform/FileAppender.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "record/ArticleRecord.h"
#include "record/FormatString.h"

namespace {

// The text after the last '/' or '\\', so "dir/refs.bib" gives "refs.bib"; a path with neither
// comes back whole.
std::string FileNameOf(const std::string& path)
{
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

WriteOutcome WriteEntry(CArticleRecord record, std::string templateBlock,
                        std::string authorSeparator, std::string path, IFileAppender& appender,
                        IMessageBox& messages)
{
  const std::string entry = ToPlatformLineEnds(RenderEntry(record, templateBlock, authorSeparator));
  switch (appender.Append(path, entry)) {
  case AppendResult::OpenFailed:
    ShowError(messages, FormatOneString(LoadResString(IDS_OPEN_FAILED), path));
    return WriteOutcome::OpenFailed;
  case AppendResult::Busy:
    ShowError(messages, FormatOneString(LoadResString(IDS_TARGET_BUSY), path));
    return WriteOutcome::TargetBusy;
  case AppendResult::WriteFailed:
    ShowError(messages, FormatOneString(LoadResString(IDS_WRITE_FAILED), path));
    return WriteOutcome::WriteFailed;
  case AppendResult::Appended:
    break;
  }
  ShowInformation(messages, FormatOneString(LoadResString(IDS_IMPORT_SUCCEEDED), FileNameOf(path)));
  return WriteOutcome::Written;
}
