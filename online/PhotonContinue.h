#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

// Streams the rejoin snapshot: the player who stayed in the match pushes a counted series of texts in
// event 10, one every 0.1 s; the player who came back collects them.
class PhotonContinue : public eng::Component {
  ENG_COMPONENT(PhotonContinue)

 public:
  // A snapshot text longer than this is not one this game wrote.
  static constexpr size_t kMaxText = 60 * 1024;

  static PhotonContinue* Instance();

  void Awake() override;
  void OnDestroy() override;

  void SetPush(const std::vector<std::string>& data);
  void PushStart();
  void Receive(const std::string& data);
  void clear();

  float PushDelayTime() const { return _pushDelayTime; }
  bool IsPushComplete() const { return _isPushComplete; }
  bool isPushing() const { return _isPush; }

  std::deque<std::string> pushData;
  std::deque<std::string> recvData;

 private:
  eng::Routine PushRoutine();

  float _pushDelayTime = 0;
  bool _isPushReady = false;
  bool _isPush = false;
  bool _isPushComplete = false;
  int _maxPushCnt = -1;
  float _delaytime = 0;
  static eng::Handle<PhotonContinue> _instance;
};
