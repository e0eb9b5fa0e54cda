/*
 * Sends one claim as a form-encoded POST through a shared HTTP client and ties the component's
 * life to that request. `connect` picks the address, marks the claim as under way and sends it;
 * the completion handler runs the callback on a 2xx reply, logs anything else, and then destroys
 * the component. With no address to post to, the component is destroyed at once and the callback
 * does not run.
 */
#include "online/VZ/Reward.h"

#include <cctype>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace VZ {
namespace {

// One client for every claim, closed with the engine so no request outlives it.
eng::HttpClient& Client() {
  static std::unique_ptr<eng::HttpClient> client;
  if (!client) {
    client = std::make_unique<eng::HttpClient>(1);
    eng::Engine::Get().AddShutdownHook([] { client.reset(); });
  }
  return *client;
}

// Works byte by byte, high half first: a space (0x20) becomes "%20", so "a b" gives "a%20b". The
// unsigned loop variable keeps `c >> 4` within 0 to 15 for bytes above 0x7F.
std::string FormEscape(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

Reward::Settings& Reward::settings() {
  static Settings s;
  return s;
}

void Reward::connect(const std::string& uuid, const std::string& gameid,
                     std::function<void(const std::string&)> callback) {
  if (sending_) return;
  const Settings& s = settings();
  // The reply may come after this component is gone, so the handler holds a handle instead of
  // `this`. The callback runs either way.
  eng::Handle<Reward> self(this);
  std::string url = s.url;
  if (url.empty() && s.localServer) url = s.localServer();
  if (url.empty()) {
    eng::Log::Error("connection error : no reward server is set");
    eng::Destroy(this);
    return;
  }
  sending_ = true;
  eng::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.contentType = "application/x-www-form-urlencoded";
  request.body = "idx=" + FormEscape(uuid) + "&gameid=" + FormEscape(gameid);
  request.timeoutSeconds = s.timeoutSeconds;
  request.maxResponseBytes = 4096;
  request.caFile = s.caFile;
  Client().Send(std::move(request), [self, callback = std::move(callback)](eng::HttpResponse response) {
    bool ok = response.answered() && response.status >= 200 && response.status < 300;
    if (ok) {
      if (callback) callback(response.body);
    } else {
      eng::Log::Error("connection error : {0}",
                      response.error.empty() ? "status " + std::to_string(response.status) : response.error);
    }
    if (Reward* me = self.get()) eng::Destroy(me);
  });
}

}  // namespace VZ
