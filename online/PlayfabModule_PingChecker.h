#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "online/Delegate.h"

// The watchdog of the backend connection: a connect check asks whether this device may play (server open,
// version current, not in use elsewhere), then a ping every 15 s of real time repeats the questions, picks up
// new mail and a new day, and forces the player out when the backend says so or the network is gone. A
// forced exit tells the listeners, or, when there are none, opens "PlayfabOutPopup", which ends the game.
class PlayfabModule_PingChecker : public eng::Component {
  ENG_COMPONENT(PlayfabModule_PingChecker)

 public:
  static constexpr int ERROR_CONNET_SLOW = 0;
  static constexpr int ERROR_OVERLAB = 1;
  static constexpr int ERROR_INTERNET = 2;
  static constexpr int ERROR_BAN_USER = 3;
  static constexpr int ERROR_SERVER_CLOSE = 4;
  static constexpr int ERROR_VERSION = 5;
  static constexpr float SEND_PING_DELAY = 15;
  static constexpr float OVERLAB_RETRY = 30;

  // Each listener takes -1 when the ping loop starts, else an out mode.
  using Del_PingStart = std::function<void(int Error)>;

  static PlayfabModule_PingChecker* Instance();
  // The watchdog, made on an object kept across scenes when there is none.
  static PlayfabModule_PingChecker* GetOrCreate();
  static const char* ModeName(int outMode);
  // The backend text a forced exit shows for the mode; 0 for no known mode.
  static int PopupText(int outMode);

  Delegate<int> del_PingStart;
  bool _isThreedPlaying = false;
  bool _isReady = false;

  void Awake() override;
  void OnDestroy() override;

  void Init();
  void ConnetPingChecker();
  void startPingThreed();
  void sendPing();
  void OutGame(int outMode);
  void Stop();

  void Result_ConnetPingChecker(const nlohmann::json* result, const std::string* error);
  void Result_Ping(const nlohmann::json* result, const std::string* error);
  int pingsSent() const { return pings_; }

 private:
  eng::Routine PingLoop(int generation);
  eng::Routine RetryAfterOverlap(int generation);
  eng::RoutineId loop_;
  // Bumped by Stop: a reply or a wait of an earlier run changes nothing.
  int generation_ = 0;
  int pings_ = 0;
};
