/*
 * Checks how a render_pdf call is answered: with PDF bytes on the main thread, or with a
 * CommandError. A full rendering needs the main loop pumped before its answer arrives, while a
 * call without a body is answered before run returns. Faults in the document are checked through
 * render_pdf_request directly, with no callback.
 */
#include "pdf/render_pdf_command.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "core/main_thread.hpp"
#include "model_builders.hpp"

namespace tolmar::pdf {
namespace {

using namespace testing;

TEST(RenderPdfCommand, AnswersThePdfOnTheMainThread) {
  std::ostringstream out;
  RenderPdfCommand command(out);
  std::optional<CommandOutcome> answer;
  std::thread::id answered_on;
  const auto body = frame(document({paragraph({run("Привет")})}, "ru-RU"));
  command.run(Bytes{body}, [&](CommandOutcome outcome) {
    answered_on = std::this_thread::get_id();
    answer = std::move(outcome);
  });
  // The callback writes to locals by reference, so the test must not go on until it has run.
  ASSERT_TRUE(pump_main_until([&] { return answer.has_value(); }, 20000));
  EXPECT_EQ(answered_on, std::this_thread::get_id());
  const auto* pdf = std::get_if<Bytes>(&*answer);
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(pdf->content_type, "application/pdf");
  EXPECT_EQ(std::string(pdf->data.begin(), pdf->data.begin() + 5), "%PDF-");
}

TEST(RenderPdfCommand, RefusesACallWithoutADocument) {
  RenderPdfCommand command;
  std::optional<CommandOutcome> answer;
  command.run(std::nullopt, [&](CommandOutcome outcome) { answer = std::move(outcome); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(std::get<CommandError>(*answer).message,
            "render_pdf needs the document as the body of a byte call");
}

TEST(RenderPdfCommand, AnswersTheDocumentsFaultAsItsError) {
  std::ostringstream out;
  // The frame is sound, a length of 3 and three bytes, so the fault is found by the JSON parser
  // and not by split_request.
  const std::vector<std::uint8_t> junk = {3, 0, 0, 0, 'a', 'b', 'c'};
  const auto outcome = render_pdf_request(junk, out);
  EXPECT_EQ(std::get<CommandError>(outcome).message, "PDF document: not valid JSON");
}

}  // namespace
}  // namespace tolmar::pdf
