// The user store's argument checks: every refusal names the operation and the argument; strings
// are bounded (4 KB, notes 64 KB), numbers finite, keys of one alphabet.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tolmar::user_store {

inline constexpr std::size_t kTextBytes = 4096;
inline constexpr std::size_t kNoteBytes = 65536;
inline constexpr std::size_t kSettingBytes = 16384;
inline constexpr std::size_t kStepBytes = 1024;
inline constexpr std::size_t kTrackChars = 512;
inline constexpr std::size_t kContextChars = 64;
inline constexpr std::size_t kTracksPerCall = 2000;

// Characters (code points) of UTF-8 text.
std::size_t characters(const std::string& text);

class StoreArgs {
 public:
  // `op` as the page names it ("plugin:user|reading_set"), for the texts.
  StoreArgs(std::string op, const nlohmann::json& args, std::string prefix = "");

  bool has(const char* name) const;
  const nlohmann::json* find(const char* name) const;
  [[noreturn]] void fail(const std::string& name, const std::string& expected) const;
  [[noreturn]] void wrong(const std::string& name, const std::string& expected) const;

  // A string of at most `bytes` bytes (and `chars` characters when given).
  std::string text(const char* name, std::size_t bytes = kTextBytes,
                   std::optional<std::size_t> chars = std::nullopt) const;
  // The same, not empty: a language, a track, an id.
  std::string name(const char* name, std::size_t chars = kTextBytes) const;
  std::optional<std::string> optional_text(const char* name, std::size_t bytes) const;
  std::string key() const;
  // A whole number of at least `min`.
  long long integer(const char* name, long long min = 0) const;
  std::optional<long long> optional_integer(const char* name) const;
  // A finite number of at least 0.
  double amount(const char* name) const;
  // Absent is false.
  bool flag(const char* name) const;
  // The argument as it came; a refusal when absent (null included) or not an array.
  const nlohmann::json& list(const char* name, std::size_t most) const;
  // Any JSON value, null included, of at most `bytes` bytes as text.
  const nlohmann::json& json(const char* name, std::size_t bytes) const;
  // The checks of an object inside the arguments (a mark), named "<name>." in texts.
  StoreArgs nested(const std::string& name, const nlohmann::json& value) const;

  const std::string& op() const { return op_; }

 private:
  std::string op_;
  std::string prefix_;
  const nlohmann::json& args_;
};

}  // namespace tolmar::user_store
