/*
 * Gives the server tests their tools: a log that can be searched while it is written, a temporary
 * directory, a bare socket client, a full client runtime over TCP, and the server program run as a
 * child process. Waiting is done against a steady-clock deadline fixed on entry, so unrelated
 * traffic cannot stretch a timeout. The login helpers exist for both the bare client and the
 * runtime, and follow the same path: guest login, then enter with the id, time and signature just
 * received. A child process reports its ports on standard output, and the constructor reads them
 * from there.
 */
#include "ServerTestSupport.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/LoginMessages.hpp"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the child
// inherits the environment of the test.
extern char** environ;

namespace orbit::testing {

// Lines may be printed on one thread while a test searches on another, so both sides take the
// mutex.
void SharedLog::Print(std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
}

// Returns a copy, so callers can walk the lines without holding the lock.
std::vector<std::string> SharedLog::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::string SharedLog::Text() const {
  std::string text;
  for (const std::string& line : Lines()) text += line + "\n";
  return text;
}

// Searches the joined text, in which a newline ends each line, so a part containing a newline can
// match across two lines.
bool SharedLog::Has(std::string_view part) const {
  return Text().find(part) != std::string::npos;
}

// Looks before checking the time, so a line already present succeeds even with a timeout of zero.
bool SharedLog::WaitFor(std::string_view part, std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!Has(part)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orbit-server-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in place, which is why the pattern is a
  // mutable string and becomes the path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code overload is used because an exception must not leave a destructor; a failed
  // removal is ignored.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// The source address picks the family: one with a colon makes an IPv6 socket to ::1, otherwise
// IPv4 to 127.0.0.1. Binding to it lets a test appear as a chosen loopback address, such as
// 127.0.0.2. The local port stays 0, so the system picks a free one.
RawClient::RawClient(uint16_t port, const char* from, int receiveBuffer) {
  bool v6 = std::string_view(from).find(':') != std::string_view::npos;
  fd_ = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
  if (receiveBuffer != 0) {
    // Set before connecting, because TCP settles its window scaling during the handshake. A size
    // of 0 keeps the system default.
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  }
  sockaddr_storage local{}, remote{};
  socklen_t size = 0;
  if (v6) {
    auto& l = reinterpret_cast<sockaddr_in6&>(local);
    auto& r = reinterpret_cast<sockaddr_in6&>(remote);
    l.sin6_family = r.sin6_family = AF_INET6;
    inet_pton(AF_INET6, from, &l.sin6_addr);
    r.sin6_port = htons(port);
    r.sin6_addr = in6addr_loopback;
    size = sizeof(sockaddr_in6);
  } else {
    auto& l = reinterpret_cast<sockaddr_in&>(local);
    auto& r = reinterpret_cast<sockaddr_in&>(remote);
    l.sin_family = r.sin_family = AF_INET;
    inet_pton(AF_INET, from, &l.sin_addr);
    r.sin_port = htons(port);
    r.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    size = sizeof(sockaddr_in);
  }
  if (bind(fd_, reinterpret_cast<sockaddr*>(&local), size) != 0 ||
      connect(fd_, reinterpret_cast<sockaddr*>(&remote), size) != 0) {
    close(fd_);
    // Marks the client as unconnected: Read then returns nothing at once, writing fails, and the
    // destructor does not close the descriptor again.
    fd_ = -1;
  }
}

RawClient::~RawClient() {
  if (fd_ >= 0) close(fd_);
}

bool RawClient::Write(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns writing to a
    // closed connection into an error return; otherwise SIGPIPE could end the whole test program.
    ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool RawClient::WriteFrame(uint16_t id, std::span<const uint8_t> body) {
  return Write(MakeFrame(id, body));
}

// The deadline is a point in time, so several calls can share one limit. Zero bytes succeed at
// once, even past the deadline, which is what a frame with an empty body needs. On false, some
// bytes may already have been taken from the stream.
bool RawClient::ReadExactly(uint8_t* out, size_t n,
                            std::chrono::steady_clock::time_point deadline) {
  size_t done = 0;
  while (done < n) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    ssize_t got = recv(fd_, out + done, n - done, 0);
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

std::optional<RawFrame> RawClient::Read(std::chrono::milliseconds timeout) {
  if (fd_ < 0) return std::nullopt;
  // Header and body share this deadline: with a one-second timeout, a header that takes 700 ms
  // leaves 300 ms for the body.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::array<uint8_t, kFrameHeaderSize> header{};
  if (!ReadExactly(header.data(), header.size(), deadline)) return std::nullopt;
  FrameHeader h = DecodeFrameHeader(header);
  RawFrame frame{h.id, std::vector<uint8_t>(h.length)};
  if (!ReadExactly(frame.body.data(), frame.body.size(), deadline)) return std::nullopt;
  return frame;
}

void RawClient::Shutdown() {
  // Closes the sending side alone; whatever the server still sends can be read.
  shutdown(fd_, SHUT_WR);
}

// Reads and discards what is still on its way, since the end of the stream shows only after the
// last byte. False means the connection was still open when time ran out.
bool RawClient::ClosedByServer(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::array<uint8_t, 4096> sink{};
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    ssize_t got = recv(fd_, sink.data(), sink.size(), 0);
    if (got <= 0) return true;  // end of stream or reset
  }
}

// Frames that arrive ahead of the heartbeat answer are dropped, so a later Expect will not find
// them.
bool RawClient::Beat(std::chrono::milliseconds timeout) {
  if (!WriteFrame(ToWire(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT), std::vector<uint8_t>{0, 0})) {
    return false;
  }
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Each read gets just the time left, so a steady flow of other frames cannot keep the loop
    // going past the deadline.
    auto frame = Read(left);
    if (!frame) return false;
    if (frame->id == ToWire(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT)) return true;
  }
}

std::optional<uint64_t> StatusCounter(std::string_view status, std::string_view key) {
  std::string word = std::string(key) + " ";
  for (size_t at = status.find(word); at != std::string_view::npos;
       at = status.find(word, at + 1)) {
    // A key is the start of the line's text or follows ", " or "ok ".
    if (at != 0 && status[at - 1] != ' ') continue;
    uint64_t value = 0;
    std::string_view rest = status.substr(at + word.size());
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec == std::errc() && end != rest.data()) return value;
  }
  return std::nullopt;
}

// An empty result means no answer came in time; a refused login is still returned, with its code
// in uiResult.
std::optional<L2CGuestLoginResult> GuestLogin(RawClient& client, const std::string& name,
                                              const std::string& password,
                                              std::chrono::milliseconds timeout) {
  client.Send(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
              C2LGuestLogin{.szName = name, .szPassword = password, .uiServerId = 1});
  return client.Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, nullptr,
                                            timeout);
}

