// Process start to exit, side by side in one run: `orbit-lobby --offline --script quit` against
// an empty main linked with the same shared libraries (the floor of any program of this build:
// loading, relocating and running the libraries' constructors), and the embedded server's start
// (the same script without --offline) beside them. Each iteration is one process, spawned and
// waited for; its wall time is the figure (manual time), so the three take turns in one process
// and under the same load.
//
// Both programs run as copies in the scratch folder, as an installed program (cmake --install
// copies it) or one read back from disk runs. The file the linker has just written sits in the
// page cache as it was written, 4 KB at a time (ld makes about 17,000 writes of at most 4 KB for
// the shell), and each fault on its code then maps at most 16 pages; a copy sits in large
// folios, and a fault maps many more. For the 2.5 MB of the shell's code that is 0.1
// to 0.2 ms of every start, which depends on when the build last linked it, not on the program.
// The floor is copied the same way (16 KB: it makes no difference to it).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A scratch folder with the script, the embedded server's files and the copies of the two
// programs, removed at exit.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/orbit-bench-startup-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) dir = pattern;
    std::ofstream(dir / "quit.txt") << "quit\n";
    lobby = Copy(ORBIT_BENCH_LOBBY);
    emptyMain = Copy(ORBIT_BENCH_EMPTY_MAIN);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // The program's copy, or the program itself when it cannot be copied.
  std::string Copy(const fs::path& program) const {
    std::error_code failed;
    fs::path copy = dir / program.filename();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing, failed);
    if (!failed) fs::permissions(copy, fs::status(program).permissions(), failed);
    return failed ? program.string() : copy.string();
  }
  fs::path dir;
  std::string lobby;
  std::string emptyMain;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

// Runs argv to its exit with stdin, stdout and stderr on /dev/null; false when it could not
// start or did not exit with 0.
bool Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  pid_t pid = 0;
  int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv) {
  if (!Run(argv)) {  // once unmeasured: the files are in the page cache for every start
    state.SkipWithError(("could not run " + argv[0]).c_str());
    return;
  }
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = Run(argv);
    auto t1 = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError(("a run of " + argv[0] + " failed").c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}

void BM_EmptyMainStart(benchmark::State& state) {
  Measure(state, {TheScratch().emptyMain});
}
BENCHMARK(BM_EmptyMainStart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LobbyOfflineStart(benchmark::State& state) {
  Measure(state, {TheScratch().lobby, "--offline", "--data-dir", TheScratch().dir.string(),
                  "--script", (TheScratch().dir / "quit.txt").string()});
}
BENCHMARK(BM_LobbyOfflineStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// The embedded server's start, on the database its first (unmeasured) start made.
void BM_LobbyEmbeddedStart(benchmark::State& state) {
  fs::path db = TheScratch().dir / "server.db";
  std::vector<std::string> argv{TheScratch().lobby,
                                "--data-dir",
                                TheScratch().dir.string(),
                                "--db",
                                db.string(),
                                "--script",
                                (TheScratch().dir / "quit.txt").string()};
  Measure(state, argv);
}
BENCHMARK(BM_LobbyEmbeddedStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
