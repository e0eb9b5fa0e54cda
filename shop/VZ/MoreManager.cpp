#include "shop/VZ/MoreManager.h"

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/VZ/ConstantData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "shop/VZ/SupportTools.h"

namespace VZ {

eng::Handle<MoreManager> MoreManager::_instance;

namespace {

using json = nlohmann::json;

// A catalogue document is a small JSON text; anything else ends the download for this run.
bool ParseRoot(const std::string& body, json& out) {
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

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t bar = s.find('|', from);
    parts.push_back(s.substr(from, bar - from));
    if (bar == std::string::npos) return parts;
    from = bar + 1;
  }
}

// Country filters compare the first two letters exactly.
bool ListHasCountry(const std::string& list, const std::string& country) {
  for (const std::string& code : Split(list))
    if (code.size() >= 2 && country.size() >= 2 && code.compare(0, 2, country, 0, 2) == 0) return true;
  return false;
}

}  // namespace

MoreManager::Settings& MoreManager::settings() {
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
  return base + (base.back() == '/' ? "" : "/") + "moregame/main.json";
}

MoreManager* MoreManager::Instance() {
  if (MoreManager* m = _instance.get()) return m;
  auto* m = eng::GameObject::Create("MoreManager")->AddComponent<MoreManager>();
  _instance = m;
  return m;
}

MoreManager::MoreManager() = default;
MoreManager::~MoreManager() = default;

void MoreManager::Awake() {
  if (MoreManager* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void MoreManager::OnDestroy() {
  ++generation_;
  if (_instance.get() == this) _instance = nullptr;
}

void MoreManager::Init() {
  // The desktop build cannot list the device's other games; none count as installed.
  connect_cdn(settings().package, SupportTools::getNationalCode(), false);
}

void MoreManager::connect_cdn(const std::string& package, const std::string& country, bool pushStart) {
  ++generation_;
  loading_ = false;
  m_bDownloadDone = false;
  m_bFirstIconCall = true;
  m_bPushStart = pushStart;
  m_nViewRate = 10;
  m_IconinfoVector.clear();
  m_strInfo = package;
  m_strCountry = country == "none" ? "" : country;
  std::string url = MainUrl();
  if (url.empty()) {
    eng::Log::Info("MoreManager - no catalogue server is set; no cross-promotion this run");
    return;
  }
  Get(url, &MoreManager::OnIndex);
}

void MoreManager::Get(const std::string& url, void (MoreManager::*then)(const std::string& body)) {
  if (!http_) http_ = std::make_shared<eng::HttpClient>(1);
  eng::HttpRequest req;
  req.method = "GET";
  req.url = url;
  req.contentType.clear();
  req.timeoutSeconds = settings().timeoutSeconds;
  req.maxResponseBytes = 1u << 20;
  req.caFile = settings().caFile;
  eng::Handle<MoreManager> self(this);
  uint64_t gen = generation_;
  loading_ = true;
  http_->Send(std::move(req), [self, gen, then](eng::HttpResponse res) {
    MoreManager* m = self.get();
    if (!m || m->generation_ != gen) return;
    m->loading_ = false;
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
  if (!Text(*apps, m_strInfo.c_str(), category) || StartsWith(category, "none")) return;
  if (!Text(*categories, category.c_str(), address) || StartsWith(address, "none")) return;
  Get(address, &MoreManager::OnCategory);
}

void MoreManager::OnCategory(const std::string& body) {
  json root;
  if (!ParseRoot(body, root)) return;
  std::string deny;
  if (!Text(root, "DENY_APPID", deny)) return;
  if (!deny.empty() && deny != "empty")
    for (const std::string& p : Split(deny))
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
    if (text.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
      eng::Log::Warning("json parse failed");
      return;
    }
    m_nViewRate = static_cast<int32_t>(v);
  }

  auto packages = root.find("PACKAGE");
  if (packages == root.end() || !packages->is_array()) {
    eng::Log::Warning("json parse failed");
    return;
  }
  std::vector<std::string> apps;
  for (const json& entry : *packages) {
    if (!entry.is_object()) {
      eng::Log::Warning("json parse failed");
      return;
    }
    std::string allow, denyList, package, icon;
    if (!Text(entry, "AOS_ALLOW_CONTRY_CODE", allow) || !Text(entry, "AOS_DENY_CONTRY_CODE", denyList) ||
        !Text(entry, "AOS_PACKAGE", package) || !Text(entry, "IMG_URL", icon))
      return;
    if (package.empty() || package == "empty" || icon.empty() || icon == "empty") continue;
    bool allowFilter = !NoFilter(allow), denyFilter = !NoFilter(denyList);
    if (((allowFilter || denyFilter) && m_strCountry.empty()) || package == m_strInfo) continue;
    if (allowFilter) {
      if (!ListHasCountry(allow, m_strCountry)) continue;
    } else if (denyFilter && ListHasCountry(denyList, m_strCountry)) {
      continue;
    }
    apps.push_back(package);
  }
  m_IconinfoVector = std::move(apps);
  if (m_IconinfoVector.size() < kScreenApps) {
    eng::Log::Info("MoreManager - {0} games to promote here; the screen needs {1}", m_IconinfoVector.size(),
                   kScreenApps);
    return;
  }
  m_bDownloadDone = true;
}

bool MoreManager::isMoreViewOk() {
  if (!m_bFirstIconCall) return m_bDownloadDone;
  m_bFirstIconCall = false;
  if (m_bPushStart || !m_bDownloadDone) return false;
  int r = eng::Random::Range(1, 101);
  return r <= m_nViewRate;
}

}  // namespace VZ
