/*
 * Declares the backend options on the command line and turns them into the transport that the
 * backend calls go through. Apply gathers the timeout and certificate file first and installs the
 * transport as its last step, so a refused option leaves the current transport in place.
 */
#include "online/OnlineOptions.h"

#include <cstdlib>
#include <memory>

#include "engine/app/CommandLine.h"
#include "online/HttpBackendTransport.h"

void OnlineOptions::Declare(eng::CommandLine& cl) {
  cl.Value("backend", "URL", "use the backend server at URL (default: the backend runs inside the game)");
  cl.Value("backend-timeout", "SECONDS", "give up on a backend request after this long (default 15)");
  cl.Value("backend-ca", "FILE", "trust the certificates in FILE for an https backend");
}

bool OnlineOptions::Apply(const eng::CommandLine& cl, std::string& error) {
  HttpBackendTransport::Options options;
  if (auto t = cl.Get("backend-timeout")) {
    char* end = nullptr;
    double v = std::strtod(t->c_str(), &end);
    // The end check refuses trailing text such as "15s", and !(v > 0) also catches NaN, which v <=
    // 0 would let through.
    if (t->empty() || !end || *end != '\0' || !(v > 0) || v > 600) {
      error = "--backend-timeout needs a number of seconds above 0 and at most 600, not '" + *t + "'";
      return false;
    }
    options.timeoutSeconds = v;
  }
  if (auto ca = cl.Get("backend-ca")) options.caFile = *ca;
  auto url = cl.Get("backend");
  if (!url) return true;
  if (!HttpBackendTransport::CheckUrl(*url, &error)) {
    // CheckUrl has put its reason in error; this adds the option's name in front.
    error = "--backend: " + error;
    return false;
  }
  BackendTransport::SetCurrent(std::make_unique<HttpBackendTransport>(*url, options));
  return true;
}
