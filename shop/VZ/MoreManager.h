#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class HttpClient;
struct HttpRequest;
}  // namespace eng

namespace VZ {

class MoreCache;

// The cross-promotion catalogue of the maker's other games. At start-up it fetches the catalogue's
// index, this game's category and every picture it names from the catalogue server (a setting; without
// one the promotion stays off), keeps the pictures in a cache folder of the data folder, and then answers
// whether the promotion scene may be shown and which twelve games it shows.
class MoreManager : public eng::Component {
  ENG_COMPONENT(MoreManager)

 public:
  enum class TAVO_OS { _aos = 0, _ios = 1 };
  enum class TAVO_EXIST { _none_exist = 0, _exist = 1 };
  enum class TAVO_IMGTYPE { _webp = 0, _png = 1 };
  enum class TAVO_SCREEN { _row = 0, _col = 1 };

  // While loading: `_exist` means the icon is cached and `strImgfile` is its file. Once complete:
  // `_exist` means the game is installed here, and `strImgfile` is always the file.
  struct IconInfo {
    TAVO_EXIST nExist = TAVO_EXIST::_none_exist;
    std::string strImgfile;
    std::string strPackage;
  };
  struct etcInfo {
    TAVO_EXIST nExist = TAVO_EXIST::_none_exist;
    std::string strfile;  // the address, then the cached file
  };
  struct MoreEtcImgInfo {
    std::string strBackgroundfile, strGotitfile, strBtnbackfile, strMorebtnfile, strStartbtnfile, strXbtnfile;
  };

  struct Settings {
    // The catalogue server's base address ("http://host:port/"); empty: no catalogue.
    std::string server;
    // This game's key in the catalogue index (the game's package name setting); it is never promoted
    // to its own players.
    std::string package;
    // The maker's page in the store.
    std::string developerPage = "https://store.example.invalid/developer?id=velstra";
    std::string caFile;
    double timeoutSeconds = 10;
  };
  static Settings& settings();
  // The index under the server: base address + "moregame/main.json".
  static std::string MainUrl();

  // The promotion screen shows this many games; a catalogue with fewer is never shown.
  static constexpr size_t kScreenApps = 12;
  static constexpr size_t kFrameImages = 6;

  TAVO_OS m_cOs = TAVO_OS::_aos;
  TAVO_SCREEN m_cScreen = TAVO_SCREEN::_col;
  int32_t m_nViewRate = 10;
  bool m_bDownloadDone = false;
  bool m_bFirstIconCall = true;
  bool m_bPushStart = false;
  int32_t m_nDownloadIconCnt = 0;
  int32_t m_nDownloadEtcCnt = 0;
  std::string m_strImgFormat = ".png";
  std::string m_strInfo;
  std::string m_strCountry;
  // The games the category promotes to this country, in catalogue order.
  std::vector<IconInfo> m_IconinfoVector;
  // The maker's games installed on this device; the desktop build knows of none.
  std::vector<std::string> m_strInstallList;
  // The frame pictures: background, got-it badge, icon plate, more-games, start and close buttons.
  std::array<etcInfo, kFrameImages> g_etcInfo;

  // The one manager: the known one, else a new object "MoreManager" kept across scenes.
  static MoreManager* Instance();

  MoreManager();
  ~MoreManager() override;
  void Awake() override;
  void OnDestroy() override;

  // Starts the catalogue download for this game and the device's country.
  void Init();
  void connect_cdn(TAVO_OS os, TAVO_IMGTYPE imgType, TAVO_SCREEN screen, const std::string& package,
                   const std::string& country, bool pushStart);
  // The first question after a set-up rolls the catalogue's view rate; later ones answer whether the
  // catalogue is complete.
  bool isMoreViewOk();
  // Once complete: the six frame pictures and twelve of the games in random order.
  void getIconlist(std::array<IconInfo, kScreenApps>& icons, MoreEtcImgInfo& etc);
  // The store page of a game (a plain package name only).
  static void openMoregameUrl(const std::string& packageName);
  // The maker's page in the store.
  static void openMoregameDeveloperPage();
  // A game of the maker's that the platform reports installed.
  void NativeInstallPackage(const std::string& package);
  // A catalogue request, picture check or picture write is out.
  bool isLoading() const { return pending_ > 0; }

 private:
  using Then = void (MoreManager::*)(const std::string& body);
  // A GET to the catalogue on the manager's client, answers cut off past maxBytes.
  eng::HttpRequest Request(const std::string& url, size_t maxBytes);
  void Get(const std::string& url, Then then);
  void OnIndex(const std::string& body);
  void OnCategory(const std::string& body);
  // A picture the catalogue needs: checked in the cache, fetched when missing or broken.
  void Want(const std::string& url, const std::string& file);
  void Fetch(const std::string& url, const std::string& file);
  void Resolved(const std::string& file, bool good);
  void Validate();

  // Shared by a copy of the component (the engine clones components when it copies an object).
  std::shared_ptr<eng::HttpClient> http_;
  std::shared_ptr<MoreCache> cache_;
  // Pictures still out, by cache file; a file several entries share is fetched once.
  std::map<std::string, int> waiting_;
  std::map<std::string, bool> pictures_;  // cache file -> usable
  std::array<std::string, kFrameImages> frameFiles_;
  std::vector<std::string> iconFiles_;  // beside m_IconinfoVector
  // Replies of an earlier set-up are dropped.
  uint64_t generation_ = 0;
  int pending_ = 0;
  bool parsed_ = false;
  static eng::Handle<MoreManager> _instance;
};

}  // namespace VZ
