/*
 * Runs the lobby shell from its command line: it either replays a recording and compares the end
 * states, or builds a link and a lobby and feeds that lobby from a prompt, a script, standard
 * input or the web view's loop. Options are settled first, then the link, the recorder, the
 * lobby's start and the web view, and a step that fails ends the program. In the checks made here,
 * exit status 2 means bad usage or a file that cannot be opened, and 1 a failure of the run
 * itself.
 */
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Interactive.hpp"
#include "Lobby.hpp"
#include "Options.hpp"
#include "Printer.hpp"
#include "Recording.hpp"
#include "Replay.hpp"
#include "Script.hpp"
#include "WebLoop.hpp"
#include "orbit/platform/store/FilePreferenceStore.hpp"

using namespace orbit::lobby;

namespace {

// Replays the file and succeeds only when the run reaches the recorded end state. A recording
// without an end has nothing to compare with, so hasEnd is tested before same.
int RunReplay(const Options& options, Printer& printer) {
  std::ifstream in(options.replay);
  if (!in) {
    printer.Error("cannot read " + options.replay);
    return 2;
  }
  Recording recording;
  std::string error;
  if (!ReadRecording(in, recording, error)) {
    printer.Error(options.replay + ": " + error);
    return 1;
  }
  ReplayResult result = Replay(recording, &printer);
  if (!result.hasEnd) {
    printer.Error(options.replay + ": the recording does not say how it ended (cut short?)");
    return 1;
  }
  if (!result.same) {
    printer.Error("the replay of " + options.replay + " ended elsewhere than the recording:\n" +
                  SnapshotDifference(result.recorded, result.replayed));
    return 1;
  }
  printer.Info("replay: ends in the recorded state");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::cerr << "orbit-lobby: " << error << "\n" << kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  // Lines piped in without --script are a script too: no prompt to edit.
  if (options.script.empty() && options.replay.empty() && !options.web &&
      ::isatty(STDIN_FILENO) == 0) {
    options.script = "-";
  }
  // With --web the prompt is used only when standard input is a terminal; otherwise RunWebLoop
  // reads the lines.
  bool interactive = options.script.empty() && options.replay.empty() &&
                     (!options.web || ::isatty(STDIN_FILENO) != 0);
  Printer printer(std::cout, std::cerr, !options.json && ColorTerminal(STDOUT_FILENO),
                  options.json);
  if (!options.replay.empty()) return RunReplay(options, printer);

  std::filesystem::path dataDir = options.dataDir.empty()
                                      ? orbit::FilePreferenceStore::DefaultFile().parent_path()
                                      : std::filesystem::path(options.dataDir);
  LobbyOptions lobbyOptions;
  lobbyOptions.language = StartLanguage(options, dataDir);
  // A recorded run keeps its preferences in memory, so that its replay starts from the same.
  if (options.record.empty()) lobbyOptions.dataDir = dataDir;
  std::unique_ptr<Link> link;
  if (!MakeLink(options, dataDir, lobbyOptions, link, error)) {
    printer.Error(error);
    return 1;
  }
  // Online and Describe are asked here because the link moves into the lobby below.
  lobbyOptions.wallClock = link->Online();
  printer.Info("orbit-lobby: " + link->Describe());

  std::optional<std::ofstream> recordFile;  // made only for --record: a stream is no free object
  // Declared before the lobby, so the recorder and its stream are destroyed after the lobby, which
  // is handed a plain pointer to the recorder.
  std::unique_ptr<Recorder> recorder;
  Lobby lobby(lobbyOptions, std::move(link));
  if (!options.record.empty()) {
    recordFile.emplace(options.record, std::ios::trunc);
    if (!*recordFile) {
      printer.Error("cannot write " + options.record);
      return 2;
    }
    recorder = std::make_unique<Recorder>(*recordFile);
    lobby.SetRecorder(recorder.get());
  }
  if (!lobby.Start(error)) {
    printer.Error(error);
    return 1;
  }
  // Declared after the lobby it refers to, so it is destroyed first.
  std::unique_ptr<web::WebView> webView;
  if (options.web) {
    webView = std::make_unique<web::WebView>(lobby, web::WebOptions{options.webAddress});
    if (!webView->Start(error)) {
      printer.Error(error);
      return 1;
    }
    printer.Info("web view: " + webView->Url());
  }
  int status = 0;
  if (interactive) {
    status = RunInteractive(
        lobby, printer, dataDir / "lobby_history",
        webView ? std::function<void()>([&] { webView->RunPending(); }) : std::function<void()>());
  } else if (webView) {
    status = web::RunWebLoop(lobby, *webView, printer, STDIN_FILENO);
  } else if (options.script == "-") {
    status = RunScript(lobby, std::cin, "-", printer);
  } else {
    std::ifstream script(options.script);
    if (!script) {
      printer.Error("cannot read " + options.script);
      return 2;
    }
    status = RunScript(lobby, script, options.script, printer);
  }
  // RunReplay needs this end: without it a recording counts as cut short.
  if (recorder) recorder->End(lobby.Host().clock.NowMs(), lobby.Snapshot());
  return status;
}
