// Real PDFs, read back with poppler's tools.
#include "pdf/renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "model_builders.hpp"
#include "pdf_tools.hpp"
#include "services/tests/temp_dir.hpp"

namespace tolmar::pdf {
namespace {

using namespace testing;

// The width between the page margins: 595.28 less 20 on each side leaves 555.28 points.
constexpr double kFullWidth = kPageWidth - 40;

// Sends a JSON document through the parser and the renderer and writes the PDF to a temporary
// folder, where the tools can read it. gtest makes a new fixture for each test, so files and notes
// do not carry over from one test to the next.
class PdfRenderer : public ::testing::Test {
 protected:
  std::filesystem::path render(const json& doc, const std::vector<std::uint8_t>& picture = {},
                               const std::string& name = "out") {
    const auto bytes = render_document(parse_document(doc.dump()), picture, notes);
    return write_pdf(dir / (name + ".pdf"), bytes);
  }

  tolmar::testing::TempDir dir;
  std::ostringstream notes;
};

// Collapses runs of white space, so line breaks chosen by the layout do not matter.
std::string words(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    // isspace takes no negative values other than EOF, and the bytes of non-ASCII UTF-8 are
    // negative where char is signed; hence the cast.
    if (std::isspace(static_cast<unsigned char>(c))) {
      // A space is only noted here and written before the next visible character, so leading and
      // trailing space is lost: " a  b " becomes "a b".
      space = !out.empty();
    } else {
      if (space) out += ' ';
      out += c;
      space = false;
    }
  }
  return out;
}

struct Script {
  const char* language;
  const char* title;
  const char* verse;
};

// The scripts of the interface's languages whose text the standard PDF fonts cannot carry.
const Script kScripts[] = {
    {"ru-RU", "Свет, который не гаснет", "Братья и сёстры, сегодня утром мы говорим о свете."},
    {"el-GR", "Το φως που δεν σβήνει", "Αδελφοί και αδελφές, σήμερα μιλάμε για το φως."},
    {"pl-PL", "Światło, które nie gaśnie", "Zażółć gęślą jaźń, bracia i siostry."},
    {"ro-RO", "Lumina care nu se stinge", "Știința și înțelepciunea țin împreună."},
    {"tr-TR", "Sönmeyen ışık", "Kardeşlerim, bu sabah İstanbul'da ışıktan söz ediyoruz."},
    {"vi-VN", "Ánh sáng không bao giờ tắt", "Thưa anh chị em, sáng nay chúng ta nói về ánh sáng."},
    {"zh-CN", "不会熄灭的光", "弟兄姊妹们，今天早晨我们要讲一种谁也不能熄灭的光。"},
    {"ja-JP", "消えない光", "兄弟姉妹の皆さん、今朝は誰にも消せない光についてお話しします。"},
    {"ar-SA", "النور الذي يبقى مضيئا", "يا أحبائي، نتحدث هذا الصباح عن النور."},
    {"fa-IR", "نوری که خاموش نمی‌شود",
     "برادران و خواهران، امروز صبح درباره نور سخن "
     "می‌گوییم."},
    {"hi-IN", "वह प्रकाश जो बुझता नहीं", "भाइयों और बहनों, आज सुबह हम प्रकाश के बारे में बात करेंगे।"},
    {"ta-IN", "அணையாத ஒளி", "சகோதர சகோதரிகளே, இன்று காலை நாம் ஒளியைப் பற்றி பேசுவோம்."},
};

TEST_F(PdfRenderer, EveryScriptComesOutInLogicalOrderWithEmbeddedSubsets) {
  for (const Script& script : kScripts) {
    SCOPED_TRACE(script.language);
    const auto file =
        render(document({paragraph({run(script.title, {{"bold", true}})}, 18, "center"),
                         paragraph({run("1.", {{"bold", true}}), run(" "), run(script.verse)})},
                        script.language),
               {}, script.language);
    const std::string text = pdf_text(file);
    EXPECT_TRUE(has_in_order(text, script.title)) << text;
    EXPECT_TRUE(has_in_order(text, script.verse)) << text;
    const auto fonts = pdf_fonts(file);
    // With no fonts listed the loop below would check nothing and pass.
    ASSERT_FALSE(fonts.empty());
    for (const FontRow& font : fonts) {
      EXPECT_TRUE(font.embedded && font.subset) << font.name;
    }
  }
}

// An Arabic lam and alef are drawn as one glyph; the PDF says which two letters it stands for.
// (pdftotext then gives them in the wrong order: its own fault, so the table above has none.)
TEST_F(PdfRenderer, ArabicLigaturesCarryTheirLettersInLogicalOrder) {
  const auto file = render(document({paragraph({run("لا الإخوة")})}, "ar-SA"));
  std::string contents;
  for (const std::string& stream : pdf_streams(file)) contents += stream;
  // The text is UTF-16, high byte first, in hex: feff is the byte order mark, 0644 is lam and 0627
  // alef. The second search has 0625, alef with hamza below, from the second word.
  EXPECT_NE(contents.find("/ActualText <feff06440627>"), std::string::npos);  // lam, alef
  EXPECT_NE(contents.find("/ActualText <feff06440625>"), std::string::npos);  // lam, alef + hamza
}

TEST_F(PdfRenderer, ChineseAndJapaneseGetTheirOwnGlyphForms) {
  // Both characters have one code point shared by Chinese and Japanese, so the language of the
  // document alone can decide the face.
  const std::string text = "直角";
  auto font_of = [&](const char* language) {
    const auto fonts =
        pdf_fonts(render(document({paragraph({run(text)})}, language), {}, language));
    return fonts.empty() ? std::string() : fonts.front().name;
  };
  EXPECT_NE(font_of("zh-CN").find("CJKsc"), std::string::npos) << font_of("zh-CN");
  EXPECT_NE(font_of("ja-JP").find("CJKjp"), std::string::npos) << font_of("ja-JP");
  EXPECT_NE(font_of("zh-Hant").find("CJKtc"), std::string::npos) << font_of("zh-Hant");
}

TEST_F(PdfRenderer, LinksCarryTheirAddressOverTheirText) {
  const std::string address = "https://example.org/notes?a=1&b='2'";
  const auto file = render(document(
      {paragraph({run("Первая строка. Смотрите "), run("заметки", {{"link", address}}),
                  run(" на сайте.")},
                 10, "center"),
       paragraph({run("ملاحظات", {{"link", "https://example.org/ar"}}), run(" في الموقع")})},
      "ru-RU"));
  // One link can come back in several pieces, so the texts are joined by address; two keys then
  // mean that no other address turned up.
  std::map<std::string, std::string> covered;
  for (const LinkRow& link : pdf_links(file)) covered[link.href] += link.text;
  ASSERT_EQ(covered.size(), 2u);
  EXPECT_EQ(words(covered[address]), "заметки");
  EXPECT_TRUE(covered.contains("https://example.org/ar"));
}

TEST_F(PdfRenderer, ThePictureIsAsWideAsThePageWithItsProportions) {
  // "rayons" is a JPEG and "colombe" a PNG, so both kinds are tried. The name is also the file's
  // name, by which the JPEG's PDF is read again after the loop.
  for (const char* name : {"rayons", "colombe"}) {
    SCOPED_TRACE(name);
    const auto file = render(
        document({paragraph({run("Заголовок")}), picture_block(), paragraph({run("Текст")})}),
        sample_picture(name), name);
    const auto pictures = pdf_pictures(file);
    ASSERT_EQ(pictures.size(), 1u);
    // The size in pixels is that of the source, so the picture was not resampled; the scaling
    // shows in the resolution.
    EXPECT_EQ(pictures[0].width, 320);
    EXPECT_EQ(pictures[0].height, 180);
    // pdfimages rounds the resolution: 320 pixels over the full width are about 41.5 per inch.
    EXPECT_NEAR(pictures[0].x_ppi, 320 / (kFullWidth / 72), 0.6);
    // The same resolution across and down means that the picture was not stretched.
    EXPECT_EQ(pictures[0].x_ppi, pictures[0].y_ppi);
    EXPECT_EQ(words(pdf_text(file)), "Заголовок Текст");
  }
  // The JPEG travels as it is.
  EXPECT_EQ(pdf_pictures(dir / "rayons.pdf")[0].encoding, "jpeg");
}

TEST_F(PdfRenderer, APictureThatCannotBeDecodedIsLeftOutAndTheRestPrinted) {
  auto broken = sample_picture("colombe");
  // Sixty bytes keep the PNG's beginning but cut off the rest, so this case starts like a picture,
  // unlike the eight bytes of no format.
  broken.resize(60);
  for (const auto& bytes : {std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}, broken}) {
    // Without this the first round's note would satisfy the check in the second.
    notes.str("");
    const auto file =
        render(document({picture_block(), paragraph({run("Текст остаётся")})}), bytes);
    EXPECT_TRUE(pdf_pictures(file).empty());
    EXPECT_EQ(words(pdf_text(file)), "Текст остаётся");
    EXPECT_NE(notes.str().find("PDF picture left out: "), std::string::npos) << notes.str();
  }
}

