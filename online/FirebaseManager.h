#pragma once
#include <string>

#include "engine/object/Component.h"

// The analytics facade: named events with at most one text parameter, written to the analytics log.
class FirebaseManager : public eng::Component {
  ENG_COMPONENT(FirebaseManager)

 public:
  // The facade found in the loaded scenes (remembered); never made here.
  static FirebaseManager* Instance();
  static FirebaseManager* instance;

  void Awake() override;
  void OnDestroy() override;

  void LogEvent(const std::string& data);
  void LogEvent(const std::string& data1, const std::string& data2, const std::string& data3);
  void ScreenEvent(const std::string& data);

  // The analytics service's screen-name parameter key.
  static constexpr const char* kScreenName = "screen_name";
};
