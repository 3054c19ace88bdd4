/*
 * Reads typed values out of a call's JSON arguments and throws std::invalid_argument for whatever
 * does not fit. The getters look a value up with find(), check its type and limits, and leave
 * through fail() or wrong(), neither of which returns. The arguments are held by reference, so the
 * JSON must outlive the StoreArgs and any pointer or reference it hands out.
 */
#include "user_store/store_args.hpp"

#include <cmath>
#include <limits>
#include <regex>
#include <stdexcept>

namespace tolmar::user_store {
namespace {
// Stands in for arguments that are no object. It has to be long-lived because args_ keeps a
// reference to it.
const nlohmann::json kEmpty = nlohmann::json::object();
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is two bytes, C3 A9, and
// counts as 1.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

StoreArgs::StoreArgs(std::string op, const nlohmann::json& args, std::string prefix)
    : op_(std::move(op)), prefix_(std::move(prefix)), args_(args.is_object() ? args : kEmpty) {}

// An explicit null counts as absent here, and so in the getters built on it; json() looks for
// itself because it accepts null.
const nlohmann::json* StoreArgs::find(const char* name) const {
  const auto it = args_.find(name);
  if (it == args_.end() || it->is_null()) return nullptr;
  return &*it;
}

bool StoreArgs::has(const char* name) const { return find(name) != nullptr; }

// Picks the text: "missing argument" when there is no value or a null, "must be" when a value is
// there but unfit.
void StoreArgs::fail(const std::string& name, const std::string& expected) const {
  if (has(name.c_str())) wrong(name, expected);
  throw std::invalid_argument(op_ + ": missing argument \"" + prefix_ + name + "\"");
}

void StoreArgs::wrong(const std::string& name, const std::string& expected) const {
  throw std::invalid_argument(op_ + ": argument \"" + prefix_ + name + "\" must be " + expected);
}

std::string StoreArgs::text(const char* name, std::size_t bytes,
                            std::optional<std::size_t> chars) const {
  const auto* v = find(name);
  if (v == nullptr || !v->is_string()) fail(name, "a string");
  const auto& s = v->get_ref<const std::string&>();
  // The byte limit comes first, so characters are counted only in text of bounded size.
  if (s.size() > bytes) wrong(name, "at most " + std::to_string(bytes) + " bytes");
  if (chars && characters(s) > *chars)
    wrong(name, "at most " + std::to_string(*chars) + " characters");
  return s;
}

// text() applies its default of 4096 bytes first, so a larger chars does not allow longer names.
std::string StoreArgs::name(const char* name, std::size_t chars) const {
  const std::string s = text(name);
  if (s.empty() || characters(s) > chars)
    wrong(name, "a string of 1 to " + std::to_string(chars) + " characters");
  return s;
}

std::optional<std::string> StoreArgs::optional_text(const char* name, std::size_t bytes) const {
  if (!has(name)) return std::nullopt;
  return text(name, bytes);
}

std::string StoreArgs::key() const {
  static const std::regex kKey("[a-z0-9_.-]{1,64}");
  const auto* v = find("key");
  // regex_match covers the whole string: "player.speed" passes, while "Player", an empty key or
  // one of 65 characters is refused.
  if (v == nullptr || !v->is_string() || !std::regex_match(v->get_ref<const std::string&>(), kKey))
    fail("key", "a key of [a-z0-9_.-]{1,64}");
  return v->get<std::string>();
}

long long StoreArgs::integer(const char* name, long long min) const {
  const auto* v = find(name);
  // A whole number the page can hold exactly (2^53), as a double or an integer on the wire.
  constexpr double kSafe = 9007199254740991.0;
  const std::string expected = "a whole number of at least " + std::to_string(min);
  if (v == nullptr || !v->is_number()) fail(name, expected);
  const double d = v->get<double>();
  // With min 0, 3 and 3.0 pass, 3.5 and -1 do not. The upper limit is 2^53 - 1, which also keeps
  // the cast below in range.
  if (!std::isfinite(d) || std::trunc(d) != d || d > kSafe || d < static_cast<double>(min))
    wrong(name, expected);
  return v->is_number_float() ? static_cast<long long>(d) : v->get<long long>();
}

std::optional<long long> StoreArgs::optional_integer(const char* name) const {
  if (!has(name)) return std::nullopt;
  return integer(name);
}

// There is no upper limit, and zero is allowed.
double StoreArgs::amount(const char* name) const {
  const auto* v = find(name);
  if (v == nullptr || !v->is_number()) fail(name, "a finite number of at least 0");
  const double d = v->get<double>();
  if (!std::isfinite(d) || d < 0) wrong(name, "a finite number of at least 0");
  return d;
}

bool StoreArgs::flag(const char* name) const {
  const auto* v = find(name);
  if (v == nullptr) return false;
  // No conversion is made: 1 or "true" is refused.
  if (!v->is_boolean()) wrong(name, "true or false");
  return v->get<bool>();
}

// The items themselves are not checked; that is left to the caller.
const nlohmann::json& StoreArgs::list(const char* name, std::size_t most) const {
  const auto* v = find(name);
  if (v == nullptr || !v->is_array()) fail(name, "an array");
  if (v->size() > most) wrong(name, "an array of at most " + std::to_string(most) + " items");
  return *v;
}

const nlohmann::json& StoreArgs::json(const char* name, std::size_t bytes) const {
  const auto it = args_.find(name);
  if (it == args_.end())
    throw std::invalid_argument(op_ + ": missing argument \"" + prefix_ + name + "\"");
  // Measured on the compact dump, quotes included: the string "ab" takes 4 bytes.
  if (it->dump().size() > bytes) wrong(name, "at most " + std::to_string(bytes) + " bytes as JSON");
  return *it;
}

// The prefix grows with each level: nested("marks[1]", m) reports a bad color as "marks[1].color".
// The result refers to value, which must outlive it.
StoreArgs StoreArgs::nested(const std::string& name, const nlohmann::json& value) const {
  if (value.is_null())
    throw std::invalid_argument(op_ + ": missing argument \"" + prefix_ + name + "\"");
  if (!value.is_object()) wrong(name, "an object");
  return StoreArgs(op_, value, prefix_ + name + ".");
}

}  // namespace tolmar::user_store
