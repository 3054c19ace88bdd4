// Carries the page's calls to the dispatcher and the host's events to the page:
//  - JSON calls: window.webkit.messageHandlers.ipc.postMessage({cmd, args, token}) answered with
//    the JSON value or the error text;
//  - byte calls: fetch("ipc://localhost/<cmd>", {method: "POST", headers: {"X-Ipc-Args"}}), bytes
//    answered; bytes sent up go to the upload address (UploadRoute), never in an ipc:// body;
//  - events: evaluated into the page's dispatcher, batched per main-loop turn.
#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "core/dispatcher.hpp"
#include "core/event_sink.hpp"
#include "shell/bridge_wire.hpp"

namespace tolmar {

class BridgeTransport : public EventSink {
 public:
  BridgeTransport(Dispatcher& dispatcher, std::string token);
  ~BridgeTransport() override;

  void attach(WebKitWebContext* context, WebKitUserContentManager* content);
  // Events go to `view` until it is destroyed with the window; none after.
  void set_view(WebKitWebView* view);

  // Any thread.
  void emit(const std::string& name, const Json& payload) override;

  // The script that gives the top frame its token; other frames never see it.
  std::string token_script() const;

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value,
                             WebKitScriptMessageReply* reply, gpointer self);
  static void on_ipc_request(WebKitURISchemeRequest* request, gpointer self);
  void handle_message(JSCValue* value, Reply reply);
  void handle_ipc(WebKitURISchemeRequest* request, std::shared_ptr<PendingCall>& call);
  void flush_events();

  Dispatcher& dispatcher_;
  std::string token_;
  WebKitWebView* view_ = nullptr;  // weak: cleared when the view goes
  std::deque<std::pair<std::string, Json>> pending_;
  bool flush_scheduled_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A fresh random token for this run.
std::string make_bridge_token();

}  // namespace tolmar
