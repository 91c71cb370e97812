/*
 * Tests ReadTextFile and ReadFileBytes on files written into a fresh temporary folder. For any
 * file it reads, ReadTextFile must replace the text with the bytes made plain: each CR LF becomes
 * LF, and the text stops at the first NUL. Files that cannot be read must leave the text
 * unchanged, and only some of them show the open error through the fake message box. File sizes
 * are checked against a 64 MiB limit, with a file one byte over the limit being refused.
 * ReadFileBytes must append the raw bytes, or change nothing if it fails.
 */
#include "import/TextFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/MessageBoxChecks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextMakerReference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// 64 shifted left by 20 is 67108864 bytes, which is 64 MiB.
constexpr std::uintmax_t kLimit = std::uintmax_t{64} << 20;

class TextFileTest : public testing::Test {
protected:
  std::string Write(const std::string& name, const std::string& bytes)
  {
    WriteBytes(m_dir.File(name), bytes);
    return m_dir.File(name);
  }

  // resize_file pads the empty file with zero bytes, so a file made here is all NULs.
  std::string Sized(const std::string& name, std::uintmax_t size)
  {
    const std::string path = Write(name, "");
    fs::resize_file(path, size);
    return path;
  }

  static MessageBoxRequest OpenError(const std::string& path)
  {
    // The literal is split after the hex escape because the following 'f' is a hex digit and would
    // otherwise be read as part of the escape.
    return {"Fehler beim \xC3\x96"
            "ffnen von \"" +
                path + "\".",
            "Fehler", MsgIcon::Error, MsgButtons::Ok};
  }

  CTempDir m_dir;
};

struct ContentCase {
  const char* name;
  std::string bytes;
  std::string expected;
};

class ReadTextFileContent : public TextFileTest, public testing::WithParamInterface<ContentCase> {};

TEST_P(ReadTextFileContent, ReadsText)
{
  const ContentCase& c = GetParam();
  const std::string path = Write("in.txt", c.bytes);
  CFakeMessageBox box;
  // The text starts non-empty so the check shows it is replaced, not appended to.
  std::string text = "before";
  EXPECT_TRUE(ReadTextFile(text, path, box));
  EXPECT_EQ(text, c.expected);
  EXPECT_TRUE(box.m_shown.empty());
}

