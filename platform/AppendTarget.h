#pragma once

#include <string>

// Whether the file at `path` can be opened for appending: an existing file
// (not a folder) that opens for writing, or a name not yet taken in a folder
// that exists and may be written. Nothing is created or changed.
bool CanAppendTo(const std::string& path);
