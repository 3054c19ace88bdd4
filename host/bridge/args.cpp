/*
 * Looks up arguments by name in a JSON object and converts them, throwing std::invalid_argument
 * when one has the wrong type or a required one is absent. Lookups go through find(), which treats
 * null as absent, and failures go through wrong(), which builds the text. The optional readers
 * return nullopt for an absent argument but still reject a mistyped one.
 */
#include "bridge/args.hpp"

#include <stdexcept>

namespace tolmar {
namespace {
const nlohmann::json kEmpty = nlohmann::json::object();
}

// Anything but an object is read as an empty one. Only a reference is kept, so the JSON passed in
// must outlive this object.
Args::Args(std::string op, const nlohmann::json& args)
    : op_(std::move(op)), args_(args.is_object() ? args : kEmpty) {}

// Looks the argument up again to tell the two failures apart: absent or null is "missing",
// anything else has the wrong type.
void Args::wrong(const char* name, const char* expected) const {
  const auto* found = find(name);
  if (found == nullptr)
    throw std::invalid_argument(op_ + ": missing argument \"" + prefix_ + name + "\"");
  throw std::invalid_argument(op_ + ": argument \"" + prefix_ + name + "\" must be " + expected);
}

const nlohmann::json* Args::find(const char* name) const {
  auto it = args_.find(name);
  if (it == args_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string Args::text(const char* name) const {
  const auto* v = find(name);
  if (v == nullptr || !v->is_string()) wrong(name, "a string");
  return v->get<std::string>();
}

std::optional<std::string> Args::optional_text(const char* name) const {
  if (find(name) == nullptr) return std::nullopt;
  return text(name);
}

long long Args::integer(const char* name) const {
  const auto* v = find(name);
  if (v == nullptr || !v->is_number_integer()) wrong(name, "an integer");
  return v->get<long long>();
}

std::optional<long long> Args::optional_integer(const char* name) const {
  if (find(name) == nullptr) return std::nullopt;
  return integer(name);
}

std::optional<bool> Args::optional_flag(const char* name) const {
  const auto* v = find(name);
  if (v == nullptr) return std::nullopt;
  if (!v->is_boolean()) wrong(name, "true or false");
  return v->get<bool>();
}

std::vector<std::string> Args::texts(const char* name) const {
  const auto* v = find(name);
  if (v == nullptr || !v->is_array()) wrong(name, "an array of strings");
  std::vector<std::string> out;
  for (const auto& item : *v) {
    if (!item.is_string()) wrong(name, "an array of strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}

nlohmann::json Args::value(const char* name) const {
  const auto* v = find(name);
  return v ? *v : nlohmann::json();
}

Args Args::object(const char* name) const {
  const auto* v = find(name);
  if (v != nullptr && !v->is_object()) wrong(name, "an object");
  Args nested(op_, v ? *v : kEmpty);
  // Prefixes add up with depth, so a bad "recursive" inside "options" is reported as
  // "options.recursive".
  nested.prefix_ = prefix_ + name + ".";
  return nested;
}

}  // namespace tolmar
