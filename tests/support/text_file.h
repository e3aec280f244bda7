#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

// Small file and text helpers for tests that drive whole programs by their scripts and output.
namespace testing_support {

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// How many times line stands in text, overlaps included.
inline int Count(const std::string& text, const std::string& line) {
  int count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace testing_support
