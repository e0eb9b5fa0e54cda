// The cross-promotion catalogue fetched from the local catalogue server, with the bad entries a
// catalogue can hold, and the promotion screen the game shows from it.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/CoreLayouts.h"
#include "core/GameManager.h"
#include "core/LoadingUi.h"
#include "core/UIManager.h"
#include "core/VZ/ConstantData.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "shop/MoreLayouts.h"
#include "shop/VZ/MoreButton.h"
#include "shop/VZ/MoreCache.h"
#include "shop/VZ/MoreManager.h"
#include "shop/VZ/UIMoregames.h"
#include "tools/more-server/CatalogueServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using VZ::MoreManager;

// Makes a PNG of w by h opaque pixels. A colour byte is shade + 7 * its index, cut to 8 bits: with
// shade 40, byte 32 is 40 + 224 = 264, which becomes 8. Different shades thus give different
// files, and the size can be checked after decoding.
std::string Png(int w, int h, unsigned char shade) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : shade + i * 7);
  std::string bytes;
  // The writer hands its output to the callback, which appends it to the string passed as context.
  // The last argument is the length of a row in bytes.
  stbi_write_png_to_func(
      [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size); },
      &bytes, w, h, 4, px.data(), w * 4);
  return bytes;
}

// Replaces a file already there. The stream is a temporary, so the file is closed before the
// function returns and can be served or read at once.
void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty text.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Base names of the frame pictures; Serve writes the addresses of the same seven into the category
// file.
const char* const kFrames[] = {"bg_col", "bg_row", "gotit", "iconback", "more", "start", "x"};

