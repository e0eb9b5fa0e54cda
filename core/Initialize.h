#pragma once
#include <functional>
#include <string>

#include "engine/object/Component.h"

// The boot object of the first scene: it clears the stored room name, sets the game language,
// starts the cross-promotion, consent and advert services, and one second later chooses the
// first scene (agreement, consent, cross-promotion, or the loading scene with sign-in next).
class Initialize : public eng::Component {
  ENG_COMPONENT(Initialize)

 public:
  // The shop's platform services the choice reads; the game's start-up binds them. Unbound
  // entries answer "no consent due, no cross-promotion, not Korean".
  struct Services {
    std::function<std::string()> languageCode;  // VZ.SupportTools.getLanguageCode
    std::function<bool()> isKorLan;             // VZ.SupportTools.isKorLan
    std::function<void()> moreInit;             // VZ.MoreManager.Instance.Init
    std::function<void()> gdprCheck;            // VZ.GdprManager.Instance.checkGdprOn
    std::function<void()> admobInit;            // VZ.AdmobManager.Instance.initAdmob
    std::function<bool()> gdprDue;              // isGdprIpChecking || isGdprPopOn
    std::function<bool()> isMoreViewOk;         // VZ.MoreManager.Instance.isMoreViewOk
  };
  static Services& services();

  void Start() override;
  // The first-scene choice; returns the scene it changed to.
  std::string VelstraSceneLoad();

 private:
  eng::Routine WaitAndChoose();
};