std::optional<uint16_t> CreateAccount(RawClient& client, const std::string& name,
                                      const std::string& password) {
  client.Send(MsgEnum::CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT,
              C2LAccountCreate{.szName = name, .szPassword = password});
  auto made = client.Expect<L2CAccountCreateResult>(MsgEnum::LOGIN_ACK_CLIENT_CREATE_ACCOUNT);
  // No answer and a refusal stay distinct: the first gives nullopt, the second its result code.
  if (!made) return std::nullopt;
  return made->uiResult;
}

// Returns the account id, or 0 if either the login or the enter step failed or went unanswered.
uint64_t GuestEnter(RawClient& client, const std::string& name, const std::string& password) {
  auto login = GuestLogin(client, name, password);
  if (!login || login->uiResult != common::LoginResult_Success) return 0;
  client.Send(
      MsgEnum::CLIENT_REQUEST_LOGIN_ENTER,
      C2LRequestEnter{
          .uiAccountId = login->uiAccountId, .uiTime = login->uiTime, .szSign = login->szSign});
  auto enter = client.Expect<L2CAckEnterResult>(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT);
  return enter && enter->uiResult == common::EnterResult_Success ? login->uiAccountId : 0;
}

TcpClientRuntime::TcpClientRuntime(uint16_t gamePort, uint16_t imPort,
                                   std::chrono::milliseconds heartbeat)
    : transport(TcpTransportOptions{.game = {"127.0.0.1", gamePort},
                                    .im = {"127.0.0.1", imPort},
                                    .heartbeat = heartbeat,
                                    .reconnectMin = 20ms,
                                    .reconnectMax = 200ms},
                host.log),
      runtime(HostWith(host, transport)) {
  // The transport sends nothing while a channel is down: the client starts once both are up.
  PollUntil([&] { return transport.Connected(Channel::Game) && transport.Connected(Channel::IM); });
}

uint64_t TcpClientRuntime::GuestEnter(const std::string& name, const std::string& password) {
  std::optional<L2CGuestLoginResult> login;
  auto onLogin = [&](const L2CGuestLoginResult& r) { login = r; };
  // The handlers write to locals of this method. They run while PollUntil polls the transport, so
  // each is registered before its request is sent.
  runtime.dispatcher.Once(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, Delegate::Of(&onLogin));
  runtime.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
                   C2LGuestLogin{.szName = name, .szPassword = password, .uiServerId = 1});
  if (!PollUntil([&] { return login.has_value(); }) ||
      login->uiResult != common::LoginResult_Success) {
    return 0;
  }
  std::optional<uint16_t> entered;
  auto onEnter = [&](const L2CAckEnterResult& r) { entered = r.uiResult; };
  runtime.dispatcher.Once(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT, Delegate::Of(&onEnter));
  runtime.net.Send(
      MsgEnum::CLIENT_REQUEST_LOGIN_ENTER,
      C2LRequestEnter{
          .uiAccountId = login->uiAccountId, .uiTime = login->uiTime, .szSign = login->szSign});
  if (!PollUntil([&] { return entered.has_value(); }) || *entered != common::EnterResult_Success) {
    return 0;
  }
  return login->uiAccountId;
}

