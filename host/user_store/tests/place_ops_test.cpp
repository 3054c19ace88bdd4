// Settings, reading and listening places, history: what each operation keeps and answers.
#include "store_fixture.hpp"

namespace tolmar::user_store::testing {
namespace {

TEST_F(StoreTest, SettingsKeepAnyJsonValueAndNullDeletes) {
  // The braces decide the type: a list of pairs that start with a string becomes an object, while
  // two plain strings become an array.
  const json values[] = {
      4, "dark", {{"left", "fr-fr"}, {"stacked", false}}, {"fr-fr", "de-de"}, false};
  for (const auto& value : values) {
    call("setting_set", {{"key", "k"}, {"value", value}});
    // Compared as text because json's == holds 4 and 4.0 equal; the dump also shows a number that
    // changed its type on the way.
    EXPECT_EQ(call("setting_get", {{"key", "k"}}).dump(), value.dump());
  }
  call("setting_set", {{"key", "k"}, {"value", nullptr}});
  // A deleted key and one never set give the same null, so a caller cannot tell them apart.
  EXPECT_EQ(call("setting_get", {{"key", "k"}}), nullptr);
  EXPECT_EQ(call("setting_get", {{"key", "never.set"}}), nullptr);
}

TEST_F(StoreTest, ReadingAnswersThePlaceTheLastSermonAndTheReadMarksOfOneLanguage) {
  call("reading_set", {{"lang", "fr-fr"}, {"sermon", 1}, {"verse", 3}});
  call("reading_set", {{"lang", "fr-fr"}, {"sermon", 12}, {"verse", 8}, {"finished", true}});
  call("reading_set", {{"lang", "en-en"}, {"sermon", 5}, {"verse", 2}});
  // Moves the clock so that the last write to sermon 1 bears a stamp of its own, kNoon + 1000.
  now_ms += 1000;
  call("reading_set", {{"lang", "fr-fr"}, {"sermon", 1}, {"verse", 7}});
  EXPECT_EQ(call("reading_get", {{"lang", "fr-fr"}, {"sermon", 1}}),
            Json({{"verse", 7}, {"read", false}, {"updated", kNoon + 1000}}));
  EXPECT_EQ(call("reading_get", {{"lang", "fr-fr"}, {"sermon", 2}}), nullptr);
  // Sermon 1 was written after 12, so it is the last place although 12 is further on; en-en keeps
  // its own.
  EXPECT_EQ(call("reading_last", {{"lang", "fr-fr"}})["sermon"], 1);
  EXPECT_EQ(call("reading_last", {{"lang", "en-en"}})["sermon"], 5);
  EXPECT_EQ(call("reading_last", {{"lang", "de-de"}}), nullptr);
  EXPECT_EQ(call("reading_marks", {{"lang", "fr-fr"}}),
            Json::parse(R"([{"sermon":1,"read":false},{"sermon":12,"read":true}])"));
}

TEST_F(StoreTest, TheLastSermonIsTheOneWrittenLastWithinOneMillisecond) {
  // The clock stands still, so all four writes share one stamp and the time alone cannot tell
  // which came last.
  for (const int sermon : {3, 9, 3, 7})
    call("reading_set", {{"lang", "fr-fr"}, {"sermon", sermon}, {"verse", 1}});
  EXPECT_EQ(call("reading_last", {{"lang", "fr-fr"}})["sermon"], 7);
  // Sermon 3 already has a record and is the lowest number here, so an update must renew its place
  // in the order as a new record does.
  call("reading_set", {{"lang", "fr-fr"}, {"sermon", 3}, {"verse", 2}});
  EXPECT_EQ(call("reading_last", {{"lang", "fr-fr"}})["sermon"], 3);
}

TEST_F(StoreTest, ASermonStaysReadUntilMarkedUnreadAndItsRecordingsWithIt) {
  call("reading_set", {{"lang", "fr-fr"}, {"sermon", 1}, {"verse", 40}, {"finished", true}});
  // A write without "finished" moves the verse back to 2 but leaves the read mark set.
  call("reading_set", {{"lang", "fr-fr"}, {"sermon", 1}, {"verse", 2}});
  EXPECT_EQ(call("reading_get", {{"lang", "fr-fr"}, {"sermon", 1}})["read"], true);
  // Sermon 12's keys start with "fr-fr/sermon/1" too, but not with "fr-fr/sermon/1/".
  const std::string tracks[] = {"fr-fr/sermon/1/a7", "fr-fr/sermon/1/b", "fr-fr/sermon/12/a7",
                                "en-en/sermon/1/a7", "fr-fr/hymn/1"};
  // All five start as heard, so any false found below was caused by reading_unread.
  for (const auto& t : tracks)
    call("listening_set", {{"track", t}, {"position", 60}, {"duration", 60}, {"finished", true}});
  call("reading_unread", {{"lang", "fr-fr"}, {"sermon", 1}});
  // Only the mark goes; the verse stays where the second write put it.
  EXPECT_EQ(call("reading_get", {{"lang", "fr-fr"}, {"sermon", 1}}),
            Json({{"verse", 2}, {"read", false}, {"updated", kNoon}}));
  const auto heard = call("listening_many", {{"tracks", tracks}});
  std::vector<bool> marks;
  // Needs a record for each track, since heard is const and its operator[] must not be given an
  // absent key.
  for (const auto& t : tracks) marks.push_back(heard[t]["heard"].get<bool>());
  // In the order of tracks: the two recordings of French sermon 1 lose the mark, while sermon 12,
  // the English sermon and the hymn keep it.
  EXPECT_EQ(marks, (std::vector<bool>{false, false, true, true, true}));
}

TEST_F(StoreTest, ListeningKeepsPositionDurationAndTheHeardMark) {
  const json track = {{"track", "fr-fr/hymn/12"}};
  call("listening_set", {{"track", "fr-fr/hymn/12"}, {"position", 599.5}, {"duration", 1200.25}});
  EXPECT_EQ(
      call("listening_get", track),
      Json({{"position", 599.5}, {"duration", 1200.25}, {"heard", false}, {"updated", kNoon}}));
  call("listening_set",
       {{"track", "fr-fr/hymn/12"}, {"position", 1200}, {"duration", 1200}, {"finished", true}});
  // Listening again from near the start does not take the heard mark away; listening_unheard does,
  // and leaves the position at 10.
  call("listening_set", {{"track", "fr-fr/hymn/12"}, {"position", 10}, {"duration", 1200}});
  EXPECT_EQ(call("listening_get", track)["heard"], true);
  call("listening_unheard", track);
  EXPECT_EQ(call("listening_get", track)["heard"], false);
  EXPECT_EQ(call("listening_get", track)["position"], 10.0);
  EXPECT_EQ(call("listening_get", {{"track", "fr-fr/hymn/13"}}), nullptr);
  // A track without a record is left out of the answer, where listening_get gives null for it; the
  // entries also carry no "updated".
  EXPECT_EQ(
      call("listening_many", {{"tracks", {"fr-fr/hymn/13", "fr-fr/hymn/12"}}}),
      Json({{"fr-fr/hymn/12", {{"position", 10.0}, {"duration", 1200.0}, {"heard", false}}}}));
}

TEST_F(StoreTest, HistoryIsEmptyAtFirstThenKeepsTheLast200Steps) {
  EXPECT_EQ(call("history_get"), Json({{"steps", Json::array()}, {"index", -1}}));
  struct Case {
    int count, index, kept;
  };
  // The index moves with the steps cut from the front. Of 250 steps 50 go, so 249 becomes 199 and
  // 100 becomes 50, while 10 pointed at a step now gone and becomes 0. With 200 steps nothing is
  // cut, and -1 stays -1.
  for (const Case c : {Case{250, 249, 199}, Case{250, 100, 50}, Case{250, 10, 0},
                       Case{200, 150, 150}, Case{3, -1, -1}}) {
    json steps = json::array();
    for (int i = 0; i < c.count; ++i)
      steps.push_back({{"lang", "fr-fr"}, {"sermon", i}, {"verse", 1}});
    call("history_set", {{"steps", steps}, {"index", c.index}});
    // Starts the store again so the answer comes from the file.
    open();
    const auto history = call("history_get");
    // The first step expected to remain: 50 for 250 steps, 0 for 200 or fewer.
    const auto first = static_cast<std::ptrdiff_t>(c.count > 200 ? c.count - 200 : 0);
    EXPECT_EQ(history["steps"].dump(), json(steps.begin() + first, steps.end()).dump()) << c.count;
    EXPECT_EQ(history["index"], c.kept) << c.count << " " << c.index;
  }
}

}  // namespace
}  // namespace tolmar::user_store::testing
