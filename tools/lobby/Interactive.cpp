#include "Interactive.hpp"

#include <poll.h>
#include <unistd.h>

// readline's headers need stdio first.
#include <cstdio>

#include <readline/history.h>
#include <readline/readline.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "orbit/host/SteadyTime.hpp"

namespace orbit::lobby {

namespace {

constexpr int kHistoryLines = 1000;

// readline's callbacks are plain functions: the one session they serve.
Lobby* gLobby = nullptr;
std::optional<std::string> gLine;
bool gEnd = false;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gInterrupted = 0;

// A null line means end of input. Otherwise readline has allocated the line for the callback,
// which must free it after copying.
void OnLine(char* line) {
  if (line == nullptr) {
    gEnd = true;
    return;
  }
  gLine = line;
  std::free(line);
}

void OnResize(int) {
  gResized = 1;
}

// Ctrl-C clears the line being edited, or ends a `wait`; it never ends the shell.
void OnInterrupt(int) {
  gInterrupted = 1;
}

void ClearEditedLine() {
  rl_free_line_state();
  rl_replace_line("", 0);
  std::fputs("^C\n", stdout);
  std::fflush(stdout);
  rl_on_new_line();
  rl_redisplay();
}

// The history file as lines are added: a crash or a kill loses nothing typed before it.
void StartHistory(const std::filesystem::path& file) {
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!std::filesystem::exists(file, ec)) write_history(file.c_str());
  read_history(file.c_str());
}

void Remember(const std::string& line, const std::filesystem::path& file) {
  if (line.find_first_not_of(" \t") == std::string::npos) return;
  HIST_ENTRY* last = history_length > 0 ? history_get(history_base + history_length - 1) : nullptr;
  if (last != nullptr && line == last->line) return;
  add_history(line.c_str());
  if (!file.empty()) append_history(1, file.c_str());
}

std::vector<std::string> gCandidates;

char* NextCandidate(const char* text, int state) {
  static size_t index = 0;
  if (state == 0) {
    index = 0;
    gCandidates =
        gLobby->Completions(std::string_view(rl_line_buffer, static_cast<size_t>(rl_point))
                                .substr(0, static_cast<size_t>(rl_point) - std::strlen(text)));
  }
  size_t length = std::strlen(text);
  while (index < gCandidates.size()) {
    const std::string& candidate = gCandidates[index++];
    if (candidate.compare(0, length, text) == 0) return ::strdup(candidate.c_str());
  }
  return nullptr;
}

char** Complete(const char* text, int, int) {
  rl_attempted_completion_over = 1;  // no file names
  return rl_completion_matches(text, &NextCandidate);
}

// Prints around the line being edited: the prompt and what was typed come back below.
template <class F>
void AboveTheLine(F print) {
  // Saves the cursor and the typed text, blanks the line, prints, then puts both back. rl_point is
  // restored after rl_replace_line because the old position is meaningful just for the old text.
  int point = rl_point;
  char* saved = rl_copy_text(0, rl_end);
  rl_save_prompt();
  rl_replace_line("", 0);
  rl_redisplay();
  std::fputs("\r\033[K", stdout);
  std::fflush(stdout);
  print();
  rl_restore_prompt();
  rl_replace_line(saved, 0);
  rl_point = point;
  rl_forced_update_display();
  std::free(saved);
}

}  // namespace

constexpr int kFrameMs = 33;

int RunInteractive(Lobby& lobby, Printer& printer, const std::filesystem::path& historyFile,
                   const std::function<void()>& eachTurn) {
  gLobby = &lobby;
  rl_readline_name = "orbit-lobby";
  rl_attempted_completion_function = &Complete;
  rl_sort_completion_matches = 0;  // tree order: Item[2] before Item[10]
  // Paths hold "|", "/" and ":": only blanks and quotes end a word.
  rl_completer_word_break_characters = const_cast<char*>(" \t\"");
  rl_catch_signals = 0;  // the shell's own handlers below
  using_history();
  stifle_history(kHistoryLines);
  StartHistory(historyFile);
  struct sigaction resize {};
  resize.sa_handler = &OnResize;
  sigemptyset(&resize.sa_mask);
  ::sigaction(SIGWINCH, &resize, nullptr);
  struct sigaction interrupt {};
  interrupt.sa_handler = &OnInterrupt;
  sigemptyset(&interrupt.sa_mask);
  ::sigaction(SIGINT, &interrupt, nullptr);
  lobby.SetInterruptFlag(&gInterrupted);

  printer.Info("type help for the commands, quit to leave");
  printer.Draw(lobby.TakeView());
  rl_callback_handler_install("orbit> ", &OnLine);
  int lineNumber = 0;
  bool quit = false;
  // On the wall clock, host frames run about 30 times a second, so timers play while the user
  // watches; on the manual clock only `tick` moves time.
  bool wallClock = lobby.Session().Options().wallClock;
  int64_t lastFrameMs = host::SteadyMs();
  while (!quit && !gEnd) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&input, 1, kFrameMs);
    if (eachTurn) eachTurn();
    if (wallClock && host::SteadyMs() - lastFrameMs >= kFrameMs) {
      lastFrameMs = host::SteadyMs();
      lobby.Session().HostFrame();
    }
    if (gResized != 0) {
      gResized = 0;
      rl_resize_terminal();
    }
    if (gInterrupted != 0) {
      gInterrupted = 0;
      ClearEditedLine();
      continue;
    }
    if (ready > 0) rl_callback_read_char();
    if (gLine) {
      std::string line = std::move(*gLine);
      gLine.reset();
      Remember(line, historyFile);
      rl_callback_handler_remove();
      gInterrupted = 0;
      Outcome outcome = lobby.Execute(line);
      gInterrupted = 0;  // taken by the line (a `wait` it ended)
      View view;
      if (outcome.draw) view = lobby.TakeView();
      printer.Result(++lineNumber, line, outcome, outcome.draw ? &view : nullptr);
      quit = outcome.quit;
      if (!quit) rl_callback_handler_install("orbit> ", &OnLine);
      continue;
    }
    // Traffic that arrives while the user types is delivered now and drawn above the line.
    if (lobby.Refresh()) {
      View view = lobby.TakeView();
      if (!view.Empty()) AboveTheLine([&] { printer.Draw(view); });
    }
  }
  if (gEnd) {
    rl_callback_handler_remove();
    std::fputs("\n", stdout);
    lobby.Execute("quit");
  }
  if (!historyFile.empty()) history_truncate_file(historyFile.c_str(), kHistoryLines);
  lobby.SetInterruptFlag(nullptr);
  gLobby = nullptr;
  return 0;
}

}  // namespace orbit::lobby