// Gives each test its own temporary folder, with a catalogue to serve and a data folder for the
// game, and runs a headless engine on it. A test changes games_ or the files under catalogue_,
// calls Serve to write the JSON and run the server, then Start to let a new manager fetch it, and
// OpenScreen to look at the result. The order matters: Start needs the server address that Serve
// puts into the settings, and a game added after Serve is not in the served JSON.
class MoreCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "td-more-test-XXXXXX").string();
    // mkdtemp writes the real name over the six X, so it needs the string's own buffer.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    root_ = templ;
    data_ = root_ / "data";
    catalogue_ = root_ / "catalogue";
    fs::create_directories(data_);
    // Must come before the reload, so that the preferences are those of the test's folder.
    eng::DataDir::Set(data_.string());
    eng::PlayerPrefs::Reload();
    eng::World::Get().Clear();
    eng::SceneManager::Reset();
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.data = data_.string();
    cfg.seedSet = true;
    cfg.seed = 7;
    cfg.logToFile = false;
    if (const char* r = std::getenv("TD_RESOURCES")) cfg.resources = r;
    ASSERT_TRUE(eng::Engine::Get().Init(cfg));
    RegisterCoreLayouts();
    RegisterMoreLayouts();
    // The scene from its layout file, whatever an earlier test registered under its name.
    eng::SceneManager::Register("MoreScene", [](eng::Scene& s) { eng::Layout::LoadScene("MoreScene", s); });
    // Empty scenes under the names the promotion leaves for, so a test can tell from the active
    // scene's name where a button led.
    for (const char* s : {"Boot", "Main", "Loading"}) eng::SceneManager::Register(s, [](eng::Scene&) {});
    eng::SceneManager::LoadScene("Boot");
    eng::Engine::Get().RunFrames(1);
    eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    MoreManager::settings() = {};
    // Something of the player's beside the cache, which no catalogue entry may touch.
    eng::PlayerPrefs::SetInt("Kept", 1);
    // Saved before a fetch, so the preferences are already on the disk when a test lists the files
    // that must stay the same.
    eng::PlayerPrefs::Save();
    // Frames are 64 wide and icons 32, so the texture's width tells which of the two an image
    // shows.
    for (const char* f : kFrames) WriteFile(catalogue_ / "img" / (std::string(f) + ".png"), Png(64, 48, 40));
    // Two games more than the screen has room for, with shades from 9 to 126 so that no two icons
    // are alike.
    for (int i = 1; i <= 14; ++i) AddGame("com.velstra.game" + std::to_string(i), Icon(i), Png(32, 32, i * 9));
  }

  void TearDown() override {
    // The server stops while the folder it serves still exists. The links are cleared before the
    // shutdown because a test may have put in a function that refers to its own local variables,
    // which are gone by now.
    server_.Stop();
    LoadingUi::links() = {};
    MoreManager::settings() = {};
    eng::Engine& e = eng::Engine::Get();
    if (e.initialized()) e.Shutdown();
    // Work still queued for the main thread is taken off before the scene and the world are
    // emptied.
    eng::MainThread::Drain();
    eng::SceneManager::Reset();
    eng::World::Get().Clear();
    eng::PlayerPrefs::Reload();
    std::error_code ec;
    // With an error code, a removal that fails does not throw.
    fs::remove_all(root_, ec);
  }

  static std::string Icon(int i) { return "game" + std::to_string(i); }

  // A promoted game whose icon is served at img/<icon>.png (no file when `bytes` is empty).
  void AddGame(const std::string& package, const std::string& icon, const std::string& bytes,
               const std::string& iconUrl = "") {
    // The icon address has no extension: "{BASE}img/game3" is fetched as img/game3.png. A test
    // that needs an odd address passes iconUrl, which is used as it stands.
    games_.push_back({{"AOS_PACKAGE", package},
                      {"iOS_APPID", "empty"},
                      {"IMG_URL", iconUrl.empty() ? "{BASE}img/" + icon : iconUrl},
                      {"AOS_ALLOW_CONTRY_CODE", "all"},
                      {"AOS_DENY_CONTRY_CODE", "empty"},
                      {"IOS_ALLOW_CONTRY_CODE", "all"},
                      {"IOS_DENY_CONTRY_CODE", "empty"}});
    if (!bytes.empty()) WriteFile(catalogue_ / "img" / (icon + ".png"), bytes);
  }

  // Writes the catalogue as games_ stands and starts the server anew, which also begins its
  // request counts at zero. The main file leads from the game's package to the category "td" and
  // from there to the category file, which holds the frame addresses and the games. Files named in
  // cutShort are broken off while being sent.
  void Serve(std::set<std::string> cutShort = {}) {
    json category = {{"DENY_APPID", "empty"},
                     {"RATE", "100"},
                     {"BG_IMG_URL_ROW", "{BASE}img/bg_row"},
                     {"BG_IMG_URL_COL", "{BASE}img/bg_col"},
                     {"GOTIT_IMG_URL", "{BASE}img/gotit"},
                     {"ICONBACK_IMG_URL", "{BASE}img/iconback"},
                     {"MORE_IMG_URL", "{BASE}img/more"},
                     {"START_IMG_URL", "{BASE}img/start"},
                     {"X_IMG_URL", "{BASE}img/x"},
                     {"PACKAGE", games_}};
    WriteFile(catalogue_ / "moregame/td.json", category.dump());
    WriteFile(catalogue_ / "moregame/main.json", json{{"APPS", {{MoreManager::settings().package, "td"}}},
                                                      {"CATEGORYS", {{"td", "{BASE}moregame/td.json"}}}}
                                                     .dump());
    server_.Stop();
    moreserver::CatalogueServer::Options o;
    o.dir = catalogue_.string();
    o.cutShort = std::move(cutShort);
    std::string error;
    ASSERT_TRUE(server_.Start(o, error)) << error;
    // Read after the start, when the server is up and has its address.
    MoreManager::settings().server = server_.base();
  }

  // A start of the game: a new manager fetches the catalogue; waits (in real time, the server runs on
  // its own thread) until every request and picture is settled.
  MoreManager* Start() {
    // The old manager keeps its results and its place as the instance, so it is destroyed and a
    // frame is run before the next one is asked for.
    if (MoreManager* old = MoreManager::Instance()) eng::Destroy(old->gameObject());
    eng::Engine::Get().RunFrames(1);
    MoreManager* m = MoreManager::Instance();
    // Told before Init, so the installed games are known when the catalogue is read.
    for (const std::string& p : installed_) m->NativeInstallPackage(p);
    m->Init();
    // Twenty seconds bound a fetch that hangs; the check after the loop then reports it. The
    // steady clock keeps a change of the system time from shortening the wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m->isLoading() && std::chrono::steady_clock::now() < end) {
      // The manager goes on only as frames run, and the short sleep leaves the server's thread
      // time to answer.
      eng::Engine::Get().RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(m->isLoading());
    return m;
  }

  // Returned as a set, so the order of the list plays no part in the comparisons.
  std::set<std::string> Packages(const MoreManager* m) const {
    std::set<std::string> s;
    for (const auto& app : m->m_IconinfoVector) s.insert(app.strPackage);
    return s;
  }

  // Every file under the test's folder outside the catalogue and the cache.
  std::set<std::string> FilesOutsideTheCache() const {
    std::set<std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root_)) {
      std::string rel = fs::relative(e.path(), root_).generic_string();
      // rfind from position 0 finds a prefix only, so "data/more/game1.png" is left out and
      // another file under "data/" is listed. Names are gathered, not contents.
      if (e.is_regular_file() && rel.rfind("catalogue/", 0) != 0 && rel.rfind("data/more/", 0) != 0) files.insert(rel);
    }
    return files;
  }

  fs::path CacheFile(const std::string& name) const { return data_ / "more" / name; }

  // The promotion scene as the game opens it.
  VZ::UIMoregames* OpenScreen() {
    // The scene change needs frames to take effect, hence the two before the lookup. If the scene,
    // its root or the screen is missing, the result is null.
    UIManager::Instance()->changeScene("MoreScene");
    eng::Engine::Get().RunFrames(2);
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    EXPECT_TRUE(s && s->name() == "MoreScene");
    eng::GameObject* ui = s ? s->FindRoot("UI") : nullptr;
    eng::GameObject* screen = ui ? ui->Find("Screen") : nullptr;
    return screen ? screen->GetComponent<VZ::UIMoregames>() : nullptr;
  }

  std::string ActiveScene() const {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }

  // root_ holds the other two, so deleting it removes all that a test wrote.
  fs::path root_, data_, catalogue_;
  json games_ = json::array();
  // Packages that Start reports as installed; fill it before calling Start.
  std::vector<std::string> installed_;
  moreserver::CatalogueServer server_;
};

