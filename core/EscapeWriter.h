#pragma once

#include "core/EscapeTables.h"
#include "core/FieldEscaping.h"
#include "record/ByteStops.h"

#include <string>
#include <string_view>

// Appends `text` to `out` escaped as the tables say, the bytes they change
// found in steps of `width`: the runs between them are copied in bulk, each
// of them is looked up in the tables.
void WriteEscaped(std::string& out, std::string_view text, const EscapeTables& tables,
                  CByteStops::Width width);
