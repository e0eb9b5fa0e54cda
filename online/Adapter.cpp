/*
 * Routes numeric message codes between the game and its platform, match and advert services. The
 * send overloads handle a few codes on the spot and pass others to the platform manager, while the
 * receive overloads act on the game's singletons, for instance by setting flags or queueing data
 * on GameManager. receiveString, receiveInt and receiveByteArray cut a text at '|', parse the
 * leading code and call the typed overload. One instance is shared through _instance, which Awake
 * claims and OnDestroy releases.
 */
#include "online/Adapter.h"

#include "battle/Game.h"
#include "core/Def.h"
#include "core/Etc.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Adverts.h"
#include "online/AndroidManager.h"
#include "online/PlayfabModule_PingChecker.h"
#include "online/SocialManager.h"
#include "online/VZ/PhotonManager.h"
#include "shop/VZ/AdmobManager.h"

eng::Handle<Adapter> Adapter::_instance;

namespace {

// The decimal code at the head of a bridge text; false (logged) when it is not one.
bool ParseCode(const std::string& text, int& out) {
  // Nine digits at most keep the sum below within an int: 999999999 fits, while a tenth digit
  // could overflow. Signs and spaces are refused too, so a parsed code is never negative.
  if (text.empty() || text.size() > 9) {
    eng::Log::Warning("Adapter - '{0}' is not a message code", text.substr(0, 32));
    return false;
  }
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      eng::Log::Warning("Adapter - '{0}' is not a message code", text.substr(0, 32));
      return false;
    }
    // For "53" v goes 0, 5, 53. out is written only after the last character has passed, so a
    // refused text leaves the caller's value as it was.
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

// The manager exists from construction on, because send uses _manager without a null check and may
// be called before Awake.
Adapter::Adapter() : _manager(std::make_shared<AndroidManager>()) {}

void Adapter::Awake() {
  // The first adapter to wake keeps the role. A second one, for example from a scene that is
  // loaded again, destroys its own object and leaves _instance alone.
  if (Adapter* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void Adapter::OnDestroy() {
  // A duplicate that Awake turned away also ends here; without this test it would clear the
  // surviving adapter's handle.
  if (_instance.get() == this) _instance = nullptr;
}

// Replaces the manager, so a pointer taken from manager() earlier must not be used after this.
void Adapter::createManager() { _manager = std::make_shared<AndroidManager>(); }

void Adapter::send(MESSAGE type) { send(static_cast<int>(type)); }

void Adapter::send(int type) {
  switch (static_cast<MESSAGE>(type)) {
    case MESSAGE::SIGNIN_FAIL:
      if (GameManager* gm = GameManager::Instance()) gm->isLoginFaild = true;
      return;
    case MESSAGE::LEFT_ROOM:
      VZ::PhotonManager::Instance()->leaveRoom();
      return;
    case MESSAGE::DISCONNECT:
      VZ::PhotonManager::Instance()->disconnect();
      return;
    default:
      // Reached for any code without a case above, including numbers that match no MESSAGE value;
      // they go on unchanged as plain ints.
      _manager->send(type);
  }
}

void Adapter::send(MESSAGE type, const std::string& data) {
  // Only this overload drops the screen code; the same number given to the int overload is still
  // forwarded.
  if (type == MESSAGE::ANALYTICS_SCREEN) return;
  send(static_cast<int>(type), data);
}

void Adapter::send(int type, const std::string& data) {
  // These two codes are not sent to the platform with data. They are acted on when they come in,
  // through receiveString.
  if (type == static_cast<int>(MESSAGE::CONNECT_PHOTON) || type == static_cast<int>(MESSAGE::DATA)) return;
  _manager->send(type, data);
}

// The overloads from here to Send_ANALYTICS accept their arguments and drop them; nothing reaches
// the manager.
void Adapter::send(MESSAGE, int) {}
void Adapter::send(int, int) {}
void Adapter::send(MESSAGE, const std::string&, int) {}
void Adapter::send(int, const std::string&, int) {}
void Adapter::send(MESSAGE, const std::vector<uint8_t>&) {}
void Adapter::send(int, const std::vector<uint8_t>&) {}
void Adapter::send(MESSAGE, int, const std::vector<uint8_t>&) {}
void Adapter::send(int, int, const std::vector<uint8_t>&) {}
void Adapter::Send_ANALYTICS(MESSAGE, const std::string&, const std::string&, const std::string&) {}

void Adapter::receive(int type) {
  GameManager* gm = GameManager::Instance();
  auto& ads = eng::Adverts::Get();
  switch (static_cast<MESSAGE>(type)) {
    case MESSAGE::MULTIPLAY:
      if (UIManager* ui = UIManager::Instance()) ui->showPopup(std::string(Def::POPUP_PVP_SEARCH), 0, false);
      return;
    case MESSAGE::ENEMY_LEFT:
      if (gm) gm->isPvpConnect = false;
      return;
    case MESSAGE::SIGNIN_CONTINUE:
      if (PlayerInfo* pi = PlayerInfo::Instance()) pi->SaveProgress();
      return;
    case MESSAGE::SIGNOUT:
      // The watchdog pings for the signed-in player only.
      if (auto* w = PlayfabModule_PingChecker::Instance()) w->Stop();
      // The save goes last, after the scene change has been asked for.
      if (SocialManager* s = SocialManager::Instance()) s->SignOut();
      if (UIManager* ui = UIManager::Instance()) ui->changeScene("Login");
      if (PlayerInfo* pi = PlayerInfo::Instance()) pi->SaveProgress();
      return;
    case MESSAGE::SHOW_ADMOB_BANNER:
    case MESSAGE::HIDE_ADMOB_BANNER:
      // No plain banner is ever created.
      return;
    case MESSAGE::SHOW_ADMOB_MIDDLE:
    case MESSAGE::HIDE_ADMOB_MIDDLE: {
      const bool show = static_cast<MESSAGE>(type) == MESSAGE::SHOW_ADMOB_MIDDLE;
      // An initialized advert manager takes precedence; otherwise the engine's own advert service
      // is used. The interstitial and reward cases choose in the same way.
      if (VZ::AdmobManager* m = VZ::AdmobManager::Existing(); m && m->initialized())
        m->middleOnlyView(show);
      else
        ads.ShowBanner(show);
      return;
    }
    case MESSAGE::SHOW_ADMOB_INTER: {
      PlayerInfo* pi = PlayerInfo::Instance();
      // Players below a clear level of 16 get no interstitial: 15 returns here, 16 goes on.
      // Without a PlayerInfo the level is unknown and none is shown either.
      if (!pi || pi->ClearLevel() < 16) return;
      if (VZ::AdmobManager* m = VZ::AdmobManager::Existing(); m && m->initialized())
        m->fullOnlyView();
      else if (ads.isInterReady())
        ads.ShowInterstitial();
      return;
    }
    case MESSAGE::SHOW_ADMOB_REWARD:
      // With the advert manager running, it reports the outcome in its own frame (53 or VideoFailed).
      if (VZ::AdmobManager* m = VZ::AdmobManager::Existing(); m && m->initialized()) {
        m->showRewardAd();
        return;
      }
      if (!ads.isRewardReady()) return;
      // The outcome comes back through a callback, so the singletons are looked up again there
      // instead of being captured. An earned reward goes through receive and so ends in
      // CompleteRewardVideo, like a reward message from outside.
      ads.ShowRewarded([](bool earned) {
        if (earned) {
          if (Adapter* a = Adapter::Instance()) a->receive(static_cast<int>(MESSAGE::ADMOB_REWARD_RECEIVE));
        } else if (GameManager* g = GameManager::Instance()) {
          g->VideoFailed = true;
        }
      });
      return;
    case MESSAGE::ADMOB_REWARD_RECEIVE:
      if (gm) gm->CompleteRewardVideo();
      return;
    case MESSAGE::ADMOB_REWARD_READY:
      if (gm) gm->isRewardAdReady = true;
      return;
    case MESSAGE::READY_FOR_START:
      if (gm) gm->isReadyForStart = true;
      return;
    case MESSAGE::HOST:
      if (gm) gm->isHost = true;
      return;
    default:
      return;  // ENEMY_MISSING (36) and everything else: nothing
  }
}

void Adapter::receive(int type, const std::string& data) {
  GameManager* gm = GameManager::Instance();
  switch (static_cast<MESSAGE>(type)) {
    case MESSAGE::SIGNIN_PVP:
      VZ::PhotonManager::Instance()->connect(data);
      return;
    case MESSAGE::PVP_INGAME_READY:
      // The time is stored before the battle is told, so it is already in place when the ready
      // step runs.
      if (gm) gm->PvpPlayPhotonTime = Etc::floatPaser(data);
      if (Game* g = Game::Instance()) g->Pvp_ReadyComplte();
      return;
    case MESSAGE::DATA:
      if (gm) gm->QueueData.push_back(data);
      return;
    case MESSAGE::REJOIN_DATA_PUSH:
      if (gm) gm->ContinueRequestData = data;
      return;
    default:
      return;
  }
}

void Adapter::receive(int, int) {}
void Adapter::receive(int, const std::vector<uint8_t>&) {}

void Adapter::receive(const std::string& data) {
  int code = 0;
  if (ParseCode(data, code)) receive(code);
}

void Adapter::receiveString(const std::string& receiveData) {
  auto pieces = eng::Split(receiveData, '|');
  int code = 0;
  if (!ParseCode(pieces[0], code)) return;
  std::string data = pieces.size() > 1 ? pieces[1] : std::string();
  // Only the first '|' separates code and data, so later ones are put back: "12|a|b" gives code 12
  // and data "a|b".
  for (size_t i = 2; i < pieces.size(); ++i) data = data + "|" + pieces[i];
  receiveString(code, data);
}

void Adapter::receiveString(int type, const std::string& data) {
  GameManager* gm = GameManager::Instance();
  switch (static_cast<MESSAGE>(type)) {
    case MESSAGE::CONNECT_PHOTON:
      VZ::PhotonManager::Instance()->connect(data);
      return;
    case MESSAGE::DATA:
      if (gm) gm->QueueData.push_back(data);
      return;
    case MESSAGE::ENEMY_JOIN:
      if (gm) gm->EnemyData = data;
      return;
    default:
      return;  // 55: the status texts are dropped
  }
}

void Adapter::receiveInt(const std::string& data) {
  auto pieces = eng::Split(data, '|');
  int a = 0, b = 0;
  // Both numbers must parse before anything is passed on; pieces after the second are ignored.
  if (!ParseCode(pieces[0], a) || pieces.size() < 2 || !ParseCode(pieces[1], b)) return;
  receive(a, b);
}

void Adapter::receiveByteArray(const std::string& data) {
  auto pieces = eng::Split(data, '|');
  int code = 0;
  if (!ParseCode(pieces[0], code)) return;
  std::vector<uint8_t> bytes;
  // Each further piece is one byte in decimal: "7|1|255" gives code 7 and the bytes 1 and 255. A
  // piece such as "256", or an empty one, drops the whole message, so a partly read array is never
  // delivered.
  for (size_t i = 1; i < pieces.size(); ++i) {
    int b = 0;
    if (!ParseCode(pieces[i], b) || b > 255) return;
    bytes.push_back(static_cast<uint8_t>(b));
  }
  receive(code, bytes);
}

void Adapter::gamestart(const std::string& data) {
  for (auto& p : eng::Split(data, '|')) {
    if (p.empty()) continue;
    int v = 0;
    ParseCode(p, v);
    return;
  }
}
