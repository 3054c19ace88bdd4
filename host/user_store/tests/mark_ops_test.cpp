// Marks: put, list, delete, and an import that adds each mark once.
#include "store_fixture.hpp"

namespace tolmar::user_store::testing {
namespace {}  // namespace

// A complete mark that the store accepts, so each test spells out just the fields it is about.
json mark(json overrides = json::object()) {
  json m = {{"id", "6f1c0c52-8d8e-4a55-9b59-000000000001"},
            {"kind", "highlight"},
            {"lang", "fr-fr"},
            {"sermon", 1},
            {"verse", 3},
            {"start", 4},
            {"end", 12},
            {"quote", "la Parole"},
            {"before", "Au commencement était "},
            {"after", ", et la Parole"},
            {"color", 2},
            {"note", nullptr},
            {"placed", true},
            {"created", 1700000000000},
            {"updated", 1700000000000}};
  // Overrides replace whole top-level fields and may also set one to null, as with color.
  m.update(overrides);
  return m;
}

namespace {

// Keeps the order of the answer, so comparing ids also checks the sorting.
std::vector<std::string> ids(const Json& marks) {
  std::vector<std::string> out;
  for (const auto& m : marks) out.push_back(m["id"]);
  return out;
}

TEST_F(StoreTest, APutMarkIsStampedKeepsItsCreatedAndListsNewestFirst) {
  const auto first = call("mark_put", {{"mark", mark()}});
  // The mark is sent with 1700000000000 in both times; the store is expected to put its own clock
  // there instead.
  json expected = mark({{"created", kNoon}, {"updated", kNoon}});
  EXPECT_EQ(json::parse(first.dump()), expected);
  now_ms += 10;
  call("mark_put", {{"mark", mark({{"id", "b"}, {"lang", "en-en"}, {"color", nullptr}})}});
  now_ms += 10;
  // The same id again, 20 ms after the first put: this replaces the mark, so created stays at
  // kNoon and updated becomes kNoon + 20.
  const auto changed =
      call("mark_put", {{"mark", mark({{"kind", "note"}, {"note", "Voir aussi v.5"}})}});
  EXPECT_EQ(changed["created"], kNoon);
  EXPECT_EQ(changed["updated"], kNoon + 20);
  EXPECT_EQ(changed["note"], "Voir aussi v.5");
  // "b" was created later, but the first mark was changed last and leads, so the order follows
  // updated, not created.
  EXPECT_EQ(ids(call("marks_list")), (std::vector<std::string>{mark()["id"], "b"}));
  EXPECT_EQ(ids(call("marks_list", {{"lang", "en-en"}})), (std::vector<std::string>{"b"}));
  EXPECT_EQ(call("mark_delete", {{"id", mark()["id"]}}), true);
  // Deleting an id that is already gone answers false rather than failing.
  EXPECT_EQ(call("mark_delete", {{"id", mark()["id"]}}), false);
  EXPECT_EQ(call("marks_list", {{"lang", "fr-fr"}}), Json::array());
}

// Unlike mark_put, an import keeps the times it is given, and it recognizes a mark by its content
// as well as by its id.
TEST_F(StoreTest, AnImportAddsEachMarkOnceWithItsTimes) {
  const json marks = {
      mark(),
      mark({{"id", "2"},
            {"kind", "note"},
            {"note", "Une note\nsur deux lignes"},
            {"color", nullptr},
            {"updated", 1700000000002}}),
      mark({{"id", "3"}, {"placed", false}, {"verse", 9}, {"created", 5}, {"updated", 6}}),
  };
  EXPECT_EQ(call("marks_import", {{"marks", marks}}), Json({{"added", 3}, {"skipped", 0}}));
  // Repeating the import changes nothing: the three marks are counted as skipped.
  EXPECT_EQ(call("marks_import", {{"marks", marks}}), Json({{"added", 0}, {"skipped", 3}}));
  json other_id = marks[1];
  other_id["id"] = "other";
  // Only the id differs from marks[1], so this is the same mark and is skipped.
  EXPECT_EQ(call("marks_import", {{"marks", {other_id}}}), Json({{"added", 0}, {"skipped", 1}}));
  other_id["note"] = "autre";
  // A new note makes it a new mark; its twin in the same call is already there by then, hence one
  // added and one skipped.
  EXPECT_EQ(call("marks_import", {{"marks", {other_id, other_id}}}),
            Json({{"added", 1}, {"skipped", 1}}));
  const auto kept = call("marks_list");
  // The mark updated at 6 is the oldest and comes last, with its created 5 and updated 6 intact.
  EXPECT_EQ(json::parse(kept[3].dump()), marks[2]);
  EXPECT_EQ(ids(kept),
            (std::vector<std::string>{"2", "other", "6f1c0c52-8d8e-4a55-9b59-000000000001", "3"}));

  // Into an empty home: exactly the same marks.
  store.reset();
  // The store is closed first, so the folder is not removed under an open database.
  fs::remove_all(dir);
  EXPECT_EQ(call("marks_import", {{"marks", json::parse(kept.dump())}}),
            Json({{"added", 4}, {"skipped", 0}}));
  // Compares the whole list: ids, times, and the order of "2" and "other", whose times are equal.
  EXPECT_EQ(call("marks_list"), kept);
}

// The first mark is valid and the second is not, so an import that stored marks before meeting the
// bad one, and kept them, would fail here. The index in the text counts from 0.
TEST_F(StoreTest, AnImportWithOneRefusedMarkAddsNothing) {
  EXPECT_EQ(refusal("marks_import", {{"marks", {mark(), mark({{"id", "2"}, {"color", 7}})}}}),
            "plugin:user|marks_import: argument \"marks[1].color\" must be 0, 1, 2, 3 or null");
  EXPECT_EQ(call("marks_list"), Json::array());
}

}  // namespace
}  // namespace tolmar::user_store::testing
