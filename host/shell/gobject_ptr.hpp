// Owning pointers for GLib/GObject references, so nothing is unreferenced by hand.
#pragma once

#include <glib-object.h>

#include <memory>
#include <string>

namespace tolmar {

// The deleter gives back exactly one reference, so wrap a pointer only when its reference is
// owned; a borrowed one would be released twice.
struct GObjectUnref {
  void operator()(gpointer p) const {
    if (p != nullptr) g_object_unref(p);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GBytesUnref {
  void operator()(GBytes* p) const {
    if (p != nullptr) g_bytes_unref(p);
  }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

struct GErrorFree {
  void operator()(GError* p) const {
    if (p != nullptr) g_error_free(p);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

// Wraps a GError** out-parameter: `call(error.out())`, then test `error`.
class ErrorSlot {
 public:
  // GLib wants the error location to be null going in, so use a fresh slot for each call that can
  // fail.
  GError** out() { return &raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  // Gives an empty string when the call succeeded. The text is copied, so it outlives the GError
  // that the destructor frees.
  std::string message() const { return raw_ != nullptr ? raw_->message : ""; }
  ~ErrorSlot() {
    if (raw_ != nullptr) g_error_free(raw_);
  }

 private:
  GError* raw_ = nullptr;
};

}  // namespace tolmar
