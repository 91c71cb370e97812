#pragma once

#include "record/ArticleRecord.h"
#include "core/EntryWriter.h"
#include "import/ImportTools.h"
#include "import/RecordSource.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class CImportSchema;
class IBusyCursor;
class IFileAppender;
class IHttpClient;
class IMessageBox;
class IProfileStore;
class ITransferWait;
struct CMainSettings;

// Shows a record for review and editing before it is written.
class IRecordPreview {
public:
  virtual ~IRecordPreview() = default;
  // Shows `record`; true when the user confirmed, `record` then holding the
  // edited values. On false `record` is unchanged.
  virtual bool Confirm(CArticleRecord& record) = 0;

  enum class Answer {
    Confirmed,  // write it; `record` holds the edited values
    Skipped,    // not this record ("Nein"); the run goes on with the next
    Stopped,    // none of the rest ("Abbrechen")
  };
  // Shows the record `number` of the `count` records of a run. By default the
  // record is shown as a lone one, and not confirming it stops the run.
  virtual Answer Review(CArticleRecord& record, std::size_t number, std::size_t count)
  {
    (void)number;
    (void)count;
    return Confirm(record) ? Answer::Confirmed : Answer::Stopped;
  }
  // Asked before the preview when the target already holds the article;
  // true appends it all the same. By default a Yes/No box whose default is No.
  virtual bool AppendAgain(IMessageBox& messages);
};

// Delivers a confirmed entry: appends it to the target file, or elsewhere.
class IEntrySink {
public:
  virtual ~IEntrySink() = default;
  virtual WriteOutcome Deliver(const CArticleRecord& record, const std::string& templateBlock,
                               const std::string& authorSeparator, const std::string& targetPath,
                               IMessageBox& messages) = 0;
};

// Appends the entry to the target file (WriteEntry) through `appender`. The
// run's wait cursor stays on while the appender waits for another program.
class CFileEntrySink : public IEntrySink {
public:
  explicit CFileEntrySink(IFileAppender& appender) : m_appender(appender) {}
  WriteOutcome Deliver(const CArticleRecord& record, const std::string& templateBlock,
                       const std::string& authorSeparator, const std::string& targetPath,
                       IMessageBox& messages) override;

private:
  IFileAppender& m_appender;
};

// What a run needs besides the inputs and the schema.
struct CConversionServices {
  IMessageBox& messages;  // bound to the main window: the run's, the reader's, the writer's boxes
  IMessageBox& unownedMessages;  // the fetch failure's box, which has no owner window
  IHttpClient& http;
  ITransferWait& wait;  // shows the fetch and lets the user stop it
  IBusyCursor& busy;
  IProfileStore& store;  // receives the `Settings` section at the end of a run
  IRecordPreview& preview;
  IEntrySink& sink;
};

// How a run ended.
enum class RunOutcome {
  MissingInput,    // a required input was empty
  TemplateUnread,  // the template file could not be opened or was empty
  TemplateFaulty,  // the template file has no usable template block
  FetchFailed,     // the on-line fetch failed
  Cancelled,       // the user stopped the fetch; nothing shown, nothing written
  NoRecord,        // the fetched summary held no field
  SourceUnread,    // the Medline file could not be opened or was empty
  NotConfirmed,    // the preview was cancelled or answered with No, for every record
  OpenFailed,      // the target file could not be opened
  TargetBusy,      // another program kept the target file locked; nothing written
  WriteFailed,     // writing the target file failed; the settings were not saved
  Written,         // the entry (at least one, of several) was delivered
};

// One conversion from the PMID field (one or more identifiers) or a Medline
// file (one or more records), through the template and the preview, to an
// entry per record in the target file. The members keep what the last
// run left, as the main window's own members do.
class CConversionRun {
public:
  RunOutcome Run(const CMainSettings& inputs, const CImportSchema& schema,
                 CConversionServices& services);

  CArticleRecord m_record;      // the last record shown
  std::string m_strSourceText;  // the fetched summary or the Medline file's text
  std::string m_strTemplate;    // the template file's text, then its template block
  CImportTools m_importTools;

private:
  RunOutcome ObtainAndDeliver(const CMainSettings& inputs, const CImportSchema& schema,
                              CConversionServices& services);
  // The records of the chosen source; a failure's outcome after its message.
  std::optional<RunOutcome> ObtainRecords(const CMainSettings& inputs, const CImportSchema& schema,
                                          const std::string& separator,
                                          CConversionServices& services,
                                          std::unique_ptr<IRecordSource>& records);
  // Each record through the duplicate check, the preview and the sink.
  RunOutcome DeliverRecords(IRecordSource& records, const std::string& separator,
                            const std::string& targetPath, CConversionServices& services);
};