TEST(MoreCacheRules, OnlyPlainNamesBecomeCacheFilesOrStoreAddresses) {
  // The file name is what follows the last slash, so the dots in "../../prefs.png" drop out and
  // prefs.png is left. That name must not begin with a dot, must hold no blank, percent sign,
  // backslash or question mark, and must end in .png.
  const std::pair<const char*, bool> files[] = {
      {"http://h/img/game01.png", true},
      {"http://h/a/b/c_d-2.png", true},
      {"http://h/img/../../prefs.png", true},
      {"http://h/img/..png", false},
      {"http://h/img/.png", false},
      {"http://h/img/.hidden.png", false},
      {"http://h/img/", false},
      {"http://h/img/a%2F..png", false},
      {"http://h/img\\..\\evil.png", false},
      {"http://h/img/game01.webp", false},
      {"http://h/img/x?y=1.png", false},
      {"http://h/img/sp ace.png", false},
  };
  for (auto [url, ok] : files) {
    std::string file = VZ::MoreCache::FileFor(url, ".png");
    EXPECT_EQ(!file.empty(), ok) << url;
    // Whatever is accepted lies directly in the cache folder.
    if (!file.empty()) {
      EXPECT_EQ(fs::path(file).parent_path(), fs::path(VZ::MoreCache::Dir())) << url;
    }
  }
  // A name is made of parts split by dots. No part may be empty or begin with a digit, though z9
  // may end in one. A slash, semicolon, blank or & makes the name fail, since it would mean
  // something in a path or an address.
  const std::pair<const char*, bool> packages[] = {
      {"com.velstra.game1", true}, {"a", true},         {"com.x_y.z9", true},  {"", false},
      {"com..game", false},        {".com.x", false},   {"com.x.", false},     {"com.9x", false},
      {"../../etc", false},        {"com.x;rm", false}, {"com.x&id=y", false}, {"com x", false},
  };
  for (auto [name, ok] : packages) EXPECT_EQ(VZ::MoreCache::IsPackageName(name), ok) << name;
}