bool TcpClientRuntime::RankingAnswered() {
  bool answered = false;
  // An empty list counts as no answer, so the result is true only if the ranking arrived with at
  // least one row.
  auto on = [&](const L2CAckRankListResult& r) { answered = !r.sRankList.empty(); };
  runtime.dispatcher.Once(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, Delegate::Of(&on));
  runtime.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST,
                   C2LRequestRankList{.uiStart = 1, .uiRankType = common::RankType_Cups});
  bool ok = PollUntil([&] { return answered; });
  // After a timeout the handler would still be registered and would point at locals about to go
  // away, so it is cancelled before returning.
  runtime.dispatcher.CancelOnce(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, Delegate::Of(&on));
  return ok;
}

// Drives the client while waiting: messages are delivered from inside this loop, on the calling
// thread. The condition is tested first, so one already met returns true without polling.
bool TcpClientRuntime::PollUntil(const std::function<bool()>& done,
                                 std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // A test may set inbound to receive the messages itself; otherwise they go to the runtime.
    InboundSink& sink = inbound != nullptr ? *inbound : static_cast<InboundSink&>(runtime);
    // Waits at most 50 ms at a time, so a condition that changes without a message is still
    // noticed soon.
    transport.WaitAndPoll(sink, std::min<std::chrono::milliseconds>(left, 50ms));
  }
  return true;
}

namespace {

pid_t Spawn(const std::vector<std::string>& args, int* stdoutFd, const std::string& logPath = {}) {
  std::vector<char*> argv;
  std::string program = ORBIT_SERVER_BIN;
  argv.push_back(program.data());
  // argv needs mutable character pointers, so the arguments are copied. The copies must live until
  // posix_spawn has returned.
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipeFds[2] = {-1, -1};
  if (stdoutFd != nullptr) {
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // The child has no use for the read end; its standard output is the write end.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  }
  if (!logPath.empty()) {
    // Truncates the file, so log counts cover the current run alone. With an empty path the child
    // shares the test's standard error.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (stdoutFd != nullptr) {
    // The parent has to close its copy of the write end, or reading would never reach the end of
    // the stream after the child exits.
    close(pipeFds[1]);
    *stdoutFd = pipeFds[0];
  }
  if (rc != 0) throw std::runtime_error("cannot start " + program);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // Follows the shell's convention: a normal exit gives its own code, while death by signal gives
  // 128 plus the signal number, so SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// Asks for port 0 on both channels so that test servers running side by side do not collide, then
// learns the real ports from the output. The ports stay 0 if the child ends or kWait passes before
// they are printed.
ServerProcess::ServerProcess(const std::string& dbPath, std::vector<std::string> extraArgs,
                             std::string logPath)
    : logPath_(std::move(logPath)) {
  std::vector<std::string> args = {"--listen", "127.0.0.1:0,0", "--db", dbPath};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  pid_ = Spawn(args, &out_, logPath_);
  // "orbit-server listening game 127.0.0.1:PORT", then the same for "im".
  std::string text;
  auto deadline = std::chrono::steady_clock::now() + kWait;
  while ((gamePort == 0 || imPort == 0) && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out_, POLLIN, 0};
    // Wakes every 100 ms so that the deadline is checked even while the child is silent.
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    for (auto [channel, port] : {std::pair{"game", &gamePort}, std::pair{"im", &imPort}}) {
      std::string key = std::string("listening ") + channel + " ";
      size_t at = text.find(key);
      if (at == std::string::npos) continue;
      size_t colon = text.find(':', at + key.size());
      size_t end = text.find('\n', at);
      if (colon != std::string::npos && end != std::string::npos) {
        *port = static_cast<uint16_t>(std::stoi(text.substr(colon + 1, end - colon - 1)));
      }
    }
  }
}

// Reads the file afresh on each call, since the child may still be writing. A file that cannot be
// opened gives an empty text.
std::string ServerProcess::LogText() const {
  std::ifstream in(logPath_);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts lines rather than occurrences: a line holding the part twice adds one.
size_t ServerProcess::LogCount(std::string_view part) const {
  std::istringstream lines(LogText());
  size_t n = 0;
  for (std::string line; std::getline(lines, line);) n += line.find(part) != std::string::npos;
  return n;
}

bool ServerProcess::WaitForLog(std::string_view part, size_t n,
                               std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (LogCount(part) < n) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

int ServerProcess::Stop() {
  return Signal(SIGTERM);
}

int ServerProcess::Kill() {
  return Signal(SIGKILL);
}

int ServerProcess::Signal(int signal) {
  // Lets Stop or Kill be followed by the destructor's own Stop. The check matters, since kill with
  // a pid of -1 would signal every process the user may reach.
  if (pid_ < 0) return -1;
  kill(pid_, signal);
  // Blocks until the child has ended and reaps it, so its pid is not used again and no zombie is
  // left.
  int status = Wait(pid_);
  pid_ = -1;
  close(out_);
  return status;
}

ServerProcess::~ServerProcess() {
  Stop();
}

// Runs the program to its end and returns its status as Wait gives it. No pipe or log file is set
// up, so its output goes where the test's does.
int RunServerCommand(const std::vector<std::string>& args) {
  return Wait(Spawn(args, nullptr));
}

}  // namespace orbit::testing
