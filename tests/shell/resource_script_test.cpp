// The Windows resource script in the repository is the one the resource tables make, so the
// native program shows the strings, menu, accelerators and boxes the other windows show.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/shell/resource_script.h"

namespace {

std::string FileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The first line where two texts differ, numbered from 1, with both versions.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected);
  std::istringstream b(actual);
  std::string lineA;
  std::string lineB;
  for (int number = 1;; ++number) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "none";
    if (!moreA || !moreB || lineA != lineB) {
      return "line " + std::to_string(number) + ":\n  tables: " + (moreA ? lineA : "(end)") +
             "\n  qub.rc: " + (moreB ? lineB : "(end)");
    }
  }
}

TEST(ResourceScript, TheScriptInTheRepositoryIsTheOneTheTablesMake) {
  const std::string script = FileText(QUB_RESOURCE_SCRIPT);
  ASSERT_FALSE(script.empty()) << "cannot read " << QUB_RESOURCE_SCRIPT;
  const std::string made = ResourceScript();
  EXPECT_TRUE(script == made)
      << QUB_RESOURCE_SCRIPT << " differs from the resource tables at "
      << FirstDifference(made, script)
      << "\nqub_resource_script > shell/win32/qub.rc writes the script the tables make.";
}

}  // namespace
