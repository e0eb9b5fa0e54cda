#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "online/MESSAGE.h"
#include "online/PlatformManager.h"

// The message switch: screens, popups, the battle and the advert manager ask for services by a MESSAGE
// code. It acts itself (hand-over flags, a popup, a save, a scene change), forwards to the match facade or
// the advert service, or hands the code to the platform manager. Codes nobody handles are dropped.
class Adapter : public eng::Component {
  ENG_COMPONENT(Adapter)

 public:
  static Adapter* Instance() { return _instance.get(); }

  Adapter();
  void Awake() override;
  void OnDestroy() override;
  void createManager();

  void send(MESSAGE type);
  void send(int type);
  void send(MESSAGE type, const std::string& data);
  void send(int type, const std::string& data);
  void send(MESSAGE type, int value);
  void send(int type, int value);
  void send(MESSAGE type, const std::string& data, int value);
  void send(int type, const std::string& data, int value);
  void send(MESSAGE type, const std::vector<uint8_t>& data);
  void send(int type, const std::vector<uint8_t>& data);
  void send(MESSAGE type, int value, const std::vector<uint8_t>& data);
  void send(int type, int value, const std::vector<uint8_t>& data);
  void Send_ANALYTICS(MESSAGE type, const std::string& a, const std::string& b, const std::string& c);

  void receive(int type);
  void receive(int type, const std::string& data);
  void receive(int type, int value);
  void receive(int type, const std::vector<uint8_t>& data);

  // Text entry points of a platform bridge (nothing in the game calls them).
  void receive(const std::string& data);
  void receiveString(const std::string& receiveData);
  void receiveString(int type, const std::string& data);
  void receiveInt(const std::string& data);
  void receiveByteArray(const std::string& data);
  void gamestart(const std::string& data);

  PlatformManager* manager() const { return _manager.get(); }

 private:
  std::shared_ptr<PlatformManager> _manager;
  static eng::Handle<Adapter> _instance;
};
