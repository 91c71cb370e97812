#pragma once

#include <optional>
#include <string>
#include <string_view>

// The formats a placeholder can escape its field for: ###TI|latex###.
enum class FieldFormat { Latex, Html, Rtf, Csv, Plain };

// The format a modifier names ("latex", "html", "rtf", "csv", "plain"; any case).
std::optional<FieldFormat> ParseFieldFormat(std::string_view name);

// The field's text as the format wants it: its special characters escaped and
// the inline markup of PubMed titles and abstracts (<i> <b> <u> <sup> <sub>)
// turned into the format's own, or dropped where the format has none.
std::string EscapeField(std::string_view text, FieldFormat format);

// The same escaped text appended to `out`.
void AppendEscapedField(std::string& out, std::string_view text, FieldFormat format);

// The room AppendEscapedField makes at the end of its string for a text of
// `size` bytes, beyond which it grows the string only for a text that
// escapes to a much longer one: reserved ahead, the escaped text is written
// where it stays.
std::size_t EscapedRoom(std::size_t size);

// An author list for BibTeX: every name escaped for LaTeX, and a name without
// a comma (a group, "et al.") kept whole in braces, so that BibTeX does not
// split it into first and last names. Names are split at `separator`.
std::string EscapeLatexAuthors(std::string_view authors, std::string_view separator);
