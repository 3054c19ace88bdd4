/*
 * Splits a framed request, parses its document and renders it to PDF bytes, on a worker so that
 * the calling thread stays free. Exceptions on that path become a CommandError.
 */
#include "pdf/render_pdf_command.hpp"

#include <exception>
#include <memory>

#include "pdf/document.hpp"
#include "pdf/renderer.hpp"
#include "pdf/request.hpp"

namespace tolmar::pdf {

CommandOutcome render_pdf_request(std::span<const std::uint8_t> body, std::ostream& out) {
  try {
    const RenderRequest request = split_request(body);
    const Document doc = parse_document(request.document);
    return Bytes{render_document(doc, request.picture, out), "application/pdf"};
  } catch (const std::exception& error) {
    return CommandError{error.what()};
  }
}

void RenderPdfCommand::run(std::optional<Bytes> body, Reply reply) {
  if (!body) {
    reply(CommandError{"render_pdf needs the document as the body of a byte call"});
    return;
  }
  // The bytes must outlive this call; sharing them also lets the job be copied cheaply.
  auto request = std::make_shared<Bytes>(std::move(*body));
  answer_from_worker(
      worker_, [this, request] { return render_pdf_request(request->data, out_); },
      std::move(reply));
}

}  // namespace tolmar::pdf
