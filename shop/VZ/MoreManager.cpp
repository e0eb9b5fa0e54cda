/*
 * Downloads the cross-promotion catalogue, gathers its pictures and hands out a random set of
 * games once everything is in place. The path is connect_cdn, OnIndex, OnCategory, then Want for
 * each picture, Fetch when the cache lacks it, Resolved and at last Validate, which sets
 * m_bDownloadDone. A failed catalogue document or frame picture ends the path and leaves that flag
 * false. Each asynchronous step carries generation_, so results of an earlier download are
 * dropped. isMoreViewOk and getIconlist answer from whatever state has been reached, without
 * waiting.
 */
#include "shop/VZ/MoreManager.h"

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/VZ/ConstantData.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Split.h"
#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "shop/VZ/MoreCache.h"
#include "shop/VZ/SupportTools.h"

namespace VZ {

eng::Handle<MoreManager> MoreManager::_instance;

namespace {

using json = nlohmann::json;

// A catalogue document is a small JSON text; anything else ends the download for this run.
bool ParseRoot(const std::string& body, json& out) {
  // With exceptions turned off, bad text comes back as a discarded value, which the next line
  // tests.
  out = json::parse(body, nullptr, false);
  if (out.is_discarded() || !out.is_object() || out.empty()) {
    eng::Log::Warning("json parse failed");
    return false;
  }
  return true;
}

// The catalogue's texts; a missing key or a value of another kind is a broken catalogue.
bool Text(const json& obj, const char* key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) {
    eng::Log::Warning("json parse failed");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool NoFilter(const std::string& list) { return list.empty() || list == "empty" || list == "all"; }

// Country filters compare the first two letters exactly.
bool ListHasCountry(const std::string& list, const std::string& country) {
  for (const std::string& code : eng::Split(list, '|'))
    if (code.size() >= 2 && country.size() >= 2 && code.compare(0, 2, country, 0, 2) == 0) return true;
  return false;
}

}  // namespace

MoreManager::Settings& MoreManager::settings() {
  // Built on first use and returned by reference, so a caller's changes hold for later requests.
  static Settings s = [] {
    Settings d;
    d.package = VZ::ConstantData::PACKAGE_NAME();
    return d;
  }();
  return s;
}

std::string MoreManager::MainUrl() {
  const std::string& base = settings().server;
  if (base.empty()) return "";
  // Either form of the base works: "host" and "host/" both give "host/moregame/main.json".
  return base + (base.back() == '/' ? "" : "/") + "moregame/main.json";
}

MoreManager* MoreManager::Instance() {
  if (MoreManager* m = _instance.get()) return m;
  auto* m = eng::GameObject::Create("MoreManager")->AddComponent<MoreManager>();
  // Nothing is downloaded yet; that begins with Init or connect_cdn.
  _instance = m;
  return m;
}

MoreManager::MoreManager() = default;
MoreManager::~MoreManager() = default;

void MoreManager::Awake() {
  // A second manager removes itself and leaves the known one in place; OnDestroy checks the handle
  // for the same reason.
  if (MoreManager* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void MoreManager::OnDestroy() {
  // Callbacks still under way hold the old number and find it changed.
  ++generation_;
  pending_ = 0;
  if (_instance.get() == this) _instance = nullptr;
}

void MoreManager::Init() {
  // The desktop build cannot list the device's other games; none count as installed.
  connect_cdn(TAVO_OS::_aos, TAVO_IMGTYPE::_png, TAVO_SCREEN::_col, settings().package, SupportTools::getNationalCode(),
              false);
}

void MoreManager::connect_cdn(TAVO_OS os, TAVO_IMGTYPE imgType, TAVO_SCREEN screen, const std::string& package,
                              const std::string& country, bool pushStart) {
  // A new number cuts off the callbacks of the previous download, so they cannot count into the
  // state cleared below. m_strInstallList is left as it is, so names reported earlier still count.
  ++generation_;
  pending_ = 0;
  parsed_ = false;
  waiting_.clear();
  pictures_.clear();
  m_bDownloadDone = false;
  m_bFirstIconCall = true;
  m_bPushStart = pushStart;
  m_nViewRate = 10;
  m_nDownloadIconCnt = 0;
  m_nDownloadEtcCnt = 0;
  m_IconinfoVector.clear();
  iconFiles_.clear();
  g_etcInfo = {};
  frameFiles_ = {};
  m_cOs = os;
  m_cScreen = screen;
  m_strImgFormat = imgType == TAVO_IMGTYPE::_png ? ".png" : ".webp";
  m_strInfo = package;
  // An empty country later leaves out every game that has a country filter.
  m_strCountry = country == "none" ? "" : country;
  std::string url = MainUrl();
  if (url.empty()) {
    eng::Log::Info("MoreManager - no catalogue server is set; no cross-promotion this run");
    return;
  }
  Get(url, &MoreManager::OnIndex);
}

eng::HttpRequest MoreManager::Request(const std::string& url, size_t maxBytes) {
  // Made at the first request; Get and Fetch must call Request before they use http_.
  if (!http_) http_ = std::make_shared<eng::HttpClient>(4);
  eng::HttpRequest req;
  req.method = "GET";
  req.url = url;
  req.contentType.clear();
  req.timeoutSeconds = settings().timeoutSeconds;
  req.maxResponseBytes = maxBytes;
  req.caFile = settings().caFile;
  return req;
}

void MoreManager::Get(const std::string& url, Then then) {
  eng::HttpRequest req = Request(url, 1u << 20);
  eng::Handle<MoreManager> self(this);
  // The reply may come after the manager is gone or a new download has begun; the handle covers
  // the first case and the copied number the second.
  uint64_t gen = generation_;
  ++pending_;
  http_->Send(std::move(req), [self, gen, then](eng::HttpResponse res) {
    MoreManager* m = self.get();
    if (!m || m->generation_ != gen) return;
    --m->pending_;
    // A failed request is not repeated; the chain stops here and m_bDownloadDone stays false.
    if (!res.answered() || res.status != 200) {
      eng::Log::Warning("connection error : {0}", res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error);
      return;
    }
    (m->*then)(res.body);
  });
}

void MoreManager::OnIndex(const std::string& body) {
  json root;
  if (!ParseRoot(body, root)) return;
  auto apps = root.find("APPS");
  auto categories = root.find("CATEGORYS");
  if (apps == root.end() || !apps->is_object() || categories == root.end() || !categories->is_object()) {
    eng::Log::Warning("json parse failed");
    return;
  }
  std::string category, address;
  // Two lookups lead to the address: APPS gives this package's category, say "puzzle", and
  // CATEGORYS then gives the address stored under "puzzle". A value starting with "none" at either
  // step means no promotion.
  if (!Text(*apps, m_strInfo.c_str(), category) || StartsWith(category, "none")) return;
  if (!Text(*categories, category.c_str(), address) || StartsWith(address, "none")) return;
  Get(address, &MoreManager::OnCategory);
}

void MoreManager::OnCategory(const std::string& body) {
  json root;
  if (!ParseRoot(body, root)) return;
  std::string deny;
  // This list names the apps that must not show the catalogue; finding this game's own package in
  // it ends the download.
  if (!Text(root, "DENY_APPID", deny)) return;
  if (!deny.empty() && deny != "empty")
    for (const std::string& p : eng::Split(deny, '|'))
      if (p == m_strInfo) return;

  auto rate = root.find("RATE");
  if (rate == root.end()) {
    eng::Log::Warning("json parse failed");
    return;
  }
  if (rate->is_number_integer()) {
    m_nViewRate = rate->get<int32_t>();
  } else {
    std::string text = rate->is_string() ? rate->get<std::string>() : "";
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "25" passes, "25%" stops at '%' and is refused. errno
    // catches values beyond long, the comparisons those beyond int32_t where long is wider.
    if (text.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
      eng::Log::Warning("json parse failed");
      return;
    }
    m_nViewRate = static_cast<int32_t>(v);
  }

  // The order is shared with g_etcInfo, frameFiles_ and the fields filled in getIconlist, so a
  // change here must be made there too.
  const char* frameKeys[kFrameImages] = {m_cScreen == TAVO_SCREEN::_row ? "BG_IMG_URL_ROW" : "BG_IMG_URL_COL",
                                         "GOTIT_IMG_URL",
                                         "ICONBACK_IMG_URL",
                                         "MORE_IMG_URL",
                                         "START_IMG_URL",
                                         "X_IMG_URL"};
  // Every frame picture is required, so one unusable address ends the download; a game with an
  // unusable address further down is merely skipped.
  for (size_t i = 0; i < kFrameImages; ++i) {
    std::string address;
    if (!Text(root, frameKeys[i], address)) return;
    if (address.empty()) {
      eng::Log::Warning("MoreManager - the catalogue names no picture for {0}; no cross-promotion this run",
                        frameKeys[i]);
      return;
    }
    address += m_strImgFormat;
    std::string file = MoreCache::FileFor(address, m_strImgFormat);
    if (file.empty()) {
      eng::Log::Warning(
          "MoreManager - the picture address '{0}' does not end in a plain file name; no cross-promotion "
          "this run",
          address);
      return;
    }
    g_etcInfo[i] = {TAVO_EXIST::_none_exist, address};
    frameFiles_[i] = file;
  }

  auto packages = root.find("PACKAGE");
  if (packages == root.end() || !packages->is_array()) {
    eng::Log::Warning("json parse failed");
    return;
  }
  const bool ios = m_cOs == TAVO_OS::_ios;
  std::vector<IconInfo> apps;
  std::vector<std::string> files;
  for (const json& entry : *packages) {
    if (!entry.is_object()) {
      eng::Log::Warning("json parse failed");
      return;
    }
    std::string allow, denyList, package, icon;
    if (!Text(entry, ios ? "IOS_ALLOW_CONTRY_CODE" : "AOS_ALLOW_CONTRY_CODE", allow) ||
        !Text(entry, ios ? "IOS_DENY_CONTRY_CODE" : "AOS_DENY_CONTRY_CODE", denyList) ||
        !Text(entry, ios ? "iOS_APPID" : "AOS_PACKAGE", package) || !Text(entry, "IMG_URL", icon))
      return;
    // Blank or "empty" entries are passed over, unlike a missing key above, which ends the whole
    // download.
    if (package.empty() || package == "empty" || icon.empty() || icon == "empty") continue;
    bool allowFilter = !NoFilter(allow), denyFilter = !NoFilter(denyList);
    // A country rule cannot be judged without a country, so such a game is left out; so is this
    // game itself.
    if (((allowFilter || denyFilter) && m_strCountry.empty()) || package == m_strInfo) continue;
    // The allow list wins and the deny list is then not read: with allow "KR|JP" and deny "KR", a
    // "KR" player gets the game and a "US" player does not.
    if (allowFilter) {
      if (!ListHasCountry(allow, m_strCountry)) continue;
    } else if (denyFilter && ListHasCountry(denyList, m_strCountry)) {
      continue;
    }
    // Both go into store addresses and file names: anything but plain names is left out.
    if (!MoreCache::IsPackageName(package)) {
      eng::Log::Warning("MoreManager - '{0}' is not a package name; that game is left out", package);
      continue;
    }
    std::string address = icon + m_strImgFormat;
    std::string file = MoreCache::FileFor(address, m_strImgFormat);
    if (file.empty()) {
      eng::Log::Warning("MoreManager - the icon address '{0}' does not end in a plain file name; {1} is left out",
                        address, package);
      continue;
    }
    apps.push_back({TAVO_EXIST::_none_exist, address, package});
    files.push_back(file);
  }
  // Index i means the same game in both vectors until Validate filters the first.
  m_IconinfoVector = std::move(apps);
  iconFiles_ = std::move(files);
  if (m_IconinfoVector.size() < kScreenApps) {
    eng::Log::Info("MoreManager - {0} games to promote here; the screen needs {1}", m_IconinfoVector.size(),
                   kScreenApps);
    return;
  }
  // Resolved starts Validate only with this set, so it comes before the first Want.
  parsed_ = true;
  if (!cache_) cache_ = std::make_shared<MoreCache>();
  // All pictures are asked for at once; each is checked in the cache and fetched only when missing.
  for (size_t i = 0; i < kFrameImages; ++i) Want(g_etcInfo[i].strfile, frameFiles_[i]);
  for (size_t i = 0; i < m_IconinfoVector.size(); ++i) Want(m_IconinfoVector[i].strImgfile, iconFiles_[i]);
}

void MoreManager::Want(const std::string& url, const std::string& file) {
  // Games may share an icon file; it is requested once and each of them reads the one result.
  if (waiting_.count(file) || pictures_.count(file)) return;
  waiting_[file] = 1;
  // One count covers the check, the fetch and the store; Resolved takes it back.
  ++pending_;
  eng::Handle<MoreManager> self(this);
  uint64_t gen = generation_;
  cache_->Check(file, [self, gen, url, file](bool good) {
    MoreManager* m = self.get();
    if (!m || m->generation_ != gen) return;
    if (good)
      m->Resolved(file, true);
    else
      m->Fetch(url, file);
  });
}

void MoreManager::Fetch(const std::string& url, const std::string& file) {
  // A longer answer is cut off and reported as an error, so it is never written.
  eng::HttpRequest req = Request(url, MoreCache::kMaxBytes);
  eng::Handle<MoreManager> self(this);
  uint64_t gen = generation_;
  http_->Send(std::move(req), [self, gen, url, file](eng::HttpResponse res) {
    MoreManager* m = self.get();
    if (!m || m->generation_ != gen) return;
    if (!res.answered() || res.status != 200 || res.body.empty()) {
      eng::Log::Warning("MoreManager - the picture '{0}' could not be fetched: {1}", url,
                        res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error);
      m->Resolved(file, false);
      return;
    }
    m->cache_->Store(file, std::move(res.body), [self, gen, file](bool good) {
      MoreManager* mm = self.get();
      if (mm && mm->generation_ == gen) mm->Resolved(file, good);
    });
  });
}

void MoreManager::Resolved(const std::string& file, bool good) {
  pictures_[file] = good;
  waiting_.erase(file);
  --pending_;
  // Good and bad results both count as settled, so one failed picture does not hold up the rest.
  if (parsed_ && waiting_.empty()) Validate();
}

void MoreManager::Validate() {
  for (size_t i = 0; i < kFrameImages; ++i) {
    if (!pictures_[frameFiles_[i]]) {
      eng::Log::Warning("MoreManager - the frame picture '{0}' is missing; no cross-promotion this run",
                        g_etcInfo[i].strfile);
      return;
    }
  }
  // From here strfile holds the path of the cached file instead of the web address.
  for (size_t i = 0; i < kFrameImages; ++i) g_etcInfo[i] = {TAVO_EXIST::_exist, frameFiles_[i]};
  m_nDownloadEtcCnt = static_cast<int32_t>(kFrameImages);
  // A game whose icon could not be had is left out; the others can still be shown.
  std::vector<IconInfo> kept;
  for (size_t i = 0; i < m_IconinfoVector.size(); ++i)
    if (pictures_[iconFiles_[i]])
      kept.push_back({TAVO_EXIST::_none_exist, iconFiles_[i], m_IconinfoVector[i].strPackage});
  if (kept.size() < m_IconinfoVector.size())
    eng::Log::Warning("MoreManager - {0} of {1} games are left out for want of an icon",
                      m_IconinfoVector.size() - kept.size(), m_IconinfoVector.size());
  m_IconinfoVector = std::move(kept);
  m_nDownloadIconCnt = static_cast<int32_t>(m_IconinfoVector.size());
  if (m_IconinfoVector.size() < kScreenApps) {
    eng::Log::Info("MoreManager - {0} games with icons; the screen needs {1}", m_IconinfoVector.size(), kScreenApps);
    return;
  }
  for (const std::string& installed : m_strInstallList)
    for (IconInfo& app : m_IconinfoVector)
      if (app.strPackage == installed) app.nExist = TAVO_EXIST::_exist;
  m_bDownloadDone = true;
  eng::Log::Info("MoreManager - the catalogue is ready: {0} games", m_IconinfoVector.size());
}

bool MoreManager::isMoreViewOk() {
  // The first call uses up the roll, even when the catalogue is not ready; later calls skip it and
  // depend on the download alone.
  if (!m_bFirstIconCall) return m_bDownloadDone;
  m_bFirstIconCall = false;
  if (m_bPushStart || !m_bDownloadDone) return false;
  int r = eng::Random::Range(1, 101);
  // With the rate at 10, rolls 1 to 10 pass; a rate of 0 lets none through, as the roll starts at
  // 1.
  return r <= m_nViewRate;
}

void MoreManager::getIconlist(std::array<IconInfo, kScreenApps>& icons, MoreEtcImgInfo& etc) {
  // Before the download is done the caller's icons and etc stay untouched.
  if (!m_bDownloadDone) return;
  etc = {g_etcInfo[0].strfile, g_etcInfo[1].strfile, g_etcInfo[2].strfile,
         g_etcInfo[3].strfile, g_etcInfo[4].strfile, g_etcInfo[5].strfile};
  std::vector<size_t> left(m_IconinfoVector.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  for (size_t slot = 0; slot < kScreenApps && !left.empty(); ++slot) {
    size_t pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(left.size())));
    icons[slot] = m_IconinfoVector[left[pick]];
    // Taking the picked entry out prevents repeats: from {0,1,2,3} a pick of 1 takes game 1 and
    // leaves {0,2,3}, where the next pick of 1 takes game 2.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

void MoreManager::openMoregameUrl(const std::string& packageName) {
  // The name comes from a button, which accepts any string, so it is checked again before it goes
  // into a store address.
  if (!MoreCache::IsPackageName(packageName)) {
    eng::Log::Warning("MoreManager - '{0}' is not a package name; no store page is opened", packageName);
    return;
  }
  eng::Application::OpenURL(ConstantData::StorePageOf(packageName));
}

void MoreManager::openMoregameDeveloperPage() { eng::Application::OpenURL(settings().developerPage); }

void MoreManager::NativeInstallPackage(const std::string& package) {
  // Validate reads this list once per download, so a name added after it marks nothing until the
  // next one.
  if (!package.empty()) m_strInstallList.push_back(package);
}

}  // namespace VZ
