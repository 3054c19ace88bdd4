// Does one kind of whole-file work over and over with the host's own code, until it is killed:
// tests/crash/crash-runs.ts kills it with SIGKILL at a random moment and then starts the
// application on what it left.
//   tolmar-crash-driver database          download_database of the French database, releases A and
//   B tolmar-crash-driver audio             download_audio of one sermon's audio, takes A and B
//   tolmar-crash-driver update PROGRAM SOURCE   the updater installing packages A and B (each the
//                                               program SOURCE with a payload after its end)
//                                               over PROGRAM
// The folders come from HOME and XDG_* as in the application. Each release is whole and tells
// which it is (see payload()), so a half file under a real name shows. Prints "ready" once the
// work runs, and "<phase>" lines as it goes, flushed, so the kill's moment can be told.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/host_dispatcher.hpp"
#include "commands/tests/http_test_server.hpp"
#include "core/main_thread.hpp"
#include "core/user_dirs.hpp"
#include "services/tests/test_signer.hpp"
#include "services/updater.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace tolmar {
namespace {

constexpr const char* kIdentifier = "com.prophettolmar.org";

// "TOLMAR-CRASH-<letter>\n" then `size` bytes of a pattern that depends on the letter and the
// position: the checker rebuilds it and compares.
std::string payload(char letter, std::size_t size) {
  std::string out = std::string("TOLMAR-CRASH-") + letter + "\n";
  out.reserve(out.size() + size);
  for (std::size_t i = 0; i < size; ++i)
    out.push_back(static_cast<char>((i * 31 + static_cast<unsigned char>(letter)) & 0xff));
  return out;
}

// A sound database that says which release it is, of about `size` bytes.
std::string database_release(char letter, std::size_t size) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  // The tables of a language database and a sermon to show, or the download would be refused.
  std::ifstream schema_file(fs::path(TOLMAR_SOURCE_DIR) / "resources/schema/language.sql");
  const std::string schema{std::istreambuf_iterator<char>(schema_file),
                           std::istreambuf_iterator<char>()};
  const std::string sql = schema + "INSERT INTO sermons (number, title) VALUES (1, 'Un');" +
                          "CREATE TABLE crash_release (letter TEXT, filler BLOB);" +
                          "INSERT INTO crash_release VALUES ('" + letter + "', zeroblob(" +
                          std::to_string(size) + "));";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_int64 length = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &length, 0);
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  sqlite3_free(bytes);
  sqlite3_close(db);
  return out;
}

void say(const std::string& line) { std::cout << line << std::endl; }

Config driver_config() {
  Config c = build_config();
  c.identifier = kIdentifier;
  return c;
}

// A sink that only keeps the process quiet: the events would go to the page.
struct QuietSink : EventSink {
  void emit(const std::string&, const nlohmann::ordered_json&) override {}
};

CommandOutcome call(Dispatcher& dispatcher, const std::string& cmd, const json& args) {
  std::optional<CommandOutcome> outcome;
  dispatcher.dispatch(cmd, args, std::nullopt, [&](CommandOutcome o) { outcome = std::move(o); });
  pump_main_until([&] { return outcome.has_value(); }, 60000);
  return outcome.value_or(CommandError{"no reply"});
}

// Downloads the two releases in turn, each in pieces with pauses, so a kill lands in the
// transfer as well as in the check and the rename.
int download_loop(const UserDirs& dirs, const std::string& command,
                  const std::function<json(const std::string&)>& args, const std::string& a,
                  const std::string& b) {
  testing::HttpTestServer server;
  server.route("/A", testing::fixed_body(a, 1 << 16, std::chrono::milliseconds(5)));
  server.route("/B", testing::fixed_body(b, 1 << 16, std::chrono::milliseconds(5)));
  QuietSink sink;
  auto dispatcher = make_host_dispatcher(sink, driver_config(), dirs);
  say("ready");
  for (long round = 0;; ++round) {
    const std::string which = round % 2 == 0 ? "A" : "B";
    say("downloading " + which);
    const auto outcome = call(*dispatcher, command, args(server.url("/" + which)));
    if (const auto* error = std::get_if<CommandError>(&outcome)) {
      say("failed: " + error->message);
      return 1;
    }
    say("done " + which);
  }
}

int update_loop(const fs::path& program, const fs::path& source) {
  std::ifstream in(source, std::ios::binary);
  const std::string original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Both packages still run: the program with a few megabytes after its end.
  const std::string packages[] = {original + payload('A', 8 << 20),
                                  original + payload('B', 8 << 20)};
  testing::TestSigner signer;
  testing::HttpTestServer server;
  for (int i = 0; i < 2; ++i) {
    const std::string name = i == 0 ? "A" : "B";
    const auto& package = packages[i];
    server.route("/package-" + name, testing::fixed_body(package));
    const json manifest = {{"version", "1.2.0"},
                           {"url", server.url("/package-" + name)},
                           {"size", package.size()},
                           {"signature", signer.sign({package.begin(), package.end()},
                                                     "zevozad-tolmar 1.2.0 linux-x86_64")}};
    server.route("/" + name + "/1.1.3", testing::fixed_body(manifest.dump()));
  }
  say("ready");
  for (long round = 0;; ++round) {
    // As the page asks for it: check, download and verify, install.
    const int i = static_cast<int>(round % 2);
    const std::string name = i == 0 ? "A" : "B";
    Updater updater(UpdaterSettings{.endpoints = {server.url("/" + name + "/{{current_version}}")},
                                    .pubkey = signer.public_key_setting(),
                                    .current_version = "1.1.3",
                                    .arch = "x86_64",
                                    .install_path = program,
                                    .plain_http_on_loopback = true});
    const auto info = updater.check();
    if (!info) {
      say("failed: no update offered");
      return 1;
    }
    say("downloading " + name);
    updater.download(info->rid, [](const DownloadEvent&) {});
    say("installing " + name);
    updater.install(info->rid);
    say("done " + name);
  }
}

int run(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const auto dirs = user_dirs(kIdentifier);
  if (!dirs) return 2;
  if (mode == "database") {
    const auto args = [](const std::string& url) {
      return json{{"id", "fr-fr"}, {"url", url}, {"initial", "fr-fr"}, {"isCommon", false}};
    };
    return download_loop(*dirs, "download_database", args, database_release('A', 4 << 20),
                         database_release('B', 4 << 20));
  }
  if (mode == "audio") {
    const fs::path folder = dirs->download / "Aurenttolmar/Sermons/fr/fr";
    fs::create_directories(folder);
    const auto args = [&](const std::string& url) {
      return json{{"id", "1"}, {"url", url}, {"fileFullPath", (folder / "message_1.mp3").string()}};
    };
    return download_loop(*dirs, "download_audio", args, payload('A', 4 << 20),
                         payload('B', 4 << 20));
  }
  if (mode == "update" && argc > 3) return update_loop(argv[2], argv[3]);
  std::cerr << "usage: tolmar-crash-driver database|audio|update PROGRAM SOURCE\n";
  return 2;
}

}  // namespace
}  // namespace tolmar

int main(int argc, char** argv) { return tolmar::run(argc, argv); }
