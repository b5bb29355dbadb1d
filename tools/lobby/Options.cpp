/*
 * Turns the command line into what a run starts from: options, a language and a link. ParseOptions
 * has to run first, because the other two rely on its checks: StartLanguage returns a --lang value
 * as it stands, and MakeLink would let --offline win over --server without a word. Failures come
 * back as false with a reason in error.
 */
#include "Options.hpp"

#include <algorithm>
#include <exception>
#include <string_view>

#include "Commands.hpp"
#include "GuestAccount.hpp"
#include "ServerLinks.hpp"
#include "orbit/platform/headless/HeadlessLanguageMgr.hpp"
#include "orbit/platform/headless/NullLog.hpp"
#include "orbit/platform/store/FilePreferenceStore.hpp"

namespace orbit::lobby {

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument whatever it begins with, so "--script -" works. It moves the loop's
    // own i, which keeps the value from being read as an option in the next round.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--server") {
      ok = value(options.server);
    } else if (arg == "--lang") {
      ok = value(options.language);
    } else if (arg == "--data-dir") {
      ok = value(options.dataDir);
    } else if (arg == "--db") {
      ok = value(options.db);
    } else if (arg == "--script") {
      ok = value(options.script);
    } else if (arg == "--record") {
      ok = value(options.record);
    } else if (arg == "--replay") {
      ok = value(options.replay);
    } else if (arg == "--web") {  // the address is optional
      options.web = true;
      // Only an argument that does not begin with '-' is the address: in "--web --json" the second
      // word stays an option, and webAddress stays empty.
      if (i + 1 < argc && argv[i + 1][0] != '-') options.webAddress = argv[++i];
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
    if (!ok) return false;
  }
  // Clashes are looked for after the loop, so the order of the options does not matter.
  if (!options.record.empty() && !options.replay.empty()) {
    error = "--record and --replay do not go together";
    return false;
  }
  if (options.web &&
      (!options.replay.empty() || (!options.script.empty() && options.script != "-"))) {
    error = "--web takes its lines from the terminal or standard input, not --replay or --script";
    return false;
  }
  if (options.offline && !options.server.empty()) {
    error = "--offline and --server do not go together";
    return false;
  }
  // An empty language passes, because StartLanguage picks one later.
  if (options.language.empty() || std::find(std::begin(kLanguages), std::end(kLanguages),
                                            options.language) != std::end(kLanguages)) {
    return true;
  }
  error = "unknown language '" + options.language +
          "': ChineseSimplified, ChineseTraditional or English";
  return false;
}

std::string StartLanguage(const Options& options, const std::filesystem::path& dataDir) {
  if (!options.language.empty()) return options.language;
  // The one the language screen saved in an earlier run, read as the host's language manager
  // reads it.
  NullLog quiet;
  FilePreferenceStore saved(dataDir / "preferences.txt", quiet);
  std::optional<std::string> language = saved.GetString(HeadlessLanguageMgr::kPreferenceKey);
  // The file may hold any text, so a saved name counts only when it is in kLanguages; otherwise
  // the run is in English.
  if (language &&
      std::find(std::begin(kLanguages), std::end(kLanguages), *language) != std::end(kLanguages)) {
    return *language;
  }
  return "English";
}

bool MakeLink(const Options& options, const std::filesystem::path& dataDir,
              LobbyOptions& lobbyOptions, std::unique_ptr<Link>& link, std::string& error) {
  // Returns before the guest is touched, so an offline run neither reads nor makes one.
  if (options.offline) {
    link = std::make_unique<NoLink>("offline: no server (inject delivers messages)");
    return true;
  }
  if (!LoadOrCreateGuest(dataDir / "guest", lobbyOptions.guest, error)) return false;
  if (!options.server.empty()) {
    std::string host;
    uint16_t gamePort = 0;
    uint16_t imPort = 0;
    if (!ParseServerAddress(options.server, host, gamePort, imPort, error)) return false;
    // Checked before the link is made, so a wrong address ends the start with a reason.
    if (!ReachServer(host, gamePort, imPort, error)) return false;
    link = ConnectToServer(host, gamePort, imPort);
    return true;
  }
  std::filesystem::path db =
      options.db.empty() ? dataDir / "orbit-server.db" : std::filesystem::path(options.db);
  // StartEmbeddedServer reports failure by throwing; the exception becomes a reason here, as on
  // the other paths.
  try {
    link = StartEmbeddedServer(db, dataDir / "orbit-server.log");
  } catch (const std::exception& e) {
    error = std::string("the embedded orbit-server did not start: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace orbit::lobby
