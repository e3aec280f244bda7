/*
 * Runs a script of window events through the application without a real window. HeadlessMain turns
 * the command line into options and an input stream, RunHeadless reads that stream line by line,
 * and Session hands each parsed line to the host, whose procedure is the app's. Start has to come
 * before the first Handle, and once a session has started, RunHeadless calls Shutdown before it
 * returns.
 */
#include "shell/headless/headless_driver.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "shell/app.h"
#include "shell/headless/headless_host.h"
#include "shell/headless/script_parser.h"
#include "shell/headless/state_block.h"

namespace {

class Session {
 public:
  Session(std::ostream& out, const HeadlessOptions& options)
      : out_(out), host_(out, options.clientWidth, options.clientHeight), app_(host_) {
    host_.SetProcedure([this](const Message& message) { return app_.MainWindowProc(message); });
  }

  // Start-up as the real window has it: the window's creation, then its first paint.
  void Start() {
    app_.Startup();
    host_.Create();
    ServeRepaints();
  }

  void Handle(const ScriptLine& line) {
    using Kind = ScriptLine::Kind;
    switch (line.kind) {
      case Kind::kSkip:
        return;
      case Kind::kState:
        PrintState(out_, app_.game(), app_.view(), app_.watchActive());
        return;
      case Kind::kFrame:
        PrintFrame(out_, host_.surface().lastFrame());
        return;
      case Kind::kSize:
        // The new size is stored before the message goes out, so that code asking for ClientSize
        // while it handles the message gets the new extent.
        host_.SetClientSize(static_cast<int>(line.a), static_cast<int>(line.b));
        host_.Dispatch(MessageFor(line));
        ServeRepaints();
        return;
      default:
        host_.Dispatch(MessageFor(line));
        // Once a quit is posted the loop is over, so a paint still due is left unserved.
        if (!host_.quitPosted()) ServeRepaints();
        return;
    }
  }

  bool quit() const { return host_.quitPosted(); }
  int exitCode() const { return host_.exitCode(); }
  void Shutdown() { app_.Shutdown(); }

 private:
  // As an idle message loop: one paint for however many requests were made.
  void ServeRepaints() {
    // The request is cleared before the paint is dispatched, so one made during the paint stays
    // due for the next call.
    if (host_.TakeDuePaint()) host_.Dispatch({msg::kPaint, 0, 0});
  }

  std::ostream& out_;
  // Declared before app_, which is constructed from it and therefore has to be destroyed first.
  HeadlessHost host_;
  App app_;
};

}  // namespace

int RunHeadless(std::istream& script, std::string_view scriptName, std::ostream& out,
                std::ostream& err, const HeadlessOptions& options) {
  Session session(out, options);
  session.Start();
  std::string text;
  for (int lineNumber = 1; std::getline(script, text); ++lineNumber) {
    const ParsedLine parsed = ParseScriptLine(text);
    // Lines are parsed as they are reached, so the events before a bad line have already run and
    // printed; out is flushed to keep their output ahead of the error.
    if (!parsed.ok) {
      out.flush();
      err << "error line " << lineNumber << ": " << parsed.error << '\n';
      session.Shutdown();
      return kHeadlessBadInput;
    }
    session.Handle(parsed.line);
    if (session.quit()) break;
  }
  session.Shutdown();
  // The end of the lines is either the end of the script or a failed read; only the first
  // is a complete script.
  if (!session.quit() && script.bad()) {
    out.flush();
    err << "error: cannot read script " << scriptName << '\n';
    return kHeadlessBadInput;
  }
  return session.quit() ? session.exitCode() : kHeadlessOk;
}

int HeadlessMain(std::span<const std::string_view> args, std::istream& stdinScript,
                 std::ostream& out, std::ostream& err) {
  HeadlessOptions options;
  std::optional<std::string> scriptPath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--client") {
      std::uint32_t w = 0;
      std::uint32_t h = 0;
      // Both values must follow the option: for "--client 400" alone, i is 0 and 0 + 2 reaches the
      // size 2, so it is refused.
      if (i + 2 >= args.size()) {
        err << "error: --client takes a width and a height\n";
        return kHeadlessBadInput;
      }
      if (!ParseWord16(args[i + 1], w) || !ParseWord16(args[i + 2], h)) {
        err << "error: --client W H takes decimal integers from 0 to 65535\n";
        return kHeadlessBadInput;
      }
      options.clientWidth = static_cast<int>(w);
      options.clientHeight = static_cast<int>(h);
      // Steps over the two values; the loop's own increment steps over the option.
      i += 2;
    } else if (args[i].starts_with("-") && args[i] != "-") {
      err << "error: unknown option " << QuoteWord(args[i])
          << "\nusage: qub-headless [--client W H] [SCRIPT]\n";
      return kHeadlessBadInput;
    } else if (scriptPath) {
      err << "error: more than one script\nusage: qub-headless [--client W H] [SCRIPT]\n";
      return kHeadlessBadInput;
    } else {
      scriptPath = std::string(args[i]);
    }
  }
  if (!scriptPath || *scriptPath == "-") {
    return RunHeadless(stdinScript, "from standard input", out, err, options);
  }
  const std::string name = "'" + *scriptPath + "'";
  // A directory opens as a stream on some systems and fails only at its first read; it is
  // refused before start-up so that nothing is printed for it.
  std::error_code error;
  // The overload with an error code does not throw: a path that cannot be examined gives false,
  // and the open below reports it.
  if (std::filesystem::is_directory(*scriptPath, error)) {
    err << "error: cannot read script " << name << " (a directory)\n";
    return kHeadlessBadInput;
  }
  // Binary mode leaves carriage returns in the text; the parser treats them as spaces.
  std::ifstream file(*scriptPath, std::ios::binary);
  if (!file) {
    err << "error: cannot open script " << name << "\n";
    return kHeadlessBadInput;
  }
  return RunHeadless(file, name, out, err, options);
}
