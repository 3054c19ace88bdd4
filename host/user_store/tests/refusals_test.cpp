// What the store refuses, with the exact text: the cases the front end's bridge double runs too
// (tests/user-store/refusals.json), so the two refuse alike; and the largest values it takes.
#include "store_fixture.hpp"

namespace tolmar::user_store::testing {

json mark(json overrides = json::object());

namespace {

const json& shared() {
  static const json doc = json::parse(
      tolmar::testing::read_text(fs::path(TOLMAR_SOURCE_DIR) / "tests/user-store/refusals.json"));
  return doc;
}

// The file's shorthands made into the values they stand for.
json expand(const json& value) {
  if (value.is_array()) {
    json out = json::array();
    for (const auto& item : value) out.push_back(expand(item));
    return out;
  }
  if (!value.is_object()) return value;
  if (value.contains("$repeat")) {
    const auto& r = value["$repeat"];
    const std::string unit = r[0];
    const std::size_t n = r[1];
    if (r.size() > 2) return json(std::vector<std::string>(n, unit));
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += unit;
    return text;
  }
  if (value.contains("$mark")) {
    json m = shared()["mark"];
    m.update(expand(value["$mark"]));
    if (value.contains("$without")) m.erase(value["$without"].get<std::string>());
    return m;
  }
  json out = json::object();
  for (const auto& [key, item] : value.items()) out[key] = expand(item);
  return out;
}

std::string repeat(std::size_t n, const std::string& unit = "x") {
  return expand(json{{"$repeat", {unit, n}}});
}

TEST_F(StoreTest, RefusesWhatBreaksItsRulesWithTheTextThatNamesTheArgument) {
  ASSERT_GE(shared()["cases"].size(), 20u);
  for (const auto& c : shared()["cases"])
    EXPECT_EQ(refusal(c["op"], expand(c["args"])), c["message"].get<std::string>()) << c["what"];
  EXPECT_EQ(refusal("vacuum", json::object()), "plugin:user|vacuum is not supported by this host");
}

TEST_F(StoreTest, TakesTheLargestValuesAllowed) {
  call("setting_set", {{"key", repeat(64, "a")}, {"value", repeat(16382)}});
  call("mark_put", {{"mark", mark({{"before", repeat(64, "é")}, {"note", repeat(65536)}})}});
  call("listening_get", {{"track", repeat(512, "é")}});
  call("listening_many", {{"tracks", std::vector<std::string>(2000, "t")}});
}

}  // namespace
}  // namespace tolmar::user_store::testing
