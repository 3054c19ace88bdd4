// Owning pointers for the C libraries' resources (GLib, GObject, WebKit, libsoup, Cairo, Pango,
// SQLite, libcurl): one family, `Owned<T, release>`, so nothing in the host is released by hand.
// A room names the aliases of its own library beside its code; GLib's are here for everyone.
#pragma once

#include <glib-object.h>

#include <memory>
#include <string>

namespace tolmar {

template <auto Release>
struct Releaser {
  template <typename T>
  void operator()(T* p) const {
    if (p != nullptr) Release(p);
  }
};

template <typename T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

template <typename T>
using GObjectPtr = Owned<T, g_object_unref>;
using GBytesPtr = Owned<GBytes, g_bytes_unref>;
using GErrorPtr = Owned<GError, g_error_free>;
using GCharPtr = Owned<gchar, g_free>;
using GVariantPtr = Owned<GVariant, g_variant_unref>;

// A new reference to `object`, owned.
template <typename T>
GObjectPtr<T> add_ref(T* object) {
  return GObjectPtr<T>(static_cast<T*>(g_object_ref(object)));
}

// Owns the error a GLib call reports through its GError** argument: `call(error.out())`, then
// test `error`.
class ErrorSlot {
 public:
  ErrorSlot() = default;
  ErrorSlot(const ErrorSlot&) = delete;
  ErrorSlot& operator=(const ErrorSlot&) = delete;
  ~ErrorSlot() { adopt(); }

  GError** out() {
    adopt();
    owned_.reset();
    return &raw_;
  }
  GError* get() {
    adopt();
    return owned_.get();
  }
  explicit operator bool() const { return raw_ != nullptr || owned_ != nullptr; }
  std::string message() {
    GError* error = get();
    return error != nullptr ? error->message : "";
  }

 private:
  // The call writes a plain pointer; the owner takes it over before anything else looks.
  void adopt() {
    if (raw_ != nullptr) owned_.reset(raw_);
    raw_ = nullptr;
  }
  GError* raw_ = nullptr;
  GErrorPtr owned_;
};

// Owns a number GLib hands out for something it keeps (a bus name's ownership, a source):
// released once, when the owner goes. Zero is none.
template <auto Release>
class OwnedId {
 public:
  OwnedId() = default;
  explicit OwnedId(guint id) : id_(id) {}
  OwnedId(OwnedId&& other) noexcept : id_(other.release()) {}
  OwnedId& operator=(OwnedId&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~OwnedId() { reset(); }

  guint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset(guint id = 0) {
    if (id_ != 0) Release(id_);
    id_ = id;
  }
  guint release() {
    const guint id = id_;
    id_ = 0;
    return id;
  }

 private:
  guint id_ = 0;
};

}  // namespace tolmar
