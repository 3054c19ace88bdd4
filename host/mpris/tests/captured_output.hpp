// Standard output, kept while the object lives: what the host tells its log.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace tolmar::mpris::testing {

class CapturedOutput {
 public:
  CapturedOutput() : old_(std::cout.rdbuf(text_.rdbuf())) {}
  ~CapturedOutput() { std::cout.rdbuf(old_); }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

}  // namespace tolmar::mpris::testing
