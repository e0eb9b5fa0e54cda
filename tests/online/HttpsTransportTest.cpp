// The backend over HTTPS: the certificate is checked, so a server the game does not trust is refused.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

#include "engine/app/Engine.h"
#include "online/BackendClient.h"
#include "online/HttpBackendTransport.h"
#include "server/backend/Backend.h"
#include "server/backend/BackendHttpServer.h"
#include "server/backend/SqliteStorage.h"
#include "tests/online/OnlineFixture.h"

namespace onlinetest {
namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
bool MakeCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  X509* x = X509_new();
  bool ok = key && x;
  if (ok) {
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      ok = ok && ext && X509_add_ext(x, ext, -1) == 1;
      X509_EXTENSION_free(ext);
    }
    ok = ok && X509_sign(x, key, EVP_sha256()) > 0;
  }
  if (ok) {
    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    ok =
        c && k && PEM_write_X509(c, x) == 1 && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (c) std::fclose(c);
    if (k) std::fclose(k);
  }
  X509_free(x);
  EVP_PKEY_free(key);
  return ok;
}

class HttpsTransportTest : public OnlineTest {};

TEST_F(HttpsTransportTest, LoginGoesThroughOnlyWithTheTrustedCertificate) {
  std::string cert = (dataDir_ / "server.crt").string();
  std::string key = (dataDir_ / "server.key").string();
  ASSERT_TRUE(MakeCertificate(cert, key));
  backend::BackendConfig config;
  config.dataDir = TitleDataDir();
  config.log = [](const std::string&) {};
  backend::Backend service(std::make_shared<backend::SqliteStorage>((dataDir_ / "server.db").string()),
                           std::make_shared<backend::SystemClock>(), config);
  backend::BackendHttpServer::Options options;
  options.certFile = cert;
  options.keyFile = key;
  backend::BackendHttpServer server(service, options);
  ASSERT_TRUE(server.Start()) << server.error();
  std::string url = "https://127.0.0.1:" + std::to_string(server.port());

  for (bool trusted : {true, false}) {
    SCOPED_TRACE(trusted ? "trusted" : "untrusted");
    HttpBackendTransport::Options transport;
    transport.timeoutSeconds = 5;
    if (trusted) transport.caFile = cert;
    BackendTransport::SetCurrent(std::make_unique<HttpBackendTransport>(url, transport));
    bool done = false, ok = false;
    BackendClient::Get().SignIn(
        "0123456789abcdef0123456789abcdef", std::string(64, 'a'), true,
        [&](const nlohmann::json&) { done = ok = true; }, [&](const BackendError&) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(ok, trusted);
    EXPECT_EQ(BackendClient::Get().hasSession(), trusted);
    BackendTransport::Reset();
  }
  server.Stop();
}

}  // namespace
}  // namespace onlinetest
