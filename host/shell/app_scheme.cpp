#include "shell/app_scheme.hpp"

#include <cstring>
#include <iostream>

#include "core/main_thread.hpp"
#include "core/owned.hpp"

namespace tolmar {

void AppScheme::register_on(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, "app", &AppScheme::on_request, this, nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  // A secure scheme keeps WebKit from treating the page as insecure content.
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
}

void AppScheme::on_request(WebKitURISchemeRequest* request, gpointer self) {
  // answer() finishes the request last, so a failure before that still finishes it here.
  if (run_guarded("serving an app:// file",
                  [&] { static_cast<AppScheme*>(self)->answer(request); }))
    return;
  ErrorSlot error;
  g_set_error_literal(error.out(), G_IO_ERROR, G_IO_ERROR_FAILED, "the file could not be served");
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void AppScheme::answer(WebKitURISchemeRequest* request) const {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // Only app://localhost; the path without query or fragment.
  std::string path = webkit_uri_scheme_request_get_path(request);
  if (std::strncmp(uri, "app://localhost", 15) != 0 || (uri[15] != '/' && uri[15] != '\0')) {
    ErrorSlot error;
    g_set_error_literal(error.out(), G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED,
                        "only app://localhost is served");
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  auto asset = server_.serve(path);
  if (!asset) {
    ErrorSlot error;
    g_set_error(error.out(), G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found: %s", path.c_str());
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  const gsize size = asset->body.size();
  if (log_served_) std::cout << "tolmar-asset " << path << " " << size << std::endl;
  // g_bytes_new copies the body, so the stream stays valid when WebKit reads it after asset has
  // gone.
  const GBytesPtr bytes(g_bytes_new(asset->body.data(), size));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_content_type(response.get(), asset->mime.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", asset->mime.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", csp_.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace tolmar
