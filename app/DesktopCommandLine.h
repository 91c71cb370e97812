#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The desktop program's own options, read before the window system starts so
// that --help and --version answer without a display. Returns the exit status
// when the arguments ask only for a text (printed to `out`), and nothing when
// the window is to open. Options it does not know (Qt's own, such as
// -platform or -style) are left to Qt.
std::optional<int> AnswerDesktopCommandLine(const std::vector<std::string>& args,
                                            std::ostream& out);
