#pragma once

#include "record/ByteStops.h"

#include <string>

class CArticleRecord;

// The template block with its placeholders replaced by the record's fields.
// A bare placeholder (###TI###, any case) takes the field as it is, at its
// first occurrence only, in placeholder order. A modified one (###TI|latex###,
// see FieldEscaping.h) takes the field escaped for that format, wherever it
// stands. `authorSeparator` is the text between two authors (###AU|latex###
// keeps each group name whole).
std::string RenderEntry(const CArticleRecord& record, const std::string& templateBlock,
                        const std::string& authorSeparator);

// The same with the fields escaped in steps of `width` (the form above takes
// the widest this processor offers).
std::string RenderEntry(const CArticleRecord& record, const std::string& templateBlock,
                        const std::string& authorSeparator, CByteStops::Width width);

// The text with the line ends that text files have on this platform.
std::string ToPlatformLineEnds(const std::string& text);
