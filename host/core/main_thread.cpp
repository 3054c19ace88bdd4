/*
 * Carries work to the default GLib context and runs the loop that serves it. The quit state is
 * plain, unlocked data because the main thread alone touches it: quit_main_loop records a code and
 * a flag, then stops the runner if one is active, and run_main_loop clears both on its way out. A
 * quit therefore ends exactly one run, the current one or else the next.
 */
#include "core/main_thread.hpp"

#include <glib-unix.h>
#include <glib.h>
#include <signal.h>

#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <utility>

#include "core/owned.hpp"

namespace tolmar {
namespace {

// The main thread's alone, like the loop.
const std::function<void()>* running_stop = nullptr;
bool quit_requested = false;
int exit_code = 0;

}  // namespace

void post_to_main(std::function<void()> task) {
  // Ownership passes to the idle source; its destroy notify frees the task.
  auto boxed = std::make_unique<std::function<void()>>(std::move(task));
  // Default priority lets tasks take turns with ordinary event sources instead of waiting until
  // those are idle.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        run_guarded("a main-loop task", *static_cast<std::function<void()>*>(data));
        return G_SOURCE_REMOVE;
      },
      boxed.release(), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

bool run_guarded(std::string_view where, const std::function<void()>& work) noexcept {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    // Printing may throw too, and that must not leave a noexcept function.
    try {
      std::cout << "⚠️ " << where << " failed: " << e.what() << std::endl;
    } catch (...) {
    }
  } catch (...) {
    try {
      std::cout << "⚠️ " << where << " failed" << std::endl;
    } catch (...) {
    }
  }
  return false;
}

bool pump_main_until(const std::function<bool()>& done, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    // Never blocks in the context, so a condition another thread makes true is noticed within
    // about a millisecond.
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return done();
}

int run_main_loop(const LoopDriver& driver) {
  running_stop = &driver.stop;
  if (!quit_requested) driver.run();
  running_stop = nullptr;
  quit_requested = false;
  return std::exchange(exit_code, 0);
}

int run_main_loop() {
  const Owned<GMainLoop, g_main_loop_unref> loop(g_main_loop_new(nullptr, FALSE));
  GMainLoop* raw = loop.get();
  return run_main_loop({[raw] { g_main_loop_run(raw); }, [raw] { g_main_loop_quit(raw); }});
}

void quit_main_loop(int code) {
  exit_code = code;
  quit_requested = true;
  if (running_stop != nullptr) (*running_stop)();
}

void quit_main_loop_on_termination_signals() {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(
        signal,
        +[](gpointer) -> gboolean {
          // GLib calls this from the loop, not inside the signal handler, so ordinary code may run
          // here.
          quit_main_loop(0);
          return G_SOURCE_CONTINUE;
        },
        nullptr);
}

}  // namespace tolmar
