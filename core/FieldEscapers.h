#pragma once

#include "core/FieldEscaping.h"
#include "record/ByteStops.h"
#include "record/Utf8.h"

#include <array>
#include <string>

// What one output format makes of a field's characters and inline markup;
// EscapeField walks the text and asks the format's escaper.

// The inline markup tags, in the order of the escapers' tables.
enum class InlineTag { Italic, Bold, Underline, Superscript, Subscript };
constexpr std::size_t kInlineTagCount = 5;

struct FieldEscaper {
  // What opens and closes each tag; nullptr: the tag is dropped.
  std::array<const char*, kInlineTagCount> open;
  std::array<const char*, kInlineTagCount> close;
  // Appends one character: `code` is its code point (a byte that is not
  // UTF-8 counts as Windows-1252), `bytes` how it stands in the field.
  void (*append)(std::string& out, char32_t code, std::string_view bytes, bool validUtf8);
};

// The character of a field at `at`; a byte that is not UTF-8 counts as
// Windows-1252 has it.
Utf8Char DecodeFieldChar(std::string_view text, std::size_t at);

// AppendEscapedField and EscapeLatexAuthors with the runs of text found in
// steps of `width`.
void AppendEscapedField(std::string& out, std::string_view text, FieldFormat format,
                        CByteStops::Width width);
std::string EscapeLatexAuthors(std::string_view authors, std::string_view separator,
                               CByteStops::Width width);

const FieldEscaper& LatexEscaper();
const FieldEscaper& HtmlEscaper();
const FieldEscaper& RtfEscaper();
const FieldEscaper& CsvEscaper();
const FieldEscaper& PlainEscaper();