const ContentCase kContentCases[] = {
    {"Plain", "AU  - Smith J\nTI  - T.\n", "AU  - Smith J\nTI  - T.\n"},
    {"NoFinalLineFeed", "a\nb", "a\nb"},
    {"CrLfBecomesLf", "a\r\nb\r\n", "a\nb\n"},
    {"LoneCrStays", "a\rb\r", "a\rb\r"},
    {"CrCrLf", "a\r\r\n", "a\r\n"},
    {"EndsAtNul", std::string("abc\0def", 7), "abc"},
    {"CrBeforeNulStays", std::string("a\r\0\n", 4), "a\r"},
    {"OnlyNulGivesEmptyText", std::string("\0x", 2), ""},
    {"OnlyCrLf", "\r\n", "\n"},
    {"HighBytesKept", "M\xFCller \xC3\xA9", "M\xFCller \xC3\xA9"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadTextFileContent, testing::ValuesIn(kContentCases),
                         CaseName<ContentCase>);

TEST_F(TextFileTest, TextLongerThanOneReadBufferIsWhole)
{
  std::string bytes;
  std::string expected;
  // The loop stops once the file passes 300000 bytes, and each CR LF line yields its LF form in
  // the expected text.
  for (int i = 0; bytes.size() < 300000; ++i) {
    bytes += "AU  - Author" + std::to_string(i) + " A\r\n";
    expected += "AU  - Author" + std::to_string(i) + " A\n";
  }
  const std::string path = Write("long.txt", bytes);
  CFakeMessageBox box;
  std::string text;
  EXPECT_TRUE(ReadTextFile(text, path, box));
  EXPECT_EQ(text, expected);
}

// A file read in several pieces, each made into text right after the text
// of the pieces before: the bytes that matter stand at every multiple of
// 256 KiB up to beyond 2 MiB, where a piece may end, and the file ends in them.
TEST_F(TextFileTest, PiecesJoinWhereverTheyEnd)
{
  // 256 shifted left by 10 is 262144, and the edges run from 262144 up to nine times that.
  constexpr std::size_t kEdge = std::size_t{256} << 10;
  struct EdgeCase {
    const char* name;
    std::string atEdge;  // from one byte before each edge on
    std::string last;    // the file's last bytes
  };
  const EdgeCase cases[] = {
      {"CrLfAcrossTheEdge", "\r\n", "\r\n"},
      {"LoneCrBeforeTheEdge", "\rx", "\r"},
      {"CrCrLf", "\r\r\n", "\r\r"},
      {"LfAfterTheEdge", "x\n\r\n", "\n"},
      {"NulAtTheThirdEdge", "\r\n", std::string("\r\0\r\n", 4)},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    for (std::size_t edge = kEdge; edge <= 9 * kEdge; edge += kEdge) {
      // Each line of filler ends in a CR LF every 70 bytes, and that pair can overshoot the byte
      // before the edge.
      while (bytes.size() + 1 < edge)
        bytes += bytes.size() % 70 == 69 ? "\r\n" : "y";
      // Trimming puts the case's bytes exactly one byte before the edge, even where the filler
      // overshot.
      bytes.resize(edge - 1);
      // For the NUL case the last bytes go at the third edge, so the text ends there and the later
      // edges must not add anything to it.
      bytes += edge == 3 * kEdge && c.last.find('\0') != std::string::npos ? c.last : c.atEdge;
    }
    bytes += c.last;
    const std::string path = Write("pieces.txt", bytes);
    CFakeMessageBox box;
    std::string text;
    EXPECT_TRUE(ReadTextFile(text, path, box));
    // The expected text comes from the reference conversion of the same bytes.
    EXPECT_EQ(text, PlainText(bytes));
  }
}

TEST_F(TextFileTest, ReadFileBytesAppendsTheBytesAsTheyAre)
{
  const std::string raw("a\r\nb\0c\r", 7);
  std::string bytes = "before";
  EXPECT_TRUE(ReadFileBytes(Write("raw.bin", raw), bytes));
  EXPECT_EQ(bytes, "before" + raw);
}

TEST_F(TextFileTest, ReadFileBytesLeavesTheBytesAsTheyWereOnFailure)
{
  for (const std::string& path :
       {m_dir.File("missing.bin"), m_dir.Path().string(), Sized("huge.bin", kLimit + 1)}) {
    std::string bytes = "before";
    EXPECT_FALSE(ReadFileBytes(path, bytes)) << path;
    EXPECT_EQ(bytes, "before") << path;
  }
}

// What the file is, against whether it is read, the text afterwards and
// the boxes shown.
enum class Target { EmptyFile, Missing, Folder, NoPath, OverTheLimit, AtTheLimit };

struct OutcomeCase {
  const char* name;
  Target target;
  bool read;
  std::string text;  // "before" where the text is left as it was
  bool openError;    // the open error is shown; otherwise no box
};

class ReadTextFileOutcome : public TextFileTest, public testing::WithParamInterface<OutcomeCase> {
protected:
  std::string PathOf(Target target)
  {
    switch (target) {
    case Target::EmptyFile:
      return Write("empty.txt", "");
    case Target::Missing:
      return m_dir.File("missing.txt");
    case Target::Folder:
      return m_dir.Path().string();
    case Target::NoPath:
      // An empty path must fail like a missing file and show the open error.
      return {};
    case Target::OverTheLimit:
      return Sized("huge.txt", kLimit + 1);
    case Target::AtTheLimit:
      return Sized("limit.txt", kLimit);
    }
    // This is reached only for a value outside the enumerators.
    return {};
  }
};

TEST_P(ReadTextFileOutcome, ReadsOrShowsTheOpenError)
{
  const OutcomeCase& c = GetParam();
  const std::string path = PathOf(c.target);
  CFakeMessageBox box;
  std::string text = "before";
  // The text must stay "before" on every failure, and only an empty file fails without a box.
  EXPECT_EQ(ReadTextFile(text, path, box), c.read);
  EXPECT_EQ(text, c.text);
  if (c.openError)
    ExpectBoxes(box, {OpenError(path)});
  else
    EXPECT_TRUE(box.m_shown.empty());
}

const OutcomeCase kOutcomeCases[] = {
    {"EmptyFileReturnsFalseSilently", Target::EmptyFile, false, "before", false},
    {"MissingFileShowsTheOpenError", Target::Missing, false, "before", true},
    {"FolderShowsTheOpenError", Target::Folder, false, "before", true},
    {"EmptyPathShowsTheOpenError", Target::NoPath, false, "before", true},
    {"FileOverTheLimitIsRefused", Target::OverTheLimit, false, "before", true},
    // All NUL bytes: read whole, the text ends at once.
    {"FileAtTheLimitIsRead", Target::AtTheLimit, true, "", false},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadTextFileOutcome, testing::ValuesIn(kOutcomeCases),
                         CaseName<OutcomeCase>);

}  // namespace
