#pragma once

#include <optional>
#include <string>
#include <vector>

class IMessageBox;
struct CTemplateParts;

// The output formats that the template check knows the readers of.
enum class TemplateFormat { BibTeX, Html, Csv, Rtf, Text };

// The format named on a command line: "bibtex", "html", "csv", "rtf" or "text", any case.
std::optional<TemplateFormat> ParseTemplateFormat(const std::string& name);
// The format's name as the user reads it: "BibTeX", "HTML", ...
const char* TemplateFormatName(TemplateFormat format);
// The format that the template's modifiers name (###TI|latex###), else the
// one its file name names (bibtex.sty); none when neither tells.
std::optional<TemplateFormat> GuessTemplateFormat(const std::string& fileText,
                                                  const std::string& path);

// One problem in the entry rendered from a tricky record.
struct TemplateFinding {
  std::string record;  // "3 (what is tricky)"; empty: the template's own text
  std::string field;   // the field's label; empty: the template's text or several fields together
  std::string what;    // the message and where it was found

  bool operator==(const TemplateFinding& other) const = default;
};

// Renders the template block for each tricky record, in order, as one run
// would append them, and checks the entries with the format's checks. Each
// problem is traced to the field whose text brings it in.
std::vector<TemplateFinding> CheckTemplate(const CTemplateParts& parts, TemplateFormat format);

// A header naming the file and the format, then one line per finding; or
// "Keine Probleme gefunden." when there are none.
std::string TemplateCheckReport(const std::string& path, TemplateFormat format,
                                const std::vector<TemplateFinding>& findings);

enum class TemplateCheckOutcome {
  Clean,          // no finding
  Findings,       // the report lists them
  Unreadable,     // the file could not be opened ("Fehler beim Öffnen von ...")
  Faulty,         // the file has no template block ("Die Template-Datei ist fehlerhaft.")
  FormatUnknown,  // no format given and none to be guessed
};

// Reads the template file at `path` and checks it in `format`, or in the
// format guessed from it. What keeps the check from running is shown
// through `messages`; else `report` receives the report.
TemplateCheckOutcome RunTemplateCheck(const std::string& path, std::optional<TemplateFormat> format,
                                      IMessageBox& messages, std::string& report);
