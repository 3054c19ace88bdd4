/*
 * Tests the worker pool and the main loop together, since replies travel from one to the other.
 * Promises act as gates that hold a task in place while the test looks at the pool, and
 * ReleaseProbe captures record which thread destroys a task or reply. Waits on the main thread go
 * through pump_main_until, which keeps the loop turning so that posted replies can run.
 */
#include "core/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "core/main_thread.hpp"
#include "core/tests/release_probe.hpp"

namespace tolmar {
namespace {

using testing::ReleaseProbe;

// Eight tasks block on one gate in a pool of three, so the count of running tasks can settle only
// at the pool's limit.
TEST(WorkerPool, RunsAtMostItsThreadsAtOnce) {
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  std::atomic<int> done{0};
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  {
    WorkerPool pool(3);
    for (int i = 0; i < 8; ++i) {
      pool.post([&, released] {
        const int now = ++running;
        int seen = most;
        // Raises the maximum without a lock: a failed exchange reloads `seen`, and the loop ends
        // once another task has stored a value at least as high.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        released.wait();
        --running;
        ++done;
      });
    }
    ASSERT_TRUE(pump_main_until([&] { return running == 3; }, 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a fourth would show now
    EXPECT_EQ(running, 3);
    release.set_value();
    ASSERT_TRUE(pump_main_until([&] { return done == 8; }, 10000));
  }
  EXPECT_EQ(most, 3);
}

TEST(WorkerPool, DropsTasksThatHaveNotStartedAndReleasesThemOnTheClosingThread) {
  auto log = std::make_shared<ReleaseProbe::Log>();
  std::promise<void> release;
  std::atomic<bool> started{false};
  std::atomic<int> ran{0};
  std::thread closer;
  std::thread::id closing_thread;
  {
    auto pool = std::make_unique<WorkerPool>(1);
    pool->post([&, gate = release.get_future().share()] {
      started = true;
      gate.wait();
      ++ran;
    });
    // The only worker is held at the gate, so these three stay queued.
    for (int i = 0; i < 3; ++i) pool->post([&, probe = ReleaseProbe(log)] { ++ran; });
    ASSERT_TRUE(pump_main_until([&] { return started.load(); }, 10000));
    // The pool is destroyed on a second thread because its destructor waits for the running task,
    // whose gate this thread has yet to open.
    closer = std::thread([&, pool = std::move(pool)]() mutable {
      closing_thread = std::this_thread::get_id();
      pool.reset();
    });
    // Gives the closing thread time to enter the destructor; opening the gate sooner could let the
    // worker take queued tasks first.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release.set_value();
    closer.join();
  }
  EXPECT_EQ(ran, 1) << "only the running task finishes";
  // Moved-from probes record nothing, so three entries mean one live copy per task. Reading
  // without the lock is fine here, as the closing thread has been joined.
  ASSERT_EQ(log->threads.size(), 3u);
  for (const auto& thread : log->released()) EXPECT_EQ(thread, closing_thread);
}

// A pool that finishes its queue at the close: what was queued runs before the destructor
// returns, unless the first task holds the queue past the time allowed; what is left then is
// dropped on the closing thread, as by a pool that drops.
TEST(WorkerPool, FinishesItsQueueAtTheCloseWithinTheTimeAllowed) {
  using std::chrono::milliseconds;
  struct Case {
    const char* name;
    milliseconds within;
    milliseconds first_task_holds;
    int ran;
  };
  // In the first case the gate opens 50 ms into a close that allows 10000, so the first task and
  // the 20 queued ones run: 21. In the second it opens at 500 ms, past the 100 allowed, so only
  // the task already running finishes: 1.
  for (const Case& c : {Case{"in time", milliseconds(10000), milliseconds(50), 21},
                        Case{"past the time", milliseconds(100), milliseconds(500), 1}}) {
    SCOPED_TRACE(c.name);
    auto log = std::make_shared<ReleaseProbe::Log>();
    std::atomic<bool> started{false};
    std::atomic<int> ran{0};
    std::thread::id closing_thread;
    auto pool = std::make_unique<WorkerPool>(1, FinishAtClose{c.within, "a test pool"});
    std::promise<void> release;
    pool->post([&, gate = release.get_future().share()] {
      started = true;
      gate.wait();
      ++ran;
    });
    for (int i = 0; i < 20; ++i) pool->post([&, probe = ReleaseProbe(log)] { ++ran; });
    ASSERT_TRUE(pump_main_until([&] { return started.load(); }, 10000));
    std::promise<std::chrono::steady_clock::time_point> closing;
    std::thread closer([&, pool = std::move(pool)]() mutable {
      closing_thread = std::this_thread::get_id();
      closing.set_value(std::chrono::steady_clock::now());
      pool.reset();
    });
    // Counted from the close, however late the closing thread starts.
    std::this_thread::sleep_until(closing.get_future().get() + c.first_task_holds);
    release.set_value();
    closer.join();
    EXPECT_EQ(ran, c.ran);
    ASSERT_EQ(log->threads.size(), 20u);
    // The releasing thread is checked only where tasks were dropped; when the queue ran, it is
    // enough that all 20 were released.
    if (c.ran == 1) {
      for (const auto& thread : log->released()) EXPECT_EQ(thread, closing_thread);
    }
  }
}

// Covers a returned value, a standard exception and a thrown int, which has no message and so
// becomes "unknown error".
TEST(WorkerPool, AnswersOnTheMainThreadAndReleasesTheReplyThere) {
  auto log = std::make_shared<ReleaseProbe::Log>();
  WorkerPool pool(2);
  struct Answer {
    std::optional<CommandOutcome> outcome;
    std::thread::id thread;
  };
  Answer answers[3];
  const std::function<CommandOutcome()> works[3] = {
      [] { return CommandOutcome(Json("done")); },
      []() -> CommandOutcome { throw std::runtime_error("disk on fire"); },
      []() -> CommandOutcome { throw 42; },
  };
  for (int i = 0; i < 3; ++i) {
    answer_from_worker(pool, works[i],
                       [&answer = answers[i], probe = ReleaseProbe(log)](CommandOutcome outcome) {
                         answer.outcome = std::move(outcome);
                         answer.thread = std::this_thread::get_id();
                       });
  }
  // Waits for the replies to be released, not merely called, because the thread of release is
  // checked below.
  ASSERT_TRUE(pump_main_until([&] { return log->released().size() == 3; }, 10000));
  EXPECT_EQ(std::get<Json>(*answers[0].outcome), "done");
  EXPECT_EQ(std::get<CommandError>(*answers[1].outcome).message, "disk on fire");
  EXPECT_EQ(std::get<CommandError>(*answers[2].outcome).message, "unknown error");
  const auto main_thread = std::this_thread::get_id();
  for (const auto& answer : answers) EXPECT_EQ(answer.thread, main_thread);
  for (const auto& thread : log->threads) EXPECT_EQ(thread, main_thread);
}

TEST(MainLoop, EndsWithTheCodeOfTheQuit) {
  post_to_main([] { quit_main_loop(3); });
  EXPECT_EQ(run_main_loop(), 3);
  // A quit asked for before the loop runs ends the next one at once; the one after runs again.
  quit_main_loop(7);
  EXPECT_EQ(run_main_loop(), 7);
  bool ran = false;
  post_to_main([&] {
    ran = true;
    quit_main_loop(0);
  });
  EXPECT_EQ(run_main_loop(), 0);
  EXPECT_TRUE(ran);
}

// Another runner of the loop (the application's own run) is ended by the same quit.
TEST(MainLoop, AnotherRunnerEndsWithTheQuitToo) {
  // The runner posts a quit and pumps until `stops` rises, so it can return early only if
  // quit_main_loop calls the driver's stop.
  int runs = 0;
  int stops = 0;
  const LoopDriver driver{[&] {
                            ++runs;
                            post_to_main([] { quit_main_loop(4); });
                            pump_main_until([&] { return stops > 0; }, 10000);
                          },
                          [&] { ++stops; }};
  EXPECT_EQ(run_main_loop(driver), 4);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(stops, 1);
  // Asked for before the run: the runner never starts.
  quit_main_loop(9);
  // Neither function is called this time: the pending quit skips `run`, and no runner was active
  // to stop when it was made.
  EXPECT_EQ(run_main_loop(driver), 9);
  EXPECT_EQ(runs, 1);
}

// A session that ends sends SIGTERM: the loop ends as if the window closed.
TEST(MainLoop, EndsOnTerminationSignals) {
  quit_main_loop_on_termination_signals();
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // Raised from a task so that the loop is already running when the signal arrives. The handlers
    // stay installed after firing, so one registration serves all three rounds.
    post_to_main([signal] { ::raise(signal); });
    EXPECT_EQ(run_main_loop(), 0) << "signal " << signal;
  }
}

}  // namespace
}  // namespace tolmar
