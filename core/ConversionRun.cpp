#include "core/ConversionRun.h"

#include "core/KeyProposal.h"
#include "core/TargetArticles.h"
#include "core/TemplateFile.h"
#include "import/IdentifiedRecords.h"
#include "import/TextFile.h"
#include "platform/AppendTarget.h"
#include "platform/BusyCursor.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/TransferWait.h"
#include "record/FormatString.h"
#include "settings/ImportSchema.h"
#include "settings/MainSettings.h"

namespace {

// The inputs that the chosen source needs, checked in a fixed order; one
// message covers all of them.
bool HasRequiredInputs(const CMainSettings& inputs)
{
  if (inputs.m_nImportFormat == 1 && inputs.m_strImportFile.empty())
    return false;
  if (inputs.m_nImportFormat == 0 && inputs.m_strPubMedID.empty())
    return false;
  return !inputs.m_strExportFile.empty() && !inputs.m_strTemplateFile.empty();
}

// Passes every box on but the information notes.
class CWithoutNotes : public IMessageBox {
public:
  explicit CWithoutNotes(IMessageBox& inner) : m_inner(inner) {}
  int Show(const MessageBoxRequest& request) override
  {
    return request.icon == MsgIcon::Information ? IDOK : m_inner.Show(request);
  }

private:
  IMessageBox& m_inner;
};

// "3 von 5 Datensätzen wurden an "x.bib" angehängt."
std::string AppendedNote(std::size_t appended, std::size_t count, const std::string& targetPath)
{
  const std::size_t slash = targetPath.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? targetPath : targetPath.substr(slash + 1);
  std::string note = LoadResString(IDS_RECORDS_APPENDED);
  for (const std::string& value : {std::to_string(appended), std::to_string(count), name})
    note = FormatOneString(note, value);
  return note;
}

// How a run ends when its entry was not delivered.
RunOutcome RunOutcomeOf(WriteOutcome failed)
{
  switch (failed) {
  case WriteOutcome::OpenFailed:
    return RunOutcome::OpenFailed;
  case WriteOutcome::TargetBusy:
    return RunOutcome::TargetBusy;
  case WriteOutcome::Written:
  case WriteOutcome::WriteFailed:
    break;
  }
  return RunOutcome::WriteFailed;
}

}  // namespace

bool IRecordPreview::AppendAgain(IMessageBox& messages)
{
  return AskQuestionDefaultNo(messages, LoadResString(IDS_ALREADY_IN_TARGET)) == IDYES;
}

WriteOutcome CFileEntrySink::Deliver(const CArticleRecord& record, const std::string& templateBlock,
                                     const std::string& authorSeparator,
                                     const std::string& targetPath, IMessageBox& messages)
{
  return WriteEntry(record, templateBlock, authorSeparator, targetPath, m_appender, messages);
}

RunOutcome CConversionRun::Run(const CMainSettings& inputs, const CImportSchema& schema,
                               CConversionServices& services)
{
  RunOutcome outcome = RunOutcome::MissingInput;
  if (!HasRequiredInputs(inputs))
    ShowError(services.messages, LoadResString(IDS_REQUIRED_FIELDS));
  else if (!ReadTextFile(m_strTemplate, inputs.m_strTemplateFile, services.messages))
    outcome = RunOutcome::TemplateUnread;
  else {
    const CWaitCursor wait(services.busy);
    outcome = ObtainAndDeliver(inputs, schema, services);
  }
  // A failed write leaves the inputs as they were stored before this run.
  if (outcome != RunOutcome::WriteFailed)
    inputs.Save(services.store);
  return outcome;
}

RunOutcome CConversionRun::ObtainAndDeliver(const CMainSettings& inputs,
                                            const CImportSchema& schema,
                                            CConversionServices& services)
{
  const CTemplateParts parts = SplitTemplate(m_strTemplate);
  const std::string separator = parts.m_strSeparator;
  m_strTemplate = parts.m_strTemplate;
  if (m_strTemplate.empty()) {
    ShowError(services.messages, LoadResString(IDS_TEMPLATE_FAULTY));
    return RunOutcome::TemplateFaulty;
  }
  // Before the record is fetched and edited, so that no edit is lost to a
  // target that cannot take it.
  if (!CanAppendTo(inputs.m_strExportFile)) {
    ShowError(services.messages,
              FormatOneString(LoadResString(IDS_OPEN_FAILED), inputs.m_strExportFile));
    return RunOutcome::OpenFailed;
  }

  std::unique_ptr<IRecordSource> records;
  if (const std::optional<RunOutcome> failed =
          ObtainRecords(inputs, schema, separator, services, records))
    return *failed;
  return DeliverRecords(*records, separator, inputs.m_strExportFile, services);
}