TEST_F(PdfRenderer, LongTextFlowsOntoFurtherPagesAndChipsWrap) {
  json blocks = json::array();
  // Forty labels on a width of 555 points leave under 14 points for each label of 17 characters,
  // so the row has to wrap.
  std::vector<std::string> many(40, "[Tl.100v10-12, 7]");
  for (int i = 1; i <= 150; ++i) {
    blocks.push_back(paragraph({run(std::to_string(i) + ".", {{"bold", true}}),
                                run(" Строка текста номер " + std::to_string(i) + ".")}));
    blocks.push_back(
        chips(i == 1 ? many : std::vector<std::string>{"[Tl." + std::to_string(i) + "v1]"}));
  }
  const auto file = render(document(blocks));
  // At 10 points a row the 150 paragraphs and 150 rows of chips take 3000 points, more than three
  // pages of 842, so three is a low bound.
  EXPECT_GE(pdf_pages(file), 3);
  const std::string text = pdf_text(file);
  EXPECT_LT(text.find("1. Строка текста номер 1."), text.find("150. Строка текста номер 150."));
  EXPECT_NE(text.find("[Tl.150v1]"), std::string::npos);
}

// Edges in points from the page's top left corner, so a larger `top` is further down.
struct PlacedWord {
  std::string text;
  double left, top, right;
};

