/*
 * Runs the headless program's main function inside the test process, feeding it the script from a
 * string stream and returning its exit code and both output streams.
 */
#include "tests/shell/headless_run.h"

#include <sstream>

#include "shell/headless/headless_driver.h"

namespace testing_support {

HeadlessRun RunHeadlessScript(std::string_view script, const std::vector<std::string>& args) {
  std::istringstream in{std::string(script)};
  std::ostringstream out;
  std::ostringstream err;
  // These views point into the strings of args, which outlive the call because the caller holds
  // them.
  const std::vector<std::string_view> views(args.begin(), args.end());
  HeadlessRun run;
  run.exitCode = HeadlessMain(views, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace testing_support
