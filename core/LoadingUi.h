#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Image;
class Text;
class AsyncOperation;
}  // namespace eng

// The loading scene: it loads the scene named in the game state in the background and shows a
// percentage that runs for a fixed minimum time; the new scene replaces this one only once that
// time is over and the load is nearly done. For PvP it also decides on a rejoin.
class LoadingUi : public eng::Component {
  ENG_COMPONENT(LoadingUi)

 public:
  eng::Handle<eng::Image> m_FillAmount;
  eng::Handle<eng::Text> m_TextFillAmount;

  // The match client's rejoin and the backend's login state; bound by the game's start-up.
  struct Links {
    std::function<void()> continueConnect;  // VZ.PhotonManager.Instance.continueConnect
    std::function<bool()> isLogin;          // PlayFabManager.Instance.isLogin
  };
  static Links& links();

  void Awake() override;
  void Start() override;

  // What was started, for tests.
  std::string loadingScene;
  float loadingMinimum = 0;

 private:
  eng::Routine CheckMode();
  eng::Routine LoadAsyncScne(std::string sceneName, float endTime);
  void StartLoad(const std::string& scene, float endTime);
};