// Every word with its box, from pdftotext's bounding-box output.
std::vector<PlacedWord> placed_words(const std::filesystem::path& file) {
  const std::string html = run_tool("pdftotext -enc UTF-8 -bbox", file, true);
  const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  std::vector<PlacedWord> out;
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    const auto& m = *it;
    out.push_back({m[4], std::stod(m[1]), std::stod(m[2]), std::stod(m[3])});
  }
  return out;
}

// Returns a reference into `words`, so the list must outlive it. Takes the first exact match; a
// missing word ends the test with the list of those seen, which helps when the tool splits words
// otherwise than expected.
const PlacedWord& word_named(const std::vector<PlacedWord>& words, const std::string& text) {
  const auto it =
      std::find_if(words.begin(), words.end(), [&](const PlacedWord& w) { return w.text == text; });
  if (it == words.end()) {
    std::string seen;
    for (const PlacedWord& w : words) seen += " " + w.text;
    throw std::runtime_error("no word " + text + " among" + seen);
  }
  return *it;
}

TEST_F(PdfRenderer, PairsSetTwoLanguagesSideBySideEachInItsScriptAndDirection) {
  const auto file = render(document({
      pair("fr-FR", {run("1.", {{"bold", true}}), run(" Frères et sœurs")}, "ru-RU",
           {run("1.", {{"bold", true}}), run(" Братья и сёстры")}),
      pair("fr-FR", {run("2. Seulement ici")}, "ru-RU", json::array()),
      pair("fr-FR", {run("3. La lumière")}, "ar-SA", {run("٣. النور الذي يبقى")}),
  }));
  const auto words = placed_words(file);
  const double middle = kPageWidth / 2;
  const PlacedWord& french = word_named(words, "Frères");
  const PlacedWord& russian = word_named(words, "Братья");
  // Beside each other: the same line, the second language in the right half.
  EXPECT_LT(french.right, middle);
  EXPECT_GT(russian.left, middle);
  EXPECT_NEAR(french.top, russian.top, 1);
  // A cell left empty leaves its half blank; the next pair starts below the longer cell.
  EXPECT_GT(word_named(words, "Seulement").top, french.top);
  // Arabic starts at the right edge of its own half: its verse number comes last from the left
  // (pdftotext gives each Arabic letter as a word of its own, in visual order).
  const PlacedWord& number = word_named(words, "٣");
  EXPECT_GT(word_named(words, "ى").left, middle);
  // The page's right margin is 20, so the number must end near 575.28.
  EXPECT_NEAR(number.right, kPageWidth - 20, 2);
  EXPECT_LT(word_named(words, "ى").right, number.left);
  EXPECT_LT(word_named(words, "lumière").right, middle);
}

TEST_F(PdfRenderer, APairTallerThanThePageFlowsOnBothHalvesTogether) {
  std::string french, russian;
  for (int i = 1; i <= 120; ++i) {
    french += "Ligne " + std::to_string(i) + "\n";
    russian += "Строка " + std::to_string(i) + "\n";
  }
  const auto file = render(document({pair("fr-FR", {run(french)}, "ru-RU", {run(russian)})}));
  EXPECT_GE(pdf_pages(file), 2);
  const std::string text = pdf_text(file);
  EXPECT_NE(text.find("Ligne 120"), std::string::npos);
  EXPECT_NE(text.find("Строка 120"), std::string::npos);
}

TEST(PdfLanguage, NamesTheFacesOfEachScriptAndTheDirectionOfWriting) {
  // rfind with position 0 can match at the start alone, so a result of 0 means that the list
  // begins with these names.
  EXPECT_EQ(font_families("ru-RU").rfind("Liberation Sans,Noto Sans,Noto Sans Arabic", 0), 0u);
  EXPECT_NE(font_families("hi-IN").find("Noto Sans Devanagari"), std::string::npos);
  EXPECT_EQ(font_families("zh-CN").rfind("Noto Sans CJK SC,", 0), 0u);
  EXPECT_EQ(font_families("ja-JP").rfind("Noto Sans CJK JP,", 0), 0u);
  EXPECT_EQ(font_families("ko-KR").rfind("Noto Sans CJK KR,", 0), 0u);
  EXPECT_EQ(font_families("zh-Hant").rfind("Noto Sans CJK TC,", 0), 0u);
  EXPECT_TRUE(font_families("ar-SA").ends_with(",Noto Sans CJK SC"));
  EXPECT_TRUE(writes_right_to_left("ar-SA"));
  EXPECT_TRUE(writes_right_to_left("fa-IR"));
  EXPECT_FALSE(writes_right_to_left("fr-FR"));
  // "arn" begins with the letters of "ar" but is another language tag, so comparing the first two
  // letters would not be enough.
  EXPECT_FALSE(writes_right_to_left("arn"));
}

}  // namespace
}  // namespace tolmar::pdf
