/*
 * Derives the program's folders at run time: the data and templates folders from the executable's
 * own location, and the state folder from the environment.
 */
#include "platform/ProgramPaths.h"

#include <cstdlib>
#include <filesystem>

std::string ProgramDir()
{
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable /proc/self/exe link this falls back to ".", so the derived folders become
  // relative to the current folder.
  return error ? std::string(".") : exe.parent_path().string();
}

std::string ProgramDataDir()
{
  return ProgramDir() + "/../share/lexoria";
}

std::string InstalledTemplatesDir()
{
  return std::filesystem::path(ProgramDataDir() + "/templates").lexically_normal().string();
}

std::string ProgramStateDir()
{
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME is ignored and the folder under HOME is used.
  if (state != nullptr && *state == '/')
    return std::string(state) + "/lexoria";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.local/state/lexoria";
}
