/*
 * Reads a transcript in one pass: each "== " line chooses where the lines below it go, until the
 * next such line. Text before the first heading, and lines under an exit or unknown heading, go
 * nowhere.
 */
#include "tests/shell/transcript_file.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace testing_support {

Transcript ReadTranscript(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  Transcript t;
  std::string* section = nullptr;
  std::string line;
  bool inArgs = false;
  while (std::getline(file, line)) {
    if (line.starts_with("== ")) {
      const std::string name = line.substr(3);
      inArgs = name == "args";
      section = name == "script"   ? &t.script
                : name == "stdout" ? &t.out
                : name == "stderr" ? &t.err
                                   : nullptr;
      // "exit 3" gives 3; std::stoi throws when no number follows.
      if (name.starts_with("exit ")) t.exitCode = std::stoi(name.substr(5));
      continue;
    }
    if (inArgs) {
      std::istringstream words(line);
      for (std::string w; words >> w;) t.args.push_back(w);
    } else if (section) {
      *section += line + '\n';
    }
  }
  return t;
}

std::string TestNameOf(std::string name) {
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace testing_support