std::optional<RunOutcome> CConversionRun::ObtainRecords(const CMainSettings& inputs,
                                                        const CImportSchema& schema,
                                                        const std::string& separator,
                                                        CConversionServices& services,
                                                        std::unique_ptr<IRecordSource>& records)
{
  if (inputs.m_nImportFormat == 0) {
    CShownHttpClient http(services.wait, services.http, LoadResString(IDS_WAIT_RECORD));
    std::vector<SourceRecord> fetched;
    std::vector<std::string> unfound;
    if (!FetchIdentifiedRecords(m_importTools, inputs.m_strPubMedID, schema, separator, http,
                                services.unownedMessages, m_strSourceText, fetched, unfound))
      return http.Cancelled() ? RunOutcome::Cancelled : RunOutcome::FetchFailed;
    // Said before the previews, so that the user knows which articles will not come.
    ReportUnfound(unfound, fetched.size(), services.messages);
    if (fetched.empty()) {
      m_record = CArticleRecord();
      if (unfound.empty())
        ShowError(services.messages, LoadResString(IDS_NO_RECORDS_FOUND));
      return RunOutcome::NoRecord;
    }
    records = std::make_unique<CListedRecordSource>(std::move(fetched));
    return std::nullopt;
  }
  if (!ReadTextFile(m_strSourceText, inputs.m_strImportFile, services.messages))
    return RunOutcome::SourceUnread;
  // A file without any recognised item still reaches the preview. Its
  // records are read one at a time, as they are shown.
  records = std::make_unique<CMedlineRecordSource>(m_importTools, m_strSourceText, separator);
  return std::nullopt;
}

RunOutcome CConversionRun::DeliverRecords(IRecordSource& records, const std::string& separator,
                                          const std::string& targetPath,
                                          CConversionServices& services)
{
  // Several records end with one note instead of one per entry.
  const std::size_t count = records.Count();
  CWithoutNotes quiet(services.messages);
  IMessageBox& writerMessages = count > 1 ? quiet : services.messages;
  CTargetArticles target = CTargetArticles::Read(targetPath);

  std::size_t appended = 0;
  RunOutcome outcome = RunOutcome::NotConfirmed;
  SourceRecord source;
  for (std::size_t i = 0; i < count && records.Next(source); ++i) {
    // Without a separator the items cannot be told apart; they stay as the
    // parser joined them.
    if (!separator.empty())
      source.record.m_strAuthors =
          m_importTools.FormatAuthorList(source.record.m_strAuthors, separator);
    // A key the target file already holds would make BibTeX drop one of the
    // two entries; the preview proposes the next free one instead.
    source.record.m_strCiteKey = ProposeFreeKey(source.record.m_strCiteKey, target.Text());
    m_record = source.record;
    if (target.Holds(source.pmid, source.doi) && !services.preview.AppendAgain(services.messages))
      continue;

    CArticleRecord edited = m_record;
    const IRecordPreview::Answer answer = services.preview.Review(edited, i + 1, count);
    if (answer == IRecordPreview::Answer::Stopped)
      break;
    if (answer == IRecordPreview::Answer::Skipped)
      continue;
    m_record = edited;

    const WriteOutcome written =
        services.sink.Deliver(m_record, m_strTemplate, separator, targetPath, writerMessages);
    if (written != WriteOutcome::Written) {
      // The next entry would meet the same target.
      outcome = RunOutcomeOf(written);
      break;
    }
    target.Add({source.pmid, source.doi, m_record.m_strCiteKey});
    ++appended;
    outcome = RunOutcome::Written;
  }
  if (count > 1)
    ShowInformation(services.messages, AppendedNote(appended, count, targetPath));
  return outcome;
}
