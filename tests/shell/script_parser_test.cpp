/*
 * Checks the script reader at two levels: ParseScriptLine alone for what a good line turns into,
 * and whole headless runs for what is printed, reported and returned when a line, an option or the
 * script file is bad. The runs mostly go through RunHeadlessScript, which gives back out, err and
 * exitCode; one test calls HeadlessMain itself to hand it a failing stream. In the expected output
 * "redo off" comes from start-up and each dispatched "key U" adds one "repaint", so counting those
 * lines shows how far a run got.
 */
#include "shell/headless/script_parser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>

#include "shell/headless/headless_driver.h"
#include "tests/shell/headless_run.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScriptLine::Kind;
using testing_support::RunHeadlessScript;

// The numbers a and b are compared for every case, so a word that takes no arguments must leave
// both at 0, except a plain tick, whose a is 1.
struct GoodCase {
  const char* text;
  Kind kind;
  std::uint32_t a;
  std::uint32_t b;
};

TEST(ScriptParser, ReadsEveryEventWord) {
  // Letters and digits give their ASCII codes (A is 0x41, 9 is 0x39), arrows their Windows
  // virtual-key codes, and 0x takes two hex digits of either case. Decimal numbers may have
  // leading zeros, so 007 reads as 7, and 65535 is the largest accepted.
  const GoodCase cases[] = {
      {"", Kind::kSkip, 0, 0},
      {"   \t ", Kind::kSkip, 0, 0},
      {"# key a  (a comment is never parsed)", Kind::kSkip, 0, 0},
      {"  #indented comment", Kind::kSkip, 0, 0},
      {"key A", Kind::kKey, 0x41, 0},
      {"key Z", Kind::kKey, 0x5A, 0},
      {"key 0", Kind::kKey, 0x30, 0},
      {"key 9", Kind::kKey, 0x39, 0},
      {"key Up", Kind::kKey, 0x26, 0},
      {"key Down", Kind::kKey, 0x28, 0},
      {"key Left", Kind::kKey, 0x25, 0},
      {"key Right", Kind::kKey, 0x27, 0},
      {"key 0x70", Kind::kKey, 0x70, 0},
      {"key 0xfF", Kind::kKey, 0xFF, 0},
      {"command 32771", Kind::kCommand, 32771, 0},
      {"command 0", Kind::kCommand, 0, 0},
      {"lclick 200 300", Kind::kLeftClick, 200, 300},
      {"lclick 65535 007", Kind::kLeftClick, 65535, 7},
      {"rdown 1 2", Kind::kRightDown, 1, 2},
      {"rup 3 4", Kind::kRightUp, 3, 4},
      {"move 5 6", Kind::kMove, 5, 6},
      // A plain tick is the watch timer's; another timer's tick names its id.
      {"tick", Kind::kTick, 1, 0},
      {"tick 2", Kind::kTick, 2, 0},
      {"tick 0", Kind::kTick, 0, 0},
      {"size 640 480", Kind::kSize, 640, 480},
      {"state", Kind::kState, 0, 0},
      {"frame\r", Kind::kFrame, 0, 0},  // a script written with CR LF line ends
      {"  tick  ", Kind::kTick, 1, 0},
  };
  for (const GoodCase& c : cases) {
    const ParsedLine parsed = ParseScriptLine(c.text);
    // A failed parse ends the test here, as the fields of the line are worth comparing only when
    // ok is set.
    ASSERT_TRUE(parsed.ok) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.line.kind, c.kind) << c.text;
    EXPECT_EQ(parsed.line.a, c.a) << c.text;
    EXPECT_EQ(parsed.line.b, c.b) << c.text;
  }
}

struct BadCase {
  const char* text;
  const char* why;
};

