/*
 * Each parameter row pairs a reader format with its shipped template. For each source the test
 * parses a record, reformats its authors, proposes a free key against the file built so far,
 * renders the record and appends it. In the same pass it writes one tab-separated expected row per
 * record. Both files go to a temporary directory, and the Python checker must exit with status 0
 * and print nothing.
 */
#include "core/EntryRenderer.h"
#include "core/KeyProposal.h"
#include "core/TemplateFile.h"
#include "core/TrickyRecords.h"
#include "import/ImportTools.h"
#include "import/TextFile.h"
#include "record/ArticleRecord.h"
#include "settings/ImportSchema.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

// Real PubMed records (one per file, cut out of the project's collection) and
// the template check's tricky records, converted through each shipped template
// as one conversion after the other into one file, which the format's own
// reader then reads (tests/readers/check_entries.py): every entry must be
// accepted and show its record's title, authors and note.

namespace {

struct Source {
  std::string name;
  std::string text;
  bool summary = false;
};

// Collects every medline and esummary file, then the tricky records as MEDLINE text. The order is
// fixed because files are sorted by path, and directory_iterator gives no order of its own. This
// fixed order decides which later record gets a suffixed key.
std::vector<Source> Sources()
{
  std::vector<Source> sources;
  for (const char* folder : {"medline", "esummary"}) {
    std::vector<std::filesystem::path> files;
    const std::string dir = std::string(LEXORIA_TEST_DATA_DIR "/readers/") + folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
      // As a conversion reads the file: CR LF as LF.
      CFakeMessageBox box;
      std::string text;
      EXPECT_TRUE(ReadTextFile(text, file.string(), box)) << file;
      // Only the esummary folder starts with 'e', so its files are parsed as summaries.
      sources.push_back({file.filename().string(), text, folder[0] == 'e'});
    }
  }
  for (const TrickyRecord& tricky : TrickyRecords())
    sources.push_back({std::string("tricky: ") + tricky.name, tricky.medline, false});
  return sources;
}

// Backslash, tab and line feed written as \\, \t, \n.
std::string Escaped(const std::string& text)
{
  std::string out;
  // Escaping keeps each expected row on one line with exactly six tab-separated columns, even when
  // a field holds tabs or line feeds. Doubling the backslash keeps a literal "\n" in the text
  // distinct from an escaped line feed.
  for (const char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

// What a reader must show: the fields with their markup dropped.
std::string Shown(const std::string& field)
{
  std::string out;
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] == '<') {
      const std::size_t close = field.find('>', at);
      std::string tag = close == std::string::npos ? "" : field.substr(at + 1, close - at - 1);
      if (!tag.empty() && tag[0] == '/')
        tag.erase(0, 1);
      std::transform(tag.begin(), tag.end(), tag.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (tag == "i" || tag == "b" || tag == "u" || tag == "sup" || tag == "sub") {
        // Jumps to the '>' so that the loop's increment resumes right after the tag.
        at = close;
        continue;
      }
    }
    out += field[at];
  }
  return out;
}

struct ReaderCase {
  std::string format;
  std::string templateFile;
};

class ReaderAcceptanceTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderAcceptanceTest, EveryRecordIsAcceptedAndShowsTitleAuthorsAndNote)
{
  // The check fails rather than being skipped when python3 is absent, since the reader check runs
  // as a Python script.
  ASSERT_EQ(std::system("command -v python3 >/dev/null 2>&1"), 0)
      << "python3 is not installed (scripts/install-deps.sh installs it)";
  const CTemplateParts parts =
      SplitTemplate(ReadBytes(LEXORIA_SOURCE_DIR "/templates/" + GetParam().templateFile));
  ASSERT_FALSE(parts.m_strTemplate.empty());
  CImportSchema schema;
  schema.SetDefaults();
  const CImportTools tools;

  std::string file;
  std::string expected;
  const std::vector<Source> sources = Sources();
  // Adding or removing a file in the two data folders must change the 77 here.
  ASSERT_EQ(sources.size(), 77u + TrickyRecords().size());
  for (const Source& source : sources) {
    CArticleRecord record;
    if (source.summary)
      tools.ParseSummary(source.text, record, schema, parts.m_strSeparator);
    else
      tools.ParseMedline(source.text, record, parts.m_strSeparator);
    // Authors take the template's separator before rendering, so the expected column matches what
    // was written.
    record.m_strAuthors = tools.FormatAuthorList(record.m_strAuthors, parts.m_strSeparator);
    // The key is checked against everything rendered so far. A record repeating an earlier key
    // gets a letter, and the expected row carries that proposed key.
    record.m_strCiteKey = ProposeFreeKey(record.m_strCiteKey, file);
    file += RenderEntry(record, parts.m_strTemplate, parts.m_strSeparator);
    // Columns: source name, key, title, authors, separator and note. Title, authors and note have
    // their markup dropped.
    expected += Escaped(source.name) + "\t" + Escaped(record.m_strCiteKey) + "\t" +
                Escaped(Shown(record.m_strTitle)) + "\t" + Escaped(Shown(record.m_strAuthors)) +
                "\t" + Escaped(parts.m_strSeparator) + "\t" + Escaped(Shown(record.m_strNote)) +
                "\n";
  }

  const CTempDir dir;
  WriteBytes(dir.File("entries"), file);
  WriteBytes(dir.File("expected"), expected);
  // Paths are wrapped in single quotes. Stderr is merged into the pipe, so any message the script
  // prints counts as output.
  const std::string command = "python3 '" LEXORIA_SOURCE_DIR "/tests/readers/check_entries.py' " +
                              GetParam().format + " '" + dir.File("entries") + "' '" +
                              dir.File("expected") + "' 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  // Reads until fread returns 0, collecting everything the script wrote.
  for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_EQ(output, "");
}

// The format name doubles as the test's name.
INSTANTIATE_TEST_SUITE_P(Shipped, ReaderAcceptanceTest,
                         testing::Values(ReaderCase{"bibtex", "bibtex.sty"},
                                         ReaderCase{"html", "html.sty"},
                                         ReaderCase{"csv", "csv.sty"}, ReaderCase{"rtf", "rtf.sty"},
                                         ReaderCase{"text", "text.sty"}),
                         [](const auto& row) { return row.param.format; });

}  // namespace
