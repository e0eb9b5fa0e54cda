// td-server as a program: HTTPS with a certificate and key, the title-data import and the command line.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <fstream>

#include "tests/server/BackendRoads.h"

namespace backend_test {
namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
bool MakeCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    ok = san && X509_add_ext(cert, san, -1) && X509_sign(cert, key, EVP_sha256()) > 0;
    X509_EXTENSION_free(san);
  }
  if (ok) {
    FILE* k = std::fopen(keyPath.c_str(), "w");
    FILE* c = std::fopen(certPath.c_str(), "w");
    ok = k && c && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) && PEM_write_X509(c, cert);
    if (k) std::fclose(k);
    if (c) std::fclose(c);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

int RunServer(const std::string& args) {
  int status = std::system((std::string("\"") + TD_SERVER_PATH + "\" " + args + " > /dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TdServerTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(TdServerTest, ServesHttpsWithACertificateAndKey) {
  ASSERT_TRUE(MakeCertificate(Path("cert.pem"), Path("key.pem")));
  ServerProcess server;
  ASSERT_TRUE(server.Start(TD_SERVER_PATH, {"--db", Path("tls.db"), "--title-data", TitleDataDir().string(), "--cert",
                                            Path("cert.pem"), "--key", Path("key.pem")}));
  ASSERT_EQ(server.url().rfind("https://", 0), 0u) << server.url();

  {
    backend::BackendHttpClient::Options trusting;
    trusting.caCertFile = Path("cert.pem");
    backend::BackendHttpClient client(server.url(), trusting);
    Response login = client.Call(
        Request{backend::api::kSignIn, "", "", json{{"account", "tls-player"}, {"secret", "tls-secret-0123456789"}}});
    ASSERT_TRUE(login.ok()) << login.body.dump();

    // A client that does not trust the certificate, or speaks plain HTTP, gets nowhere.
    backend::BackendHttpClient::Options strict;
    strict.timeout = std::chrono::milliseconds(2000);
    backend::BackendHttpClient untrusting(server.url(), strict);
    EXPECT_EQ(untrusting.Call(Request{backend::api::kServerTime, "t", "", json::object()}).code(),
              ErrorCode::kTransport);
    backend::BackendHttpClient plain("http://127.0.0.1:" + std::to_string(server.port()), strict);
    EXPECT_FALSE(plain.Call(Request{backend::api::kServerTime, "t", "", json::object()}).ok());
  }  // the clients close their connections, so the server stops at once
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(TdServerTest, RefusesToStartWithAMissingKeyOrBadCertificate) {
  std::ofstream(Path("junk.pem")) << "not a certificate";
  EXPECT_NE(RunServer("--listen 127.0.0.1:0 --db " + Path("a.db") + " --cert " + Path("junk.pem") + " --key " +
                      Path("junk.pem")),
            0);
  EXPECT_NE(RunServer("--listen 127.0.0.1:0 --db " + Path("a.db") + " --cert " + Path("junk.pem")), 0);
}

TEST_F(TdServerTest, ImportReplacesTheTitleData) {
  std::ofstream(Path("title.json")) << R"({"DailyQuest": [{"Key": 0, "MissionCount": 1}], "Notice": "hello"})";
  std::ofstream(Path("broken.json")) << R"({"DailyQuest": )";
  ASSERT_EQ(RunServer("--import-title-data " + Path("title.json") + " --db " + Path("t.db")), 0);
  EXPECT_NE(RunServer("--import-title-data " + Path("broken.json") + " --db " + Path("t.db")), 0);
  EXPECT_NE(RunServer("--import-title-data " + Path("missing.json") + " --db " + Path("t.db")), 0);

  // The server then serves the imported data and does not seed over it.
  ServerProcess server;
  ASSERT_TRUE(server.Start(TD_SERVER_PATH, {"--db", Path("t.db"), "--title-data", TitleDataDir().string()}));
  HttpRoad road(server.url(), Path("t.db"));
  Session s = NewSession(road, "import");
  EXPECT_EQ(s.login.body["profile"]["gameData"],
            (json{{"DailyQuest", R"([{"Key":0,"MissionCount":1}])"}, {"Notice", "hello"}}));
}

TEST_F(TdServerTest, CommandLineHelpAndMistakes) {
  EXPECT_EQ(RunServer("--help"), 0);
  EXPECT_NE(RunServer("--listen 127.0.0.1:0"), 0);                         // no database
  EXPECT_NE(RunServer("--db " + Path("x.db")), 0);                         // nowhere to listen
  EXPECT_NE(RunServer("--db " + Path("x.db") + " --listen nonsense"), 0);  // no port
  EXPECT_NE(RunServer("--db " + Path("x.db") + " --frobnicate"), 0);
}

}  // namespace
}  // namespace backend_test
