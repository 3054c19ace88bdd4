// Hands work to the GLib main loop, which owns the window and every reply to the page.
#pragma once

#include <functional>
#include <string_view>

namespace tolmar {

// Runs `task` on the thread that runs the default GLib main context (soon, not now). A task that
// throws is reported on standard output; the loop goes on. A task posted once the loop has ended
// for good (a worker finishing its queue at the close) is never run, so never against a window
// that has gone, nor released: nothing turns the loop again, and it ends with the process.
void post_to_main(std::function<void()> task);

// Runs `work`, reporting on standard output anything it throws: the guard of every callback that
// GLib, GTK, WebKit or libsoup call, since an exception leaving one ends the process. True when
// `work` ran to its end.
bool run_guarded(std::string_view where, const std::function<void()>& work) noexcept;

// Runs the default main context until `done()` holds or `timeout_ms` passes; for tests and
// for code that must wait on the main thread. Returns done().
bool pump_main_until(const std::function<bool()>& done, int timeout_ms);

// Runs the default main context until quit_main_loop(); returns the code it was given. A quit
// asked for before the loop runs ends it at once.
int run_main_loop();

// The same through another runner of the default main context (a GApplication's own run):
// `run` returns once `stop` has been called, which quit_main_loop() does.
struct LoopDriver {
  std::function<void()> run;
  std::function<void()> stop;
};
int run_main_loop(const LoopDriver& driver);

// Ends run_main_loop() with `code`; called on the main thread. The application's one way to
// end: whatever the code after the loop owns (workers, downloads, updates) stops before the
// static destructors run.
void quit_main_loop(int code);

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C) end the main loop like a close of the
// window, with code 0: the work the main thread is doing finishes first, so no file is left half
// written. Call once, on the main thread.
void quit_main_loop_on_termination_signals();

}  // namespace tolmar
