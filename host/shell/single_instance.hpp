// One running program per user session: a later start shows the running window and ends, so two
// processes never write the same databases. The session bus decides: the first start owns the
// application's id there and answers the standard application interface's Activate.
#pragma once

#include <gio/gio.h>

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
  // Runs on the main thread when a later start asks for the window; its startup id, if any.
  using ShowFn = std::function<void(const std::string& startup_id)>;

  // Claims `app_id` on the session bus when `unique`. A second start prints one line.
  static SingleInstance claim(const std::string& app_id, bool unique);

  Role role() const { return role_; }
  // The first instance: `show` answers every later start.
  void on_activate(ShowFn show);

  SingleInstance(SingleInstance&&) noexcept;
  SingleInstance& operator=(SingleInstance&&) = delete;
  ~SingleInstance();

 private:
  SingleInstance() = default;
  Role role_ = Role::alone;
  std::string app_id_;
  GObjectPtr<GDBusConnection> bus_;
  guint registration_ = 0;
  std::unique_ptr<ShowFn> show_;
};

}  // namespace tolmar
