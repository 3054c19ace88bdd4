// What the store refuses, with the text that names the operation and the argument; and the
// largest values it takes.
#include "store_fixture.hpp"

namespace tolmar::user_store::testing {

json mark(json overrides = json::object());

namespace {

std::string repeat(std::size_t n, const std::string& unit = "x") {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += unit;
  return out;
}

json without(json object, const char* key) {
  object.erase(key);
  return object;
}

struct Refusal {
  const char* what;
  const char* op;
  json args;
  const char* message;
};

TEST_F(StoreTest, RefusesWhatBreaksItsRules) {
  const json one_step = json::array({json::object()});
  const Refusal cases[] = {
      {"unknown operation", "vacuum", {}, "plugin:user|vacuum is not supported by this host"},
      {"key with capitals",
       "setting_get",
       {{"key", "Theme"}},
       "setting_get: argument \"key\" must be"},
      {"key of 65", "setting_get", {{"key", repeat(65)}}, "argument \"key\" must be"},
      {"setting over 16 KB",
       "setting_set",
       {{"key", "k"}, {"value", repeat(16400)}},
       "at most 16384"},
      {"setting without value", "setting_set", {{"key", "k"}}, "missing argument \"value\""},
      {"language over 4 KB", "reading_last", {{"lang", repeat(4097)}}, "argument \"lang\" must be"},
      {"empty language", "reading_last", {{"lang", ""}}, "argument \"lang\" must be"},
      {"sermon as text",
       "reading_get",
       {{"lang", "fr-fr"}, {"sermon", "12"}},
       "\"sermon\" must be"},
      {"fractional verse",
       "reading_set",
       {{"lang", "l"}, {"sermon", 1}, {"verse", 1.5}},
       "\"verse\" must be"},
      {"negative sermon", "reading_get", {{"lang", "l"}, {"sermon", -1}}, "\"sermon\" must be"},
      {"huge sermon", "reading_get", {{"lang", "l"}, {"sermon", 1e300}}, "\"sermon\" must be"},
      {"finished as text",
       "reading_set",
       {{"lang", "l"}, {"sermon", 1}, {"verse", 1}, {"finished", "y"}},
       "true or false"},
      {"no position",
       "listening_set",
       {{"track", "t"}, {"duration", 1}},
       "missing argument \"position\""},
      {"negative position",
       "listening_set",
       {{"track", "t"}, {"position", -1}, {"duration", 1}},
       "finite"},
      {"track of 513", "listening_get", {{"track", repeat(513)}}, "\"track\" must be"},
      {"2001 tracks",
       "listening_many",
       {{"tracks", std::vector<std::string>(2001, "t")}},
       "at most 2000"},
      {"track as number", "listening_many", {{"tracks", {"t", 5}}}, "\"tracks[1]\" must be"},
      {"step over 1 KB",
       "history_set",
       {{"steps", {{{"a", repeat(1100)}}}}, {"index", 0}},
       "at most 1024"},
      {"step as list", "history_set", {{"steps", {{1}}}, {"index", 0}}, "\"steps[0]\" must be"},
      {"index past steps", "history_set", {{"steps", one_step}, {"index", 1}}, "\"index\" must be"},
      {"mark without quote", "mark_put", {{"mark", without(mark(), "quote")}}, "\"mark.quote\""},
      {"unknown kind", "mark_put", {{"mark", mark({{"kind", "star"}})}}, "\"mark.kind\""},
      {"range backwards", "mark_put", {{"mark", mark({{"start", 5}, {"end", 4}})}}, "\"mark.end\""},
      {"context of 65", "mark_put", {{"mark", mark({{"before", repeat(65)}})}}, "at most 64"},
      {"note over 64 KB", "mark_put", {{"mark", mark({{"note", repeat(65537)}})}}, "at most 65536"},
      {"placed missing", "mark_put", {{"mark", without(mark(), "placed")}}, "\"mark.placed\""},
      {"mark as text", "mark_put", {{"mark", "m"}}, "\"mark\" must be an object"},
      {"no mark", "mark_put", json::object(), "missing argument \"mark\""},
  };
  for (const auto& c : cases) {
    const std::string message = refusal(c.op, c.args);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(message.rfind("plugin:user|", 0), 0u) << c.what << ": " << message;
  }
}

TEST_F(StoreTest, TakesTheLargestValuesAllowed) {
  call("setting_set", {{"key", repeat(64, "a")}, {"value", repeat(16382)}});
  call("mark_put", {{"mark", mark({{"before", repeat(64, "é")}, {"note", repeat(65536)}})}});
  call("listening_get", {{"track", repeat(512, "é")}});
  call("listening_many", {{"tracks", std::vector<std::string>(2000, "t")}});
}

}  // namespace
}  // namespace tolmar::user_store::testing
