/*
 * Drives the session from one thread while the web view serves: each pass waits on the input and
 * the web view's wake descriptor, runs queued web tasks, executes whole input lines, steps a host
 * frame when one is due and draws what changed. The poll's timeout keeps frames coming when
 * neither descriptor stirs.
 */
#include "WebLoop.hpp"

#include <poll.h>
#include <unistd.h>

#include <string>

#include "orbit/host/SteadyTime.hpp"

namespace orbit::lobby::web {

namespace {

constexpr int kFrameMs = 33;  // about 30 host frames a second, as at the prompt

}  // namespace

int RunWebLoop(Lobby& lobby, WebView& web, Printer& printer, int inputFd) {
  bool wallClock = lobby.Session().Options().wallClock;
  int64_t lastFrameMs = host::SteadyMs();
  std::string pending;
  int lineNumber = 0;
  bool open = true;
  while (open) {
    pollfd fds[2] = {{inputFd, POLLIN, 0}, {web.WakeFd(), POLLIN, 0}};
    ::poll(fds, 2, kFrameMs);
    web.RunPending();
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char buffer[4096];
      ssize_t n = ::read(inputFd, buffer, sizeof buffer);
      if (n <= 0) {
        open = false;
        if (!pending.empty()) pending += '\n';  // a last line without its end
      } else {
        pending.append(buffer, static_cast<size_t>(n));
      }
      // Only whole lines run; a read that ends within a line leaves the rest in pending for the
      // next one.
      for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        printer.Echo(line);
        Outcome outcome = lobby.Execute(line);
        View view;
        if (outcome.draw) view = lobby.TakeView();
        printer.Result(++lineNumber, line, outcome, outcome.draw ? &view : nullptr);
        if (outcome.quit) return 0;
      }
    }
    if (wallClock && host::SteadyMs() - lastFrameMs >= kFrameMs) {
      // Counted from now, so a line that took long is followed by one frame, not a burst to catch
      // up.
      lastFrameMs = host::SteadyMs();
      lobby.Session().HostFrame();
    }
    if (lobby.Refresh()) {
      View view = lobby.TakeView();
      if (!view.Empty()) printer.Draw(view);
    }
  }
  // The end of input closes the session as a typed quit does; a quit line has returned above.
  lobby.Execute("quit");
  return 0;
}

}  // namespace orbit::lobby::web
