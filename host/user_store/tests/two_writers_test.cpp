// Real processes on one store: two writing at once lose nothing, and one killed in the middle
// of its writes loses nothing it had committed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <set>

#include "store_fixture.hpp"
#include "user_store/store_args.hpp"

namespace tolmar::user_store::testing {

// Stays outside the unnamed namespace below; inside it this would declare a different function,
// local to this file.
json mark(json overrides = json::object());

namespace {

constexpr int kWrites = 150;

// Runs `work` in a child process; answers its id. The child never returns into the test.
template <typename Work>
pid_t child(Work work) {
  // The child has its own copy of the test, so a failed EXPECT there would not reach the parent.
  // Only the exit code does, which is why an exception is turned into code 1.
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 0;
    try {
      work();
    } catch (const std::exception& e) {
      std::cerr << "child: " << e.what() << std::endl;
      code = 1;
    }
    ::_exit(code);
  }
  return pid;
}

int exit_code(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, so it cannot pass for a success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The log may be local because the UserStore constructor writes to it without keeping the
// reference.
UserStore open_in(const fs::path& dir) {
  std::ostringstream log;
  return UserStore(dir, std::chrono::system_clock::now, log);
}

TEST_F(StoreTest, TwoProcessesWritingAtOnceLoseNothing) {
  open();  // the file and its schema exist, as after a first run
  // An SQLite connection must not be carried across a fork, so each child opens its own.
  store.reset();
  auto writer = [this](const std::string& lang) {
    // Copies lang, since the reference would be gone by the time the child runs this.
    return [this, lang] {
      auto own = open_in(dir);
      for (int i = 0; i < kWrites; ++i) {
        own.call("reading_set", {{"lang", lang}, {"sermon", i}, {"verse", i + 1}});
        // The language in the id keeps the two writers' marks apart: "fr-fr0" and "en-en0" are two
        // records.
        own.call("mark_put", {{"mark", mark({{"id", lang + std::to_string(i)}, {"lang", lang}})}});
        own.call("setting_set", {{"key", "last." + lang}, {"value", i}});
      }
    };
  };
  // Both children start before either is waited for, so that their writes can overlap.
  const pid_t a = child(writer("fr-fr"));
  const pid_t b = child(writer("en-en"));
  EXPECT_EQ(exit_code(a), 0);
  EXPECT_EQ(exit_code(b), 0);

  for (const std::string lang : {"fr-fr", "en-en"}) {
    EXPECT_EQ(call("reading_marks", {{"lang", lang}}).size(), static_cast<std::size_t>(kWrites));
    EXPECT_EQ(call("marks_list", {{"lang", lang}}).size(), static_cast<std::size_t>(kWrites));
    EXPECT_EQ(call("setting_get", {{"key", "last." + lang}}), kWrites - 1);
    EXPECT_EQ(call("reading_last", {{"lang", lang}})["sermon"], kWrites - 1);
  }
}

TEST_F(StoreTest, AKilledProcessLosesNothingItCommitted) {
  open();
  store.reset();
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t writer = child([&] {
    ::close(pipe_fds[0]);
    auto own = open_in(dir);
    for (int i = 0;; ++i) {
      own.call("listening_set", {{"track", "fr-fr/hymn/" + std::to_string(i)},
                                 {"position", i * 1.5},
                                 {"duration", 1200}});
      // Told only once the call has returned, i.e. committed.
      if (::write(pipe_fds[1], &i, sizeof i) != sizeof i) return;
    }
  });
  ::close(pipe_fds[1]);
  std::set<int> committed;
  int i = 0;
  // Ends at 300 numbers, or early if the writer dies: read gives 0 once no write end is open,
  // which is why the parent closes its own. Numbers still in the pipe after the kill are drained
  // below, as those writes were committed too.
  while (committed.size() < 300 && ::read(pipe_fds[0], &i, sizeof i) == sizeof i)
    committed.insert(i);
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  while (::read(pipe_fds[0], &i, sizeof i) == sizeof i) committed.insert(i);
  ::close(pipe_fds[0]);

  ASSERT_GE(committed.size(), 300u);
  std::vector<std::string> tracks;
  for (const int n : committed) tracks.push_back("fr-fr/hymn/" + std::to_string(n));
  for (std::size_t from = 0; from < tracks.size(); from += kTracksPerCall) {
    const std::vector<std::string> part(
        tracks.begin() + static_cast<std::ptrdiff_t>(from),
        tracks.begin() +
            static_cast<std::ptrdiff_t>(std::min(tracks.size(), from + kTracksPerCall)));
    // Tracks without a record are left out of the answer, so equal sizes mean that none was lost.
    EXPECT_EQ(call("listening_many", {{"tracks", part}}).size(), part.size());
  }
  // The file left by the kill opened as it was, without being moved aside.
  EXPECT_EQ(call("status"), Json({{"notice", nullptr}}));
}

}  // namespace
}  // namespace tolmar::user_store::testing
