// Peak memory of reading and parsing one Medline record of 8 MiB, set
// against the size of its file and the peak of the same program doing
// nothing. Each is measured in a child process of its own (ru_maxrss of a
// finished child), so neither sees the other's memory.
#include "import/ImportTools.h"
#include "import/TextFile.h"
#include "platform/MessageBox.h"
#include "record/ArticleRecord.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr double kMaxRatio = 2.5;
constexpr std::size_t kRecordBytes = std::size_t{8} << 20;

class CSilentMessages : public IMessageBox {
public:
  int Show(const MessageBoxRequest&) override { return 0; }
};

// One record whose abstract runs over many continuation lines.
std::string LongRecord(std::size_t size)
{
  std::string text = "PMID- 12345678\nTI  - A title that\n      wraps.\nDP  - 2002 Mar\n"
                     "AU  - van der Berg JH\nAU  - Smith J\nAB  - Background.";
  const std::string line = "\n      Patients (n = 120) were treated with 5 mg/kg for 12 weeks.";
  while (text.size() + line.size() + 64 < size)
    text += line;
  text += "\nTA  - N Engl J Med\nVI  - 346\nIP  - 12\nPG  - 1-10\nLA  - eng\n";
  text.append(size - text.size(), '\n');
  return text;
}

int ParseFile(const char* path)
{
  CSilentMessages messages;
  std::string text;
  if (!ReadTextFile(text, path, messages))
    return 1;
  CArticleRecord record;
  CImportTools().ParseMedline(text, record, " and ");
  return record.m_strNote.size() > kRecordBytes / 2 ? 0 : 1;
}

// The peak resident size in KiB of this program run with `arguments`.
long PeakOfChild(const char* self, const char* mode, const char* path)
{
  const pid_t child = fork();
  if (child == 0) {
    execl(self, self, mode, path, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && std::strcmp(argv[1], "--base") == 0)
    return 0;
  if (argc == 3 && std::strcmp(argv[1], "--parse") == 0)
    return ParseFile(argv[2]);

  const std::string path = (std::filesystem::temp_directory_path() /
                            ("lexoria-peak-" + std::to_string(getpid()) + ".txt"))
                               .string();
  std::ofstream(path, std::ios::binary) << LongRecord(kRecordBytes);
  const long baseKiB = PeakOfChild("/proc/self/exe", "--base", path.c_str());
  const long peakKiB = PeakOfChild("/proc/self/exe", "--parse", path.c_str());
  std::filesystem::remove(path);
  if (baseKiB < 0 || peakKiB < 0) {
    std::fprintf(stderr, "a child process failed\n");
    return 1;
  }
  const double fileKiB = static_cast<double>(kRecordBytes) / 1024;
  const double ratio = static_cast<double>(peakKiB - baseKiB) / fileKiB;
  std::printf("Medline record of %.0f KiB, read and parsed\n", fileKiB);
  std::printf("  base peak   %8ld KiB\n  parse peak  %8ld KiB\n", baseKiB, peakKiB);
  std::printf("  (peak - base) / file size = %.2f (at most %.1f)\n", ratio, kMaxRatio);
  return ratio <= kMaxRatio ? 0 : 1;
}
