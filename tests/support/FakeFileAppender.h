#pragma once

#include "platform/FileAppender.h"

#include <string>
#include <vector>

// Records each append and answers with `m_result`; touches no file.
class CFakeFileAppender : public IFileAppender {
public:
  struct Call {
    std::string path;
    std::string bytes;
  };

  AppendResult Append(const std::string& path, const std::string& bytes) override
  {
    m_calls.push_back({path, bytes});
    return m_result;
  }

  AppendResult m_result = AppendResult::Appended;
  std::vector<Call> m_calls;
};
