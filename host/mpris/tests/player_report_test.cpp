// The page's report of its player, as the host accepts it or refuses it.
#include "mpris/player_report.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tolmar::mpris {
namespace {

using nlohmann::json;

// The comparison covers every field of the report, so one that is not read, or gets another
// default, fails here. Whole numbers such as 1200 are accepted for fields held as floating point,
// and a position of 31 with a length of 30 is stored as 30.
TEST(PlayerReport, AcceptsTheFieldsAndFillsWhatIsLeftOut) {
  const json full = {{"title", "12 : The vigil"}, {"artist", "Tolmar"}, {"playing", true},
                     {"position", 61.5},          {"duration", 1200},   {"canNext", true},
                     {"canPrevious", false},      {"rate", 1.5}};
  EXPECT_EQ(parse_player_report(full), (PlayerReport{.title = "12 : The vigil",
                                                     .artist = "Tolmar",
                                                     .playing = true,
                                                     .position = 61.5,
                                                     .duration = 1200,
                                                     .can_next = true,
                                                     .can_previous = false,
                                                     .rate = 1.5}));
  // Only a title: paused at the start, length unknown, normal speed.
  EXPECT_EQ(parse_player_report(json{{"title", "Hymn"}}), (PlayerReport{.title = "Hymn"}));
  // The element may stand a little past a length it has not corrected yet.
  EXPECT_EQ(parse_player_report(json{{"title", "Hymn"}, {"position", 31}, {"duration", 30}}),
            (PlayerReport{.title = "Hymn", .position = 30, .duration = 30}));
}

// The title decides alone: with an empty one, playing and a position of 40 are dropped, and the
// result equals a default report, down to its rate of 1.
TEST(PlayerReport, WithoutATitleThePlayerIsClosedWhateverElseItSays) {
  for (const json& args : {json::object(), json{{"title", nullptr}},
                           json{{"title", ""}, {"playing", true}, {"position", 40}}})
    EXPECT_EQ(parse_player_report(args), PlayerReport{}) << args;
}

TEST(PlayerReport, RefusesWrongValuesNamingTheArgument) {
  // JSON text cannot express infinity, but a json value built in C++ can hold it.
  const double infinity = std::numeric_limits<double>::infinity();
  // The cases for other fields carry a valid title, since without one the report would mean a
  // closed player and be accepted. Negative numbers get the same message as infinity, so a rate of
  // -2 is refused by that check, while 0 passes it and meets the one for values above zero.
  const struct {
    json args;
    const char* error;
  } cases[] = {
      {json::array(), "plugin:mpris|update: arguments must be an object"},
      {{{"title", 12}}, "argument \"title\" must be a string"},
      {{{"title", "t"}, {"artist", json::array()}}, "argument \"artist\" must be a string"},
      {{{"title", "t"}, {"playing", "yes"}}, "argument \"playing\" must be true or false"},
      {{{"title", "t"}, {"canNext", 1}}, "argument \"canNext\" must be true or false"},
      {{{"title", "t"}, {"canPrevious", "no"}}, "argument \"canPrevious\" must be true or false"},
      {{{"title", "t"}, {"position", "10"}}, "argument \"position\" must be a number"},
      {{{"title", "t"}, {"position", -1}}, "argument \"position\" must be a finite number"},
      {{{"title", "t"}, {"duration", infinity}}, "argument \"duration\" must be a finite number"},
      {{{"title", "t"}, {"rate", -2}}, "argument \"rate\" must be a finite number"},
      {{{"title", "t"}, {"rate", 0}}, "argument \"rate\" must be above zero"},
  };
  for (const auto& c : cases) {
    try {
      // Only std::invalid_argument counts as a refusal: a normal return is recorded as a failure,
      // and another type of exception is not caught here and fails the test.
      parse_player_report(c.args);
      ADD_FAILURE() << "accepted " << c.args;
    } catch (const std::invalid_argument& e) {
      // The expected text may stand anywhere in the message, so most cases leave out the
      // operation's name.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      // rfind with position 0 looks only at the start of the message, which must be the
      // operation's name.
      EXPECT_EQ(std::string(e.what()).rfind("plugin:mpris|update", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace tolmar::mpris
