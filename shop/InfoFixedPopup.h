#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "shop/GiftTurret.h"
#include "shop/PackProb.h"

class Gift_InfoBox;

// The contents of a fixed pack before buying: up to six turret cards from the six (turret, copies) pairs
// of the pack-table row of GameManager.InfoBoxIndex.
class InfoFixedPopup : public UIScreen {
  ENG_COMPONENT(InfoFixedPopup)

 public:
  std::vector<eng::Handle<Gift_InfoBox>> m_InfoBoxs;
  int m_ProbKey = 0;
  PackProb m_PackProb;
  std::vector<GiftTurret> m_ListGift;

  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  // Shows the fixed pack of the key; a key the table lacks shows no card (with a log line).
  void Setting(int key);
  void SpecialPackSettingList();
  void BUTTON_UP_EVENT(const std::string& name);
};
