#pragma once

#include <string>

// The folder of the running program's executable.
std::string ProgramDir();

// The folder of the program's shipped data (string table, templates):
// share/lexoria beside the program's bin/ folder.
std::string ProgramDataDir();

// The folder of the shipped templates (bibtex.sty and the others).
std::string InstalledTemplatesDir();

// The folder of the program's own state between runs (the rollback journals
// of appends): $XDG_STATE_HOME/lexoria, by default ~/.local/state/lexoria.
std::string ProgramStateDir();