TEST(MoreCacheRules, OnlyWholePngPicturesOfASaneSizeAreKept) {
  std::string good = Png(40, 30, 10);
  // A good picture with zeros behind it, one byte over the limit, so that its length alone must
  // refuse it.
  std::string huge(VZ::MoreCache::kMaxBytes + 1, '\0');
  std::copy(good.begin(), good.end(), huge.begin());
  // The first 8 bytes are just the PNG signature, with no picture after it. A side of kMaxSide is
  // accepted and one pixel more is not.
  const std::pair<std::string, bool> cases[] = {
      {good, true},
      {good.substr(0, good.size() / 2), false},  // cut off
      {good.substr(0, 8), false},
      {"", false},
      {"<html>not found</html>", false},
      {Png(VZ::MoreCache::kMaxSide + 1, 2, 0), false},
      {Png(2, VZ::MoreCache::kMaxSide, 0), true},
      {huge, false},
  };
  int i = 0;
  for (const auto& [bytes, ok] : cases) EXPECT_EQ(VZ::MoreCache::IsSanePicture(bytes), ok) << "case " << i++;
}

TEST(MoreUrlOpener, OpensOnlyWebAndStoreAddresses) {
  // A web address needs a host right after its two slashes. A store address must ask for details,
  // with a plain package name as the id and nothing behind it. Blanks, quotes and line breaks are
  // refused even after a good beginning.
  const std::pair<const char*, bool> cases[] = {
      {"https://store.example.invalid/details?id=com.velstra.game1", true},
      {"http://127.0.0.1:8642/x", true},
      {"market://details?id=com.velstra.game1", true},
      {"market://details?id=com.x&y=1", false},
      {"market://search?q=x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://x/\"; rm -rf ~", false},
      {"https://x/a b", false},
      {"https://x/\n", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(eng::Application::IsOpenableUrl(url), ok) << url;
}

// Mixes the fourteen good games with entries that fail at different stages: by file name, by
// package name, at the server, in transit and at the picture check. None of them may stop the good
// ones, leave a file behind or appear on the screen.
TEST_F(MoreCatalogue, BadEntriesNeverReachOutsideTheCacheAndTheScreenShowsTheGoodOnes) {
  std::set<std::string> good;
  for (int i = 1; i <= 14; ++i) good.insert("com.velstra.game" + std::to_string(i));
  std::string picture = Png(32, 32, 200);
  // Names that would leave the cache folder or are no plain names.
  AddGame("com.velstra.hidden", "", "", "{BASE}img/.prefs");
  AddGame("com.velstra.escaped", "", "", "{BASE}img/..%2F..%2Fprefs");
  AddGame("com.velstra.backslash", "", "", "{BASE}img\\..\\..\\prefs");
  // The pictures of this entry and the next are good, so the package name alone must keep them
  // out.
  AddGame("../../data/prefs", "evilpackage", picture);
  AddGame("com.velstra.game;rm -rf", "evilpackage2", picture);
  // A path in the address: the file name is its last segment, inside the cache; the server refuses it.
  AddGame("com.velstra.dotdot", "", "", "{BASE}img/../../dotdot");
  // Too big, too wide, not a picture, a dead link, a download cut off, a picture cut off.
  std::string big = Png(8, 8, 0);
  // Begins as a real PNG and is padded past the byte limit.
  big.resize(VZ::MoreCache::kMaxBytes + 100, 'x');
  AddGame("com.velstra.big", "big", big);
  AddGame("com.velstra.wide", "wide", Png(VZ::MoreCache::kMaxSide + 8, 4, 0));
  AddGame("com.velstra.text", "text", "<html>this is not a picture</html>");
  AddGame("com.velstra.dead", "dead", "");
  AddGame("com.velstra.dropped", "dropped", picture);
  // This one arrives whole, unlike the dropped one, but the PNG in it ends halfway.
  AddGame("com.velstra.halfpng", "halfpng", picture.substr(0, picture.size() / 2));
  const std::set<std::string> before = FilesOutsideTheCache();
  Serve({"img/dropped.png"});

  MoreManager* m = Start();
  ASSERT_TRUE(m->m_bDownloadDone);
  EXPECT_EQ(Packages(m), good);
  EXPECT_EQ(m->m_nDownloadIconCnt, 14);
  // Seven frame pictures are served, of which six are counted.
  EXPECT_EQ(m->m_nDownloadEtcCnt, 6);
  // A download that breaks off is not tried again within the same start.
  EXPECT_EQ(server_.Requests("img/dropped.png"), 1);
  EXPECT_EQ(FilesOutsideTheCache(), before);
  // The cache holds good pictures only, and each promoted game's icon is one of them.
  for (auto& e : fs::directory_iterator(data_ / "more"))
    EXPECT_TRUE(VZ::MoreCache::IsSanePicture(ReadFile(e.path()))) << e.path();
  for (const char* bad : {"big.png", "wide.png", "text.png", "dead.png", "dropped.png", "halfpng.png", "dotdot.png"})
    EXPECT_FALSE(fs::exists(CacheFile(bad))) << bad;
  for (const auto& app : m->m_IconinfoVector) EXPECT_EQ(fs::path(app.strImgfile).parent_path(), data_ / "more");
  // The file lists show names only, so the stored value is checked as well.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Kept", 0), 1);

  VZ::UIMoregames* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->_moreBtns.size(), MoreManager::kScreenApps);
  std::set<std::string> shown;
  for (auto& b : screen->_moreBtns) {
    ASSERT_TRUE(b.get());
    shown.insert(b->packageInfo());
    eng::Image* icon = b->_imgIcon.get();
    ASSERT_TRUE(icon && icon->sprite && icon->sprite->texture);
    // Icon and shadow must not be mixed up: the icon shows the game's own picture, 32 wide, and
    // the shadow a frame picture of 64.
    EXPECT_EQ(icon->sprite->texture->width(), 32);
    EXPECT_EQ(b->_imgShadow->sprite->texture->width(), 64);
  }
  // As many different packages as buttons means that no game is shown twice.
  EXPECT_EQ(shown.size(), MoreManager::kScreenApps);
  for (const std::string& p : shown) EXPECT_TRUE(good.count(p)) << p;
  ASSERT_TRUE(screen->_imgBg.get() && screen->_imgBg->sprite);
  EXPECT_EQ(screen->_imgBg->sprite->texture->name(), "bg_col");
}

TEST_F(MoreCatalogue, APictureBrokenInTheCacheOrCutOffInTransitIsFetchedAgainTheNextStart) {
  // The icon is broken off in the first start only; the next Serve sends it whole.
  Serve({"img/game3.png"});
  MoreManager* m = Start();
  ASSERT_TRUE(m->m_bDownloadDone);
  EXPECT_EQ(Packages(m).count("com.velstra.game3"), 0u);
  EXPECT_FALSE(fs::exists(CacheFile("game3.png")));

  // The next start reuses what is cached and fetches only what is missing.
  Serve();
  m = Start();
  ASSERT_TRUE(m->m_bDownloadDone);
  EXPECT_EQ(Packages(m).size(), 14u);
  // Serve began the counts anew, so 0 means that this start took the icon from the cache.
  EXPECT_EQ(server_.Requests("img/game1.png"), 0);
  EXPECT_EQ(server_.Requests("img/game3.png"), 1);

  // Damaged on the disk: cut in half, overwritten, emptied.
  std::string icon1 = ReadFile(CacheFile("game1.png"));
  WriteFile(CacheFile("game1.png"), icon1.substr(0, icon1.size() / 2));
  WriteFile(CacheFile("game2.png"), "garbage");
  WriteFile(CacheFile("bg_col.png"), "");
  // Serve is not called here, so the counts go on from the start before. That one found the three
  // files in the cache and did not ask for them, so the single request for each comes from this
  // start.
  m = Start();
  ASSERT_TRUE(m->m_bDownloadDone);
  EXPECT_EQ(Packages(m).size(), 14u);
  for (const char* f : {"img/game1.png", "img/game2.png", "img/bg_col.png"}) EXPECT_EQ(server_.Requests(f), 1) << f;
  EXPECT_EQ(server_.Requests("img/game4.png"), 0);
  // The damaged icon is replaced by the very bytes it had before.
  EXPECT_EQ(ReadFile(CacheFile("game1.png")), icon1);
  EXPECT_TRUE(VZ::MoreCache::IsSanePicture(ReadFile(CacheFile("game2.png"))));
}

TEST_F(MoreCatalogue, AMissingFramePictureOrTooFewGoodIconsLeaveThePromotionOff) {
  // The cache is still empty, so nothing can take the place of the missing picture. All the icons
  // are good, yet one missing frame turns the promotion off.
  fs::remove(catalogue_ / "img/x.png");
  Serve();
  EXPECT_FALSE(Start()->m_bDownloadDone);

  WriteFile(catalogue_ / "img/x.png", Png(8, 8, 1));
  for (int i = 1; i <= 3; ++i) {
    // Both copies must go, since an icon left in the cache would be used without asking the
    // server.
    fs::remove(catalogue_ / "img" / (Icon(i) + ".png"));
    fs::remove(CacheFile(Icon(i) + ".png"));
  }
  Serve();
  MoreManager* m = Start();
  EXPECT_FALSE(m->m_bDownloadDone);
  // 14 - 3 = 11 icons, one fewer than the twelve buttons need.
  EXPECT_EQ(m->m_nDownloadIconCnt, 11);
  EXPECT_FALSE(m->isMoreViewOk());
  std::array<MoreManager::IconInfo, MoreManager::kScreenApps> apps;
  MoreManager::MoreEtcImgInfo etc;
  // With the promotion off, both results come back empty.
  m->getIconlist(apps, etc);
  EXPECT_TRUE(etc.strBackgroundfile.empty());
  EXPECT_TRUE(apps[0].strPackage.empty());
}

// The expected place and game of one button. The bounds are anchors, fractions of the parent's
// size, and entry is an index into the list that getIconlist fills.
struct GridCase {
  MoreManager::TAVO_SCREEN screen;
  size_t button;
  float minX, minY, maxX, maxY;
  size_t entry;  // the list entry the button shows
};

TEST_F(MoreCatalogue, TheScreenLaysTheGamesOutInTheCataloguesGridColumnByColumn) {
  installed_ = {"com.velstra.game5"};
  // Twelve games, so every one is on the screen.
  games_.erase(games_.end() - 2, games_.end());
  Serve();
  MoreManager* m = Start();
  ASSERT_TRUE(m->m_bDownloadDone);
  using S = MoreManager::TAVO_SCREEN;
  // Buttons are numbered row by row and games column by column. _col has 3 columns of 4: button 1
  // is in column 1, row 0, so it shows entry 1 * 4 + 0 = 4, and its left edge is 0.047 + 0.328 =
  // 0.375. _row has 6 columns of 2: button 6 is in column 0, row 1, and shows entry 1, while
  // button 1 is in column 1, row 0, and shows entry 2.
  const GridCase cases[] = {
      {S::_col, 0, 0.047f, 0.164f, 0.297f, 0.304f, 0}, {S::_col, 11, 0.703f, 0.701f, 0.953f, 0.841f, 11},
      {S::_col, 1, 0.375f, 0.164f, 0.625f, 0.304f, 4}, {S::_row, 11, 0.825f, 0.535f, 0.965f, 0.785f, 11},
      {S::_row, 6, 0.03f, 0.535f, 0.17f, 0.785f, 1},   {S::_row, 1, 0.189f, 0.25f, 0.329f, 0.5f, 2},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    // One manager serves all the cases, so the orientation is set by hand before the screen is
    // opened again.
    m->m_cScreen = c.screen;
    // The same draw the screen makes, so the button's game can be told.
    eng::Random::InitState(99);
    std::array<MoreManager::IconInfo, MoreManager::kScreenApps> apps;
    MoreManager::MoreEtcImgInfo etc;
    m->getIconlist(apps, etc);
    // Back to the same state, so that the screen draws the same list as apps holds; a random
    // number used in between would part the two.
    eng::Random::InitState(99);
    VZ::UIMoregames* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    VZ::MoreButton* b = screen->_moreBtns[c.button].get();
    auto* rt = b->gameObject()->GetComponent<eng::RectTransform>();
    EXPECT_NEAR(rt->anchorMin().x, c.minX, 1e-4);
    EXPECT_NEAR(rt->anchorMin().y, c.minY, 1e-4);
    EXPECT_NEAR(rt->anchorMax().x, c.maxX, 1e-4);
    EXPECT_NEAR(rt->anchorMax().y, c.maxY, 1e-4);
    EXPECT_EQ(b->packageInfo(), apps[c.entry].strPackage);
  }
  // The installed game is dimmed with its badge; the others are white without one.
  int installed = 0;
  for (auto& b : OpenScreen()->_moreBtns) {
    bool mine = b->packageInfo() == "com.velstra.game5";
    installed += mine;
    EXPECT_NEAR(b->_imgIcon->color.a, mine ? 0.2941f : 1.0f, 1e-4) << b->packageInfo();
    EXPECT_EQ(b->_imgGotIt->gameObject()->activeSelf(), mine) << b->packageInfo();
    if (mine) {
      EXPECT_TRUE(b->_imgGotIt->sprite && b->_imgGotIt->sprite->texture->name() == "gotit");
    }
  }
  // With all twelve games on the screen the installed one must turn up exactly once, however the
  // draw falls.
  EXPECT_EQ(installed, 1);
}

TEST_F(MoreCatalogue, TheButtonsOpenStorePagesAndLeaveForTheSignInOrTheLobby) {
  Serve();
  ASSERT_TRUE(Start()->m_bDownloadDone);
  bool signedIn = false;
  // Captured by reference, so setting signedIn in the loop below changes the answer the game gets.
  LoadingUi::links().isLogin = [&] { return signedIn; };
  VZ::UIMoregames* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  VZ::MoreButton* game = screen->_moreBtns[3].get();
  game->OnClick();
  EXPECT_EQ(eng::Application::lastOpenedURL(), VZ::ConstantData::StorePageOf(game->packageInfo()));
  eng::SceneManager::GetActiveScene()
      ->FindRoot("UI")
      ->Find("Screen/ButtonMore")
      ->GetComponent<VZ::MoreButton>()
      ->OnClick();
  EXPECT_EQ(eng::Application::lastOpenedURL(), MoreManager::settings().developerPage);
  // A package that is no plain name opens nothing.
  MoreManager::openMoregameUrl("com.x&evil=1");
  EXPECT_EQ(eng::Application::lastOpenedURL(), MoreManager::settings().developerPage);

  // Each way out is tried in both states. Before the sign-in it leads to Loading with Login as the
  // scene to come next; after it, straight to Main.
  const struct {
    const char* how;
    bool signedIn;
    const char* scene;
  } leaves[] = {{"ButtonStart", false, "Loading"}, {"ButtonClose", false, "Loading"}, {"back", false, "Loading"},
                {"ButtonStart", true, "Main"},     {"ButtonClose", true, "Main"},     {"back", true, "Main"}};
  for (const auto& c : leaves) {
    SCOPED_TRACE(std::string(c.how) + (c.signedIn ? " signed in" : " before the sign-in"));
    signedIn = c.signedIn;
    // Emptied so that the Login of an earlier round cannot satisfy the check at the end of this
    // one.
    GameManager::Instance()->NextSceneName.clear();
    // The round before left the promotion, so the scene is opened again and old pointers into it
    // are not used.
    screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    if (std::string(c.how) == "back")
      UIManager::Instance()->OnBackKey();
    else
      eng::SceneManager::GetActiveScene()
          ->FindRoot("UI")
          ->Find(std::string("Screen/") + c.how)
          ->GetComponent<VZ::MoreButton>()
          ->OnClick();
    eng::Engine::Get().RunFrames(2);
    EXPECT_EQ(ActiveScene(), c.scene);
    if (!c.signedIn) {
      EXPECT_EQ(GameManager::Instance()->NextSceneName, "Login");
    }
  }
}

}  // namespace
