/*
 * Checks the reading of a render_pdf body: splitting the frame into JSON and picture bytes, and
 * parsing the JSON into the document model. The model tests build JSON with the helpers, dump it
 * to text and compare the parsed fields. Most bad input is made by changing one value of a good
 * document, and the error must then name the place. The frame tests try lengths on both sides of
 * the limit.
 */
#include "pdf/document.hpp"

#include <gtest/gtest.h>

#include "model_builders.hpp"
#include "pdf/request.hpp"

namespace tolmar::pdf {
namespace {

using namespace testing;

TEST(PdfDocument, ReadsEveryFieldOfTheModel) {
  const json doc = document(
      {paragraph({run("1.", {{"bold", true}}), run(" voir "),
                  run("ici", {{"link", "https://example.org"}, {"italic", true}, {"size", 14}})},
                 12, "justify", {1, 2, 3, 4}, 1.5),
       chips({"[Tl.1v2]", "[Tl.3v4-5, 7]"}), picture_block()},
      "zh-CN");
  const Document parsed = parse_document(doc.dump());
  EXPECT_EQ(parsed.title, "Essai");
  EXPECT_EQ(parsed.language, "zh-CN");
  EXPECT_EQ(parsed.page_margin, 20);
  EXPECT_EQ(parsed.link_color.b, 1.0);
  ASSERT_EQ(parsed.blocks.size(), 3u);
  const auto& p = std::get<Paragraph>(parsed.blocks[0]);
  ASSERT_EQ(p.runs.size(), 3u);
  EXPECT_TRUE(p.runs[0].bold);
  EXPECT_FALSE(p.runs[1].bold);
  EXPECT_EQ(p.runs[2].link, "https://example.org");
  EXPECT_TRUE(p.runs[2].italic);
  EXPECT_EQ(p.runs[2].size, 14);
  EXPECT_EQ(p.align, Align::justify);
  EXPECT_EQ(p.line_height, 1.5);
  // Margins are listed left first and bottom last; the numbers differ, so a swap of these two
  // would show.
  EXPECT_EQ(p.margin.left, 1);
  EXPECT_EQ(p.margin.bottom, 4);
  const auto& c = std::get<Chips>(parsed.blocks[1]);
  EXPECT_EQ(c.labels, (std::vector<std::string>{"[Tl.1v2]", "[Tl.3v4-5, 7]"}));
  // The background is #bfdbfe, so red is 191 / 255, about 0.749.
  EXPECT_NEAR(c.background.r, 0xbf / 255.0, 1e-9);
  EXPECT_EQ(c.padding_x, 2);
  // Two-number fields are horizontal first, then vertical: padding [2, 1] gives padding_x 2, and
  // gap [3, 1] gives gap_below 1.
  EXPECT_EQ(c.gap_below, 1);
  EXPECT_EQ(std::get<PictureBlock>(parsed.blocks[2]).margin.bottom, 15);
}

TEST(PdfDocument, ReadsPairsWithEachCellsLanguage) {
  const Document doc =
      parse_document(document({pair("fr-FR", {run("1.", {{"bold", true}}), run(" Lumière")},
                                    "ar-SA", json::array())})
                         .dump());
  ASSERT_EQ(doc.blocks.size(), 1u);
  const auto& p = std::get<Pair>(doc.blocks[0]);
  EXPECT_EQ(p.cells[0].language, "fr-FR");
  ASSERT_EQ(p.cells[0].runs.size(), 2u);
  EXPECT_TRUE(p.cells[0].runs[0].bold);
  EXPECT_EQ(p.cells[0].runs[1].text, " Lumière");
  EXPECT_EQ(p.cells[1].language, "ar-SA");
  EXPECT_TRUE(p.cells[1].runs.empty());
  EXPECT_EQ(p.gap, 12);
  EXPECT_EQ(p.margin.bottom, 6);
}

TEST(PdfDocument, RefusesWhatIsNotTheModelNamingTheField) {
  // Takes the document by value, so `base` stays good and each case built from it holds one fault.
  auto with = [](json doc, const json::json_pointer& at, json value) {
    doc[at] = std::move(value);
    return doc.dump();
  };
  // Block 0 is a paragraph, block 1 chips and block 2 a pair; the pointers and the expected
  // messages below count on this order.
  const json base = document(
      {paragraph({run("a")}), chips({"x"}), pair("fr-FR", {run("a")}, "ru-RU", {run("b")})});
  // Each case pairs a text with a part of the message it must cause. The first three are whole
  // texts: cut-off JSON, valid JSON that is not an object, and half a surrogate pair, which stands
  // for no character.
  const std::pair<std::string, std::string> cases[] = {
      {"{", "not valid JSON"},
      {"\"text\"", "document must be an object"},
      {"{\"title\": \"\\uD800\"}", "not valid JSON"},
      {with(base, "/pageMargin"_json_pointer, -1), "document.pageMargin must be between"},
      {with(base, "/linkColor"_json_pointer, "blue"), "document.linkColor must be a colour"},
      {with(base, "/blocks"_json_pointer, "none"), "document.blocks must be a list"},
      {with(base, "/blocks/0/type"_json_pointer, "table"), "blocks[0].type must be paragraph"},
      {with(base, "/blocks/0/size"_json_pointer, 0), "blocks[0].size must be between"},
      {with(base, "/blocks/0/size"_json_pointer, "10"), "blocks[0].size must be a number"},
      {with(base, "/blocks/0/align"_json_pointer, "right"), "blocks[0].align must be left"},
      {with(base, "/blocks/0/margin"_json_pointer, json::array({1, 2})),
       "blocks[0].margin must be four numbers"},
      {with(base, "/blocks/0/runs/0/text"_json_pointer, 3),
       "blocks[0].runs[0].text must be a text"},
      {with(base, "/blocks/0/runs/0/bold"_json_pointer, 1), "blocks[0].runs[0].bold must be true"},
      {with(base, "/blocks/1/labels/0"_json_pointer, nullptr),
       "blocks[1].labels[0] must be a text"},
      {with(base, "/blocks/1/background"_json_pointer, "#12345"), "blocks[1].background must be"},
      {with(base, "/blocks/1/padding"_json_pointer, 2), "blocks[1].padding must be two numbers"},
      {with(base, "/blocks/0/margin/1"_json_pointer, -4), "blocks[0].margin[1] must be between"},
      {with(base, "/blocks/2/cells/1"_json_pointer, nullptr),
       "blocks[2].cells[1] must be an object"},
      {with(base, "/blocks/2/cells/0/language"_json_pointer, "fr FR'"),
       "blocks[2].cells[0].language must be a language tag"},
      {with(base, "/blocks/2/cells/0/language"_json_pointer, ""),
       "blocks[2].cells[0].language must be a language tag"},
      {with(base, "/blocks/2/cells/1/runs"_json_pointer, "b"),
       "blocks[2].cells[1].runs must be a list"},
      {with(base, "/blocks/2/cells"_json_pointer, json::array({base["blocks"][2]["cells"][0]})),
       "blocks[2].cells must be two cells"},
      {with(base, "/blocks/2/gap"_json_pointer, -1), "blocks[2].gap must be between"},
  };
  for (const auto& [text, error] : cases) {
    try {
      parse_document(text);
      // Reached only when the parser accepted the text; the failure is recorded and the loop goes
      // on, so later cases are still tried.
      ADD_FAILURE() << "accepted " << text;
    } catch (const DocumentError& e) {
      EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what() << " / " << text;
    }
  }
}

TEST(PdfDocument, DropsNulFromTexts) {
  // The explicit length 3 keeps the NUL in the string, which a plain literal would end at. dump()
  // writes it as an escape, so the text is valid JSON and the parser has to drop the character
  // itself.
  const Document parsed =
      parse_document(document({paragraph({run(std::string("a\0b", 3))})}).dump());
  EXPECT_EQ(std::get<Paragraph>(parsed.blocks[0]).runs[0].text, "ab");
}

TEST(PdfRequest, SplitsTheDocumentFromThePicture) {
  const json doc = document({picture_block()});
  const std::vector<std::uint8_t> picture = {1, 2, 3};
  const auto body = frame(doc, picture);
  // The request only views `body`, so `body` has to stay alive and unchanged while the parts are
  // compared.
  const RenderRequest request = split_request(body);
  EXPECT_EQ(request.document, doc.dump());
  EXPECT_EQ(std::vector<std::uint8_t>(request.picture.begin(), request.picture.end()), picture);
  EXPECT_TRUE(split_request(frame(doc)).picture.empty());

  const std::vector<std::uint8_t> too_short = {1, 0, 0};
  EXPECT_THROW(split_request(too_short), DocumentError);
  auto overlong = body;
  overlong[3] = 0x7f;  // a length far past the end
  EXPECT_THROW(split_request(overlong), DocumentError);
}

// The length field against a 24-byte body (20 bytes after the field): every length up to the
// end is taken, every one past it refused, so a check off by a few bytes either way fails here.
TEST(PdfRequest, TakesLengthsUpToTheEndOfTheBodyAndNoFurther) {
  constexpr std::uint32_t kSize = 24;
  // Runs from 16 to 25. Lengths up to 20 fit after the field, 20 leaving no picture bytes; 21 is
  // the first refused, and 24, the size of the whole body, would pass a check that forgot the
  // field's own 4 bytes.
  for (std::uint32_t length = kSize - 8; length <= kSize + 1; ++length) {
    SCOPED_TRACE("length field " + std::to_string(length) + " of " + std::to_string(kSize));
    std::vector<std::uint8_t> body(kSize, 'x');
    body[0] = static_cast<std::uint8_t>(length);
    body[1] = body[2] = body[3] = 0;
    if (length <= kSize - 4) {
      const RenderRequest request = split_request(body);
      EXPECT_EQ(request.document.size(), length);
      EXPECT_EQ(request.picture.size(), kSize - 4 - length);
    } else {
      EXPECT_THROW(split_request(body), DocumentError);
    }
  }
}

}  // namespace
}  // namespace tolmar::pdf