// Each bad line is the second of three: the first is dispatched and printed, the bad one
// and the one after are not, and the run ends with code 2.
TEST(ScriptParser, RejectsBadLinesAndStopsThere) {
  // Words and key names are matched by case, and so is the 0x prefix: 0X41 is an unknown key, not
  // a malformed code. A sign, a hex form, a fraction, 65536 and a number too long for 64 bits all
  // get the same message about the range.
  const BadCase cases[] = {
      {"bogus", "unknown word 'bogus'"},
      {"Key A", "unknown word 'Key'"},
      {"tick 1 2", "'tick' takes 0 or 1 arguments, got 2"},
      {"tick two", "'two' is not a decimal integer from 0 to 65535"},
      {"state now", "'state' takes 0 arguments, got 1"},
      {"key", "'key' takes 1 argument, got 0"},
      {"key A B", "'key' takes 1 argument, got 2"},
      {"lclick 1", "'lclick' takes 2 arguments, got 1"},
      {"size 1 2 3", "'size' takes 2 arguments, got 3"},
      {"key a", "lower-case key letter 'a' (keys are upper-case codes)"},
      {"key up", "unknown key 'up'"},
      {"key AB", "unknown key 'AB'"},
      {"key 0x4", "key code '0x4' is not 0x and two hex digits"},
      {"key 0x123", "key code '0x123' is not 0x and two hex digits"},
      {"key 0xG1", "key code '0xG1' is not 0x and two hex digits"},
      {"key 0X41", "unknown key '0X41'"},
      {"command 65536", "'65536' is not a decimal integer from 0 to 65535"},
      {"command -1", "'-1' is not a decimal integer from 0 to 65535"},
      {"command +5", "'+5' is not a decimal integer from 0 to 65535"},
      {"command 0x10", "'0x10' is not a decimal integer from 0 to 65535"},
      {"lclick 10 1.5", "'1.5' is not a decimal integer from 0 to 65535"},
      {"size 99999999999999999999 1",
       "'99999999999999999999' is not a decimal integer from 0 to 65535"},
  };
  for (const BadCase& c : cases) {
    const auto run = RunHeadlessScript(std::string("key U\n") + c.text + "\nkey U\n");
    // One repaint belongs to the first line; a second would mean the run had gone on past the bad
    // line.
    EXPECT_EQ(run.out, "redo off\nrepaint\n") << c.text;
    EXPECT_EQ(run.err, std::string("error line 2: ") + c.why + "\n") << c.text;
    EXPECT_EQ(run.exitCode, 2) << c.text;
  }
}

TEST(ScriptParser, CountsBlankAndCommentLines) {
  const auto run = RunHeadlessScript("\n# comment\n\nkey u\n");
  EXPECT_EQ(run.err, "error line 4: lower-case key letter 'u' (keys are upper-case codes)\n");
  EXPECT_EQ(run.out, "redo off\n");
}

TEST(ScriptParser, SurvivesBinaryGarbage) {
  // The length is explicit because the text starts with a NUL byte, where construction from a bare
  // pointer would stop and give an empty script. The 11 bytes are three odd ones, " key " (5),
  // \x80 and two newlines.
  const std::string garbage("\x00\xff\x01 key \x80\n\n", 11);
  const auto run = RunHeadlessScript(garbage);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.starts_with("error line 1: unknown word")) << run.err;
}

TEST(HeadlessCommandLine, ClientSizeAndBadOptions) {
  // The 26 characters are exactly the expected text, 9 for the first line, 6 for the second and 11
  // of the third, so the rest of the drawing is not compared.
  EXPECT_EQ(RunHeadlessScript("frame\n", {"--client", "300", "200"}).out.substr(0, 26),
            "redo off\nframe\nfill 0 0 30");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--client", "300"},
                                             {"--client", "300", "x"},
                                             {"--bogus"},
                                             {"a.txt", "b.txt"},
                                             {"/no/such/script.txt"}}) {
    // Bad arguments and an unopenable script are found before start-up prints, so out is empty
    // here, whereas a bad script line leaves "redo off" behind it.
    const auto run = RunHeadlessScript("", args);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_TRUE(run.out.empty()) << args[0];
    EXPECT_TRUE(run.err.starts_with("error: ")) << args[0];
  }
}

