#pragma once

#include <string>

class CArticleRecord;

// The template block with its eleven placeholders replaced by the record's
// fields, in placeholder order, first occurrence each, ignoring case.
std::string RenderEntry(const CArticleRecord& record, const std::string& templateBlock);

// The text with the line ends that text files have on this platform.
std::string ToPlatformLineEnds(const std::string& text);
