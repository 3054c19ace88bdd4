// Hands work to the GLib main loop, which owns the window and every reply to the page.
#pragma once

#include <functional>

namespace tolmar {

// Runs `task` on the thread that runs the default GLib main context (soon, not now).
void post_to_main(std::function<void()> task);

// Runs the default main context until `done()` holds or `timeout_ms` passes; for tests and
// for code that must wait on the main thread. Returns done().
bool pump_main_until(const std::function<bool()>& done, int timeout_ms);

}  // namespace tolmar
