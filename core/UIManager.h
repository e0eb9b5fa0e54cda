#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/UIScreen.h"
#include "engine/object/Component.h"

// The one keeper of the screens and popups of the current scene: a name table, a stack of
// screens and a stack of popups. Popups are made from their layout on first request and reused;
// the back key goes to the top popup, then to the top screen.
class UIManager : public eng::Component {
  ENG_COMPONENT(UIManager)
 public:
  static eng::Handle<UIManager> _instance;
  std::map<std::string, eng::Handle<UIScreen>> _screenList;
  std::vector<eng::Handle<UIScreen>> _screenStack;
  std::vector<eng::Handle<UIScreen>> _popupStack;

  // The manager: the known one, else one found in the scene, else a new object "UIManager".
  static UIManager* Instance();

  void showPopup(const std::string& name, int extraValue = 0, bool isSwap = false);
  void changeScene(const std::string& sceneName);
  void registScreen(const std::string& screenName, UIScreen* screen);
  void closePopup();
  void closeScene();
  void closeAllPopup();
  void OnBackKey();
  void clear();
  void showScreen(const std::string& name, int extraValue = 0);
  UIScreen* find(const std::string& name);
  eng::GameObject* GetScreenObject(const std::string& name);
  bool isAlreadyPopup() const { return !_popupStack.empty(); }
  void loadFromResources(const std::string& name, int extraValue, bool isPopup);

  void Awake() override;
  void OnDestroy() override;

 private:
  static void CloseTop(std::vector<eng::Handle<UIScreen>>& stack);
};
