/*
 * Turns source text into WebKit user scripts and, for benchmarks, wires up two message handlers on
 * the same content manager. Page sources carry an allow list, while the probe has none and so runs
 * in whatever page the top frame loads. Its messages come back as signals: one handler prints
 * them, the other replies.
 */
#include "shell/user_scripts.hpp"

#include <iostream>

#include "core/main_thread.hpp"
#include "core/owned.hpp"

namespace tolmar {
namespace {

using UserScriptPtr = Owned<WebKitUserScript, webkit_user_script_unref>;

void add_script(WebKitUserContentManager* content, const char* source,
                const char* const* allow_list) {
  // The content manager takes its own reference when the script is added; this one is dropped at
  // the end of the function.
  const UserScriptPtr script(webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                    allow_list, nullptr));
  webkit_user_content_manager_add_script(content, script.get());
}

void print_bench_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  run_guarded("a benchmark message", [result] {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    GCharPtr text(jsc_value_to_string(value));
    std::cout << text.get() << std::endl;
  });
}

// The floor of the bridge benchmark: a round trip through a message handler that does nothing
// but answer what it was sent, as JSON text like the bridge's answers.
gboolean echo_bench_message(WebKitUserContentManager*, JSCValue* value,
                            WebKitScriptMessageReply* reply, gpointer) {
  // The conversion gives null for a value JSON cannot express, such as undefined, and "null" is
  // sent instead. An object {a: 1} comes back as the string {"a":1}, not as an object.
  GCharPtr text(jsc_value_to_json(value, 0));
  GObjectPtr<JSCValue> echo(
      jsc_value_new_string(jsc_value_get_context(value), text ? text.get() : "null"));
  webkit_script_message_reply_return_value(reply, echo.get());
  // TRUE tells WebKit that this handler has taken charge of the reply.
  return TRUE;
}

}  // namespace

void add_page_scripts(WebKitUserContentManager* content, const std::vector<std::string>& sources) {
  const char* allow[] = {"app://localhost/*", nullptr};
  for (const std::string& source : sources) add_script(content, source.c_str(), allow);
}

void add_bench_probe(WebKitUserContentManager* content, const std::string& probe_file) {
  gchar* text = nullptr;
  if (!g_file_get_contents(probe_file.c_str(), &text, nullptr, nullptr)) return;
  const GCharPtr owned(text);
  add_script(content, owned.get(), nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "bench");
  // The part after "::" must equal the registered name, or the callback does not run for its
  // messages.
  g_signal_connect(content, "script-message-received::bench", G_CALLBACK(print_bench_message),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "benchEcho",
                                                                         nullptr);
  g_signal_connect(content, "script-message-with-reply-received::benchEcho",
                   G_CALLBACK(echo_bench_message), nullptr);
}

}  // namespace tolmar
