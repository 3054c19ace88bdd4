// One running program per user session: a later start shows the running window and ends, so two
// processes never write the same databases. GtkApplication keeps the rule, as on every GNOME
// desktop: the first start owns the application's id on the session bus, answers the standard
// application interface's Activate with its "activate" signal, and runs the main loop.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>

#include "core/owned.hpp"

namespace tolmar {

class SingleInstance {
 public:
  enum class Role {
    first,   // this process runs the window; later starts reach it
    second,  // another process runs it; it was asked to come to the front (or does not answer)
    alone,   // no uniqueness: no session bus, or not asked for (a test driver's own instance)
  };
  // Runs on the main thread when a later start asks for the window.
  using ShowFn = std::function<void()>;

  // Claims `app_id` on the session bus when `unique`. A second start prints one line.
  static SingleInstance claim(const std::string& app_id, bool unique);

  Role role() const { return role_; }
  // The first instance: `show` answers every later start.
  void on_activate(ShowFn show);
  // The main loop (core/main_thread's, ended by quit_main_loop()): the application's own run for
  // the first instance, which leaves the bus cleanly at its end.
  int run_main_loop();

  SingleInstance(SingleInstance&&) noexcept = default;
  SingleInstance& operator=(SingleInstance&&) = delete;
  ~SingleInstance();

 private:
  struct Activation {
    ShowFn show;
    bool skip_next = false;  // the application's own activation as its run starts
  };
  SingleInstance() = default;
  Role role_ = Role::alone;
  GObjectPtr<GtkApplication> app_;
  std::unique_ptr<Activation> activation_ = std::make_unique<Activation>();
  gulong handler_ = 0;
};

}  // namespace tolmar
