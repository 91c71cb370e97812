/*
 * Writer steps that leave the table path, plus the dispatch of a field to the loop compiled for
 * its width. On x86-64 each vector width has its own entry point; any other case uses the 16-byte
 * loop.
 */
#include "core/EscapeWriter.h"

#include "core/EscapeWriterSteps.h"
#include "record/Utf8.h"

namespace escape_writing {

CEscapeWriter::Step CEscapeWriter::Ask(char* out, std::size_t at)
{
  const Utf8Char c = DecodeFieldChar(m_text, at);
  const bool after = out != m_room.Start();
  // The last byte written goes ahead of the character so that an escaper whose output depends on
  // it sees it; it is cut off again before copying.
  m_scratch.assign(after ? 1 : 0, after ? out[-1] : '\0');
  m_tables.escaper.append(m_scratch, c.code, m_text.substr(at, c.length), c.valid);
  const std::string_view written = std::string_view(m_scratch).substr(after ? 1 : 0);
  return {Put(out, written.data(), written.size()), at + c.length};
}

char* CEscapeWriter::CloseUpTo(char* out, InlineTag tag)
{
  // Closes from the innermost open tag down to the innermost `tag`: with [i, b, u] open, closing b
  // closes u and then b, while a tag that is not open closes nothing.
  std::size_t depth = m_open.size();
  while (depth > 0 && m_open[depth - 1] != tag)
    --depth;
  while (depth > 0 && m_open.size() >= depth)
    out = CloseInnermost<16>(m_room.Ensure(out, ShortText::kRoom));
  return out;
}

char* CEscapeWriter::PutLongTagText(char* out, bool closing, std::size_t index)
{
  const char* const text = closing ? m_tables.escaper.close[index] : m_tables.escaper.open[index];
  return Put(out, text, std::strlen(text));
}

}  // namespace escape_writing

void WriteEscaped(std::string& out, std::string_view text, const EscapeTables& tables,
                  CByteStops::Width width)
{
  escape_writing::CEscapeWriter writer(out, text, tables, width);
#if defined(__x86_64__)
  if (width == CByteStops::Width::Vector64) {
    escape_writing::WriteWithAvx512(writer);
    return;
  }
  if (width == CByteStops::Width::Vector32) {
    escape_writing::WriteWithAvx2(writer);
    return;
  }
  if (width == CByteStops::Width::Vector16) {
    escape_writing::WriteWithSsse3(writer);
    return;
  }
#endif
  writer.Write<16>();  // 16 bytes a move, which every processor offers
}

std::size_t EscapedRoom(std::size_t size)
{
  // For example, 80 bytes give 90 plus kStep.
  return size + size / 8 + escape_writing::kStep;
}
