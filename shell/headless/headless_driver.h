#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

// Exit codes of qub-headless.
inline constexpr int kHeadlessOk = 0;
inline constexpr int kHeadlessBadInput = 2;

struct HeadlessOptions {
  int clientWidth = 400;
  int clientHeight = 400;
};

// Starts the program against the headless window, dispatches the script's events one by one
// and shuts down. Window-system calls go to out, parse errors to err. A script that stops
// on a read error is an error too (after what its lines printed); scriptName names it in
// the message ("'path'" or "from standard input").
int RunHeadless(std::istream& script, std::string_view scriptName, std::ostream& out,
                std::ostream& err, const HeadlessOptions& options);

// The command line `[--client W H] [SCRIPT]` (args without the program name); the script
// is read from stdinScript when no file is named.
int HeadlessMain(std::span<const std::string_view> args, std::istream& stdinScript,
                 std::ostream& out, std::ostream& err);