TEST(ScriptParser, QuotesAtMostFortyCharactersOfAWord) {
  // 10 << 20 is 10,485,760 characters, far more than a message should repeat.
  const std::string huge(10 << 20, 'x');
  const std::string shown = std::string(40, 'x') + "...";
  struct LongCase {
    std::string text;
    std::string why;
  };
  // The forty characters count from the start of the quoted word, prefix included: "0x" and 38
  // x's, or "--" and 38 x's for the option below. The dots appear only when something was cut,
  // which the 40 and 41 character words check from both sides.
  const LongCase cases[] = {
      {huge, "unknown word '" + shown + "'"},
      {"key " + huge, "unknown key '" + shown + "'"},
      {"key 0x" + huge,
       "key code '0x" + std::string(38, 'x') + "...' is not 0x and two hex digits"},
      {"lclick 1 " + huge, "'" + shown + "' is not a decimal integer from 0 to 65535"},
      {std::string(40, 'y'), "unknown word '" + std::string(40, 'y') + "'"},  // 40 in full
      {std::string(41, 'y'), "unknown word '" + std::string(40, 'y') + "...'"},
  };
  for (const LongCase& c : cases) {
    const auto run = RunHeadlessScript("key U\n" + c.text + "\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "redo off\nrepaint\n");
    // Only the first 50 characters label a failure, to keep a ten-megabyte word out of the test
    // log.
    EXPECT_EQ(run.err, "error line 2: " + c.why + "\n") << c.text.substr(0, 50);
  }
  const auto option = RunHeadlessScript("", {"--" + huge});
  EXPECT_EQ(option.err, "error: unknown option '--" + std::string(38, 'x') +
                            "...'\nusage: qub-headless [--client W H] [SCRIPT]\n");
}

// A stream that hands out its text and then fails as a disk read does.
class FailingAfter : public std::streambuf {
 public:
  // The read area covers the whole of text_, the member and not the moved-from parameter, so
  // underflow is first called once the text is used up. The pointers lead into text_, which must
  // not change afterwards.
  explicit FailingAfter(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // The istream catches this exception and sets badbit, which is what sets a failed read apart
  // from an ordinary end of file.
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

TEST(HeadlessScriptFile, AReadErrorEndsTheRunWithCode2) {
  FailingAfter buffer("key U\nkey U\n");
  std::istream script(&buffer);
  std::ostringstream out;
  std::ostringstream err;
  // With no arguments the script is read from the stream passed in, which the message calls
  // standard input.
  const int code = HeadlessMain({}, script, out, err);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(out.str(), "redo off\nrepaint\nrepaint\n");  // the lines read were dispatched
  EXPECT_EQ(err.str(), "error: cannot read script from standard input\n");
}

TEST(HeadlessScriptFile, AScriptThatCannotBeReadIsNamed) {
  const testing_support::ScratchDir scratch;
  const fs::path& dir = scratch.path();
  const std::string missing = (dir / "missing.txt").string();
  // A directory gets a message of its own, and is refused before start-up prints anything.
  auto run = RunHeadlessScript("", {dir.string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "error: cannot read script '" + dir.string() + "' (a directory)\n");

  run = RunHeadlessScript("", {missing});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "error: cannot open script '" + missing + "'\n");

  // Permission bits do not stop root, so the run goes to an unprivileged user.
  const std::string locked = (dir / "locked.txt").string();
  // The temporary stream closes at the end of this statement, so the text is written before the
  // permissions are taken away.
  std::ofstream(locked) << "key U\n";
  fs::permissions(locked, fs::perms::none);
  // The unprivileged user gets the directory as well as the file, so that the file's own mode is
  // what stops the open; even an owner is refused when no permission bits are set.
  testing_support::GiveToUnprivilegedUser(dir.string());
  testing_support::GiveToUnprivilegedUser(locked);
  // The checks inside return a description of what went wrong, or an empty string when all held,
  // and the test compares that report afterwards.
  const auto child = testing_support::RunInChild([&]() -> std::string {
    if (!testing_support::BecomeUnprivileged()) return "cannot drop privileges";
    const auto r = RunHeadlessScript("", {locked});
    if (r.exitCode != 2 || !r.out.empty())
      return "exit " + std::to_string(r.exitCode) + ", out " + r.out;
    if (r.err != "error: cannot open script '" + locked + "'\n") return "err " + r.err;
    return "";
  });
  EXPECT_EQ(child.report, "");

  // A file whose read fails: the first read of this process's memory file at offset 0.
  if (std::ifstream("/proc/self/mem")) {
    // This file opens, so "redo off" is already out when the read fails, unlike the cases above
    // that end with empty output. Where it cannot be opened, the check is skipped.
    run = RunHeadlessScript("", {"/proc/self/mem"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "redo off\n");  // start-up, then the failed read
    EXPECT_EQ(run.err, "error: cannot read script '/proc/self/mem'\n");
  }
}

}  // namespace
