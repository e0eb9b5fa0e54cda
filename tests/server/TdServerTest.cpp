// td-server as a program: HTTPS with a certificate and key, the title-data import, the command line and answered
// saves that outlive a killed server.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/JsonText.h"
#include "tests/server/BackendRoads.h"

namespace backend_test {
namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
bool MakeCertificate(const std::string& certPath, const std::string& keyPath) {
  // Either call may return null. Everything that uses key and cert sits behind ok, and the two
  // free calls at the end accept null, so there is one way out for success and failure.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // The validity starts a minute back and ends an hour ahead, so a handshake in the same second,
    // or by a slightly slow clock, still finds the certificate valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The issuer is the certificate's own subject and the signature below is made with its own
    // key. That is why a client can be given this same file as its CA file.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The clients connect to an IP address, not a host name, so the address must stand as an IP
    // entry among the alternative names. The extension has to be in place before the signing,
    // because the signature covers it.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    // X509_add_ext stores a copy, so san is still ours and is freed below whether or not this
    // succeeded. X509_sign returns the signature's size, with 0 for a failure.
    ok = san && X509_add_ext(cert, san, -1) && X509_sign(cert, key, EVP_sha256()) > 0;
    X509_EXTENSION_free(san);
  }
  if (ok) {
    FILE* k = std::fopen(keyPath.c_str(), "w");
    FILE* c = std::fopen(certPath.c_str(), "w");
    // The key is written without a cipher or passphrase, so reading it needs no prompt. Both files
    // are closed afterwards even if only one could be opened.
    ok = k && c && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) && PEM_write_X509(c, cert);
    if (k) std::fclose(k);
    if (c) std::fclose(c);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

// Runs the server through the shell, waits for it to end and returns its exit code, or -1 if the
// shell did not exit normally. Use it only for command lines that end by themselves, since a
// server that keeps running would block the test. The arguments are put into the command as they
// are, so a path among them must not contain spaces.
int RunServer(const std::string& args) {
  int status = std::system((std::string("\"") + TD_SERVER_PATH + "\" " + args + " > /dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test works in a directory named after it and removed at its end, so databases and
// certificates of different tests do not meet.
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
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // address begins with https.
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
    // The short time-out bounds the wait of a client that gets no usable answer.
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
  // Port 0 lets the system pick a free port, so a port in use cannot be the reason for the
  // failure.
  EXPECT_NE(RunServer("--listen 127.0.0.1:0 --db " + Path("a.db") + " --cert " + Path("junk.pem") + " --key " +
                      Path("junk.pem")),
            0);
  EXPECT_NE(RunServer("--listen 127.0.0.1:0 --db " + Path("a.db") + " --cert " + Path("junk.pem")), 0);
}

TEST_F(TdServerTest, ImportReplacesTheTitleData) {
  std::ofstream(Path("title.json")) << R"({"DailyQuest": [{"Key": 0, "MissionCount": 1}], "Notice": "hello"})";
  std::ofstream(Path("broken.json")) << R"({"DailyQuest": )";
  ASSERT_EQ(RunServer("--import-title-data " + Path("title.json") + " --db " + Path("t.db")), 0);
  // The failing imports go into the database that already holds the good one. The comparison at
  // the end of the test therefore also shows that they left the earlier data alone.
  EXPECT_NE(RunServer("--import-title-data " + Path("broken.json") + " --db " + Path("t.db")), 0);
  EXPECT_NE(RunServer("--import-title-data " + Path("missing.json") + " --db " + Path("t.db")), 0);

  // The server then serves the imported data and does not seed over it.
  ServerProcess server;
  // The usual title data is offered here on purpose. The exact comparison below would fail if any
  // of it were added to the two imported keys.
  ASSERT_TRUE(server.Start(TD_SERVER_PATH, {"--db", Path("t.db"), "--title-data", TitleDataDir().string()}));
  HttpRoad road(server.url(), Path("t.db"));
  Session s = NewSession(road, "import");
  // The array comes back as compact JSON text, without the spaces of the imported file, while the
  // plain string comes back as it was, without added quotes.
  EXPECT_EQ(s.login.body["profile"]["gameData"],
            (json{{"DailyQuest", R"([{"Key":0,"MissionCount":1}])"}, {"Notice", "hello"}}));
}

// A save answered as done is on disk: the server killed outright while several games save at once (their saves
// committed in shared groups) has lost none of them when it starts again.
TEST_F(TdServerTest, EveryAnsweredSaveOutlivesAKilledServer) {
  const std::string db = Path("kill.db");
  ServerProcess server;
  ASSERT_TRUE(server.Start(TD_SERVER_PATH, {"--db", db, "--title-data", TitleDataDir().string()}));
  constexpr int kGames = 8;
  std::vector<Session> games;
  // All sign-ins finish before the first thread starts, so the savers only read this vector.
  for (int g = 0; g < kGames; ++g) {
    HttpRoad road(server.url(), db);
    games.push_back(NewSession(road, "kill"));
  }
  // The time rises by one with each save, so the number found after the restart tells which save
  // was kept.
  auto record = [](int64_t ms) { return json{{"TotalMilliseconds", ms}, {"Gold", ms}}.dump(); };
  // Each thread writes only its own element and the test reads them after the joins, so no lock is
  // needed. 0 means that no save was answered.
  std::vector<int64_t> answered(kGames, 0);  // the playing time of each game's last save answered as done
  std::atomic<bool> stop{false};
  std::atomic<int> saves{0};
  std::vector<std::thread> savers;
  for (int g = 0; g < kGames; ++g) {
    savers.emplace_back([&, g] {
      HttpRoad road(server.url(), db);
      for (int64_t ms = 1; !stop && ms < 100000; ++ms) {
        Response r = CloudCall(road, games[g].ticket, "SaveToUserInternal", json{{"arg1", record(ms)}});
        // The number is noted only after a good answer. A save still under way when the server
        // dies is thus not counted as promised.
        if (!r.ok() || r.body["result"]["error"] != false) return;  // the server is gone
        answered[g] = ms;
        ++saves;
      }
    });
  }
  // Waits for 200 saves over all games, about 25 each, but for no more than roughly ten seconds.
  for (int i = 0; i < 2000 && saves < 200; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // SIGKILL cannot be caught, so the server gets no chance to write anything on its way out. The
  // stop flag is set only afterwards, so that the savers are still busy at that moment.
  kill(server.pid(), SIGKILL);
  stop = true;
  for (auto& t : savers) t.join();
  server.Stop();
  ASSERT_GE(saves.load(), 200) << "the games were saving when the server was killed";

  ASSERT_TRUE(server.Start(TD_SERVER_PATH, {"--db", db, "--title-data", TitleDataDir().string()}));
  HttpRoad road(server.url(), db);
  for (int g = 0; g < kGames; ++g) {
    Relogin(road, games[g]);
    json loaded = Cloud(road, games[g], "StartLoadData");
    // The save is JSON text inside the JSON answer, so it needs a parse of its own.
    auto stored = eng::ParseJsonOrDiscarded(loaded.value("loadData", ""));
    ASSERT_TRUE(stored.is_object()) << "game " << g << " has a save";
    // The stored save may be newer than the last answered one, since the kill can fall between
    // commit and answer. With 25 answered, 25 or 26 is right and 24 means a lost save.
    EXPECT_GE(stored["TotalMilliseconds"].get<int64_t>(), answered[g]) << "game " << g;
  }
}

// Apart from the help, each line here must make the server give up by itself with a non-zero code.
// A server that started after all would keep RunServer waiting.
TEST_F(TdServerTest, CommandLineHelpAndMistakes) {
  EXPECT_EQ(RunServer("--help"), 0);
  EXPECT_NE(RunServer("--listen 127.0.0.1:0"), 0);                         // no database
  EXPECT_NE(RunServer("--db " + Path("x.db")), 0);                         // nowhere to listen
  EXPECT_NE(RunServer("--db " + Path("x.db") + " --listen nonsense"), 0);  // no port
  EXPECT_NE(RunServer("--db " + Path("x.db") + " --frobnicate"), 0);
}

}  // namespace
}  // namespace backend_test
