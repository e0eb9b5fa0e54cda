#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/RelayConnection.h"
#include "online/VZ/MatchTransport.h"

namespace VZ {

// The game's client of the PvP relay: the whole connection road of a match (hello with the backend's
// session ticket, the region list, a ping of every region, the best region's master, then a room of two on
// the player's channel: joined at random, created when none is free, or rejoined by its stored name). It
// turns the relay's answers into its flags and the facade's road steps, and passes events both ways. All
// of it runs inside Service(), on the main thread.
class PhotonClient : public MatchTransport {
 public:
  struct Settings {
    std::string host = "127.0.0.1";
    uint16_t port = 5055;
    // The relay application id; players of other ids or versions never meet.
    std::string appId = "8c6f4b2e-3a1d-4e7f-9b05-2d8e6a1c7f34";
    std::string appVersion = TD_VERSION;
    std::function<std::string()> ticket;  // the backend session's ticket
    std::function<int()> channel;         // GameManager.GetPvpChanel
  };
  static Settings& settings();

  // With the run's settings, or with settings of its own (a second simulated device).
  PhotonClient();
  explicit PhotonClient(Settings s);
  ~PhotonClient() override;

  bool _isConnectedToMaster = false;
  bool _isMatching = false;
  bool _isContinue = false;
  bool _isHost = false;

  // A new matchmaking connection.
  void connect();
  void connect(bool isContinue);
  void joinRoom(const std::string& roomName);
  void createRoom();
  void sendData(uint8_t eventCode, const std::string& data, bool reliable);
  float GetPhotonNetworkTime() const;
  bool IsHost() const { return _isHost; }
  std::string GetRoomName() const { return roomName_; }
  const std::string& nickname() const { return nickname_; }
  // Events raised, and events heard from the opponent, since construction.
  size_t eventsSent() const { return sent_; }
  size_t eventsHeard() const { return heard_; }

  // MatchTransport
  bool IsConnectedToMaster() const override { return _isConnectedToMaster; }
  bool IsMatching() const override { return _isMatching; }
  void Send(uint8_t eventCode, const std::string& data, bool reliable) override { sendData(eventCode, data, reliable); }
  void Service() override;
  double NetworkTime() const override { return GetPhotonNetworkTime(); }
  void LeaveRoom() override;
  void Disconnect() override;
  bool Connect() override {
    connect();
    return true;
  }
  bool Rejoin(const std::string& roomName) override;
  void HideRoom() override;

 private:
  struct Probe {
    std::string code, host;
    uint16_t port = 0;
    std::unique_ptr<eng::RelayConnection> conn;  // null: pinged over the main connection
    uint32_t nonce = 0;
    std::chrono::steady_clock::time_point sent;
    double rtt = -1;  // seconds; -1 while unanswered
    bool done = false;
  };

  void log(const std::string& text) const;
  void OpenRoad(const std::string& host, uint16_t port);
  void OnFrame(std::string_view body);
  void OnRegionList(std::vector<Probe> regions);
  void FinishPings();
  void ConnectMaster(const std::string& code);
  void OnDisconnected(const std::string& why);
  void Road(Road step);

  Settings cfg_;
  std::unique_ptr<eng::RelayConnection> conn_;
  std::vector<Probe> probes_;
  std::chrono::steady_clock::time_point pingStarted_;
  std::string bestRegion_;
  bool switching_ = false;  // reconnecting to the best region's master
  bool pinging_ = false;
  std::string nickname_;
  std::string roomName_;
  int32_t myActor_ = 0;
  int32_t opponentActor_ = 0;
  bool reachedMaster_ = false;
  std::chrono::steady_clock::time_point lastPing_;
  uint32_t serverMs_ = 0;
  std::chrono::steady_clock::time_point serverMsAt_;
  bool hasServerTime_ = false;
  uint32_t nonce_ = 1;
  size_t sent_ = 0, heard_ = 0;
};

}  // namespace VZ
