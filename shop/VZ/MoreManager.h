#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class HttpClient;
struct HttpResponse;
}  // namespace eng

namespace VZ {

// The cross-promotion catalogue of the maker's other games. At start-up it fetches the catalogue's
// index and this game's category from the catalogue server (a setting; without one the promotion
// stays off) and then answers whether the promotion scene may be shown.
class MoreManager : public eng::Component {
  ENG_COMPONENT(MoreManager)

 public:
  struct Settings {
    // The catalogue server's base address ("http://host:port/"); empty: no catalogue.
    std::string server;
    // This game's key in the catalogue index (the game's package name setting); it is never promoted
    // to its own players.
    std::string package;
    std::string caFile;
    double timeoutSeconds = 10;
  };
  static Settings& settings();
  // The index under the server: base address + "moregame/main.json".
  static std::string MainUrl();

  // Fewer promoted games than this fill no promotion screen.
  static constexpr size_t kScreenApps = 12;

  int32_t m_nViewRate = 10;
  bool m_bDownloadDone = false;
  bool m_bFirstIconCall = true;
  bool m_bPushStart = false;
  std::string m_strInfo;
  std::string m_strCountry;
  // The maker's games installed on this device; the desktop build knows of none.
  std::vector<std::string> m_strInstallList;
  // Package names of the games the category promotes to this country, in catalogue order.
  std::vector<std::string> m_IconinfoVector;

  // The one manager: the known one, else a new object "MoreManager" kept across scenes.
  static MoreManager* Instance();

  MoreManager();
  ~MoreManager() override;
  void Awake() override;
  void OnDestroy() override;

  // Starts the catalogue download for this game and the device's country.
  void Init();
  void connect_cdn(const std::string& package, const std::string& country, bool pushStart);
  // The first question after a set-up rolls the catalogue's view rate; later ones answer whether the
  // catalogue is complete.
  bool isMoreViewOk();
  // A catalogue request is out.
  bool isLoading() const { return loading_; }

 private:
  void Get(const std::string& url, void (MoreManager::*then)(const std::string& body));
  void OnIndex(const std::string& body);
  void OnCategory(const std::string& body);

  // Shared by a copy of the component (the engine clones components when it copies an object).
  std::shared_ptr<eng::HttpClient> http_;
  // Replies of an earlier set-up are dropped.
  uint64_t generation_ = 0;
  bool loading_ = false;
  static eng::Handle<MoreManager> _instance;
};

}  // namespace VZ
