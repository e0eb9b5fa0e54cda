#pragma once
#include <array>
#include <chrono>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class TodayBox;

// The daily shop's panel: its title, the countdown to the server's next midnight, its six slots and the badge
// that points at the free pack. It owns the preference "Shop_Every_Time" (the next rollover), which the limited
// offer shares. The day's items themselves change only when they are rolled (the daily reset, the first start
// on a device, the video re-roll); passing midnight only moves the countdown on.
class EveryPack : public eng::Component {
  ENG_COMPONENT(EveryPack)

 public:
  eng::Handle<eng::Text> m_TextTitle;
  eng::Handle<eng::Text> m_TextSeverTimer;
  int Day = -1;
  std::chrono::sys_seconds nxTime{};
  std::array<eng::Handle<TodayBox>, 6> m_TodayBoxs;
  eng::Handle<eng::GameObject> m_notificationEvery;

  void OnEnable() override;
  void Update() override;
};
