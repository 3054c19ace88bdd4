// The host command `render_pdf`: a byte call whose body is a framed document (request.hpp),
// answered with the PDF's bytes. Rendering a long sermon takes a good part of a second, so it
// runs on a thread of its own, one document at a time, and answers on the main thread.
#pragma once

#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "core/command_outcome.hpp"
#include "core/worker_pool.hpp"

namespace tolmar::pdf {

// The PDF as Bytes ("application/pdf"), or the error text. Notes go to `out`, one line each.
CommandOutcome render_pdf_request(std::span<const std::uint8_t> body, std::ostream& out);

class RenderPdfCommand {
 public:
  static constexpr std::string_view kName = "render_pdf";

  explicit RenderPdfCommand(std::ostream& out = std::cout) : out_(out) {}

  // Called on the main thread; `reply` is called on the main thread once the PDF is made.
  void run(std::optional<Bytes> body, Reply reply);

 private:
  std::ostream& out_;
  WorkerPool worker_;  // last: finishes its document before anything above goes
};

}  // namespace tolmar::pdf
