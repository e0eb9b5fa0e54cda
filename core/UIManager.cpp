/*
 * Finds screens by name in a table and keeps their order in two stacks whose last entry is the
 * top. A request to show one reuses the table's entry, and goes to loadFromResources when the name
 * is unknown or its object is gone; that builds, registers and pushes the new screen. Handles can
 * outlast their objects, so they are tested before use. changeScene empties the table and both
 * stacks before it loads the next scene.
 */
#include "core/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

eng::Handle<UIManager> UIManager::_instance;

namespace {
template <class T>
T* FindInScene() {
  if (eng::Scene* s = eng::SceneManager::GetActiveScene())
    for (auto& r : s->roots())
      if (T* t = r->GetComponentInChildren<T>(true)) return t;
  if (eng::Scene* s = eng::SceneManager::DontDestroyScene())
    for (auto& r : s->roots())
      if (T* t = r->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}

eng::GameObject* FindObject(const std::string& name) {
  if (eng::Scene* s = eng::SceneManager::GetActiveScene())
    for (auto& r : s->roots()) {
      if (r->name() == name) return r.get();
      if (eng::GameObject* g = r->FindDeep(name)) return g;
    }
  return nullptr;
}
}  // namespace

UIManager* UIManager::Instance() {
  if (UIManager* m = _instance.get()) return m;
  // Covers a call that comes before the manager's own Awake has set the handle.
  if (UIManager* m = FindInScene<UIManager>()) {
    _instance = m;
    return m;
  }
  eng::GameObject* go = eng::GameObject::Create("UIManager");
  UIManager* m = go->AddComponent<UIManager>();
  _instance = m;
  return m;
}

void UIManager::Awake() {
  if (!_instance) _instance = this;
  // The topmost ancestor is kept, so the whole tree holding the manager survives scene changes
  // with it.
  eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  eng::DontDestroyOnLoad(root);
}

void UIManager::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void UIManager::showPopup(const std::string& name, int extraValue, bool isSwap) {
  while (!_popupStack.empty()) {
    UIScreen* top = _popupStack.back().get();
    if (!top) {
      // The top popup died with an earlier scene: start again with an empty stack.
      _popupStack.clear();
      extraValue = 0;
      isSwap = false;
      continue;
    }
    // A popup already on top only takes the new value; pushing it again would make it need two
    // closes.
    if (top->gameObject()->name() == name) {
      top->setExtraValue(extraValue);
      return;
    }
    // A swapped-out popup is hidden but stays on the stack, so CloseTop shows it again once the
    // new one closes.
    if (isSwap) top->gameObject()->SetActive(false);
    break;
  }
  auto it = _screenList.find(name);
  // A name whose object has been destroyed is treated like one that was never loaded.
  if (it == _screenList.end() || !it->second) {
    if (it != _screenList.end()) _screenList.erase(it);
    loadFromResources(name, extraValue, true);
    return;
  }
  UIScreen* s = it->second.get();
  s->gameObject()->SetActive(true);
  s->setExtraValue(extraValue);
  _popupStack.emplace_back(s);
  // The last sibling is drawn over the others, so a reused popup comes out in front.
  s->gameObject()->SetAsLastSibling();
}

void UIManager::changeScene(const std::string& sceneName) {
  clear();
  eng::SceneManager::LoadScene(sceneName);
}

void UIManager::registScreen(const std::string& screenName, UIScreen* screen) {
  // The first registration of a name wins, and a repeat adds no second stack entry.
  if (_screenList.count(screenName)) return;
  _screenList[screenName] = screen;
  _screenStack.emplace_back(screen);
}

void UIManager::CloseTop(std::vector<eng::Handle<UIScreen>>& stack) {
  // Nothing to close on an empty stack.
  if (stack.empty()) return;
  UIScreen* top = stack.back().get();
  stack.pop_back();
  if (top) top->gameObject()->SetActive(false);
  // Closing uncovers the entry beneath, which may have been hidden by showScreen or by a swap.
  if (!stack.empty())
    if (UIScreen* next = stack.back().get()) next->gameObject()->SetActive(true);
}

void UIManager::closePopup() { CloseTop(_popupStack); }
void UIManager::closeScene() { CloseTop(_screenStack); }

void UIManager::closeAllPopup() {
  // The count is taken beforehand because each close shortens the stack; tested against the live
  // size, four popups would stop after two closes.
  size_t n = _popupStack.size();
  for (size_t i = 0; i < n; ++i) closePopup();
}

void UIManager::OnBackKey() {
  if (!_popupStack.empty()) {
    UIScreen* top = _popupStack.back().get();
    // A popup that returns false from backkey lets the key go on to the top screen.
    if (top && top->backkey()) return;
  }
  if (!_screenStack.empty())
    if (UIScreen* s = _screenStack.back().get()) s->backkey();
}

void UIManager::clear() {
  _screenList.clear();
  _screenStack.clear();
  _popupStack.clear();
}

void UIManager::showScreen(const std::string& name, int extraValue) {
  // The current screen is hidden but stays on the stack, so closeScene can bring it back.
  if (!_screenStack.empty())
    if (UIScreen* top = _screenStack.back().get()) top->gameObject()->SetActive(false);
  auto it = _screenList.find(name);
  if (it == _screenList.end() || !it->second) {
    if (it != _screenList.end()) _screenList.erase(it);
    loadFromResources(name, extraValue, false);
    return;
  }
  UIScreen* s = it->second.get();
  s->gameObject()->SetActive(true);
  _screenStack.emplace_back(s);
}

UIScreen* UIManager::find(const std::string& name) {
  auto it = _screenList.find(name);
  return it == _screenList.end() ? nullptr : it->second.get();
}

eng::GameObject* UIManager::GetScreenObject(const std::string& name) {
  UIScreen* s = find(name);
  return s ? s->gameObject() : nullptr;
}

void UIManager::loadFromResources(const std::string& name, int extraValue, bool isPopup) {
  std::string path = eng::Format("{0}/{1}", isPopup ? "Prefab/Popup" : "Prefab/Scene", name);
  // The layout and the parent are both checked before anything is instantiated.
  if (!eng::Layout::Exists(path)) {
    eng::Log::Error("can not load UI '{0}'", name);
    return;
  }
  const char* parentName = isPopup ? "UIPopup" : "UIScreen";
  eng::GameObject* parent = FindObject(parentName);
  if (!parent) {
    eng::Log::Error("can not load UI '{0}': the scene has no object \"{1}\"", name, parentName);
    return;
  }
  eng::GameObject* go = eng::Layout::Instantiate(path, parent);
  if (!go) {
    eng::Log::Error("can not load UI '{0}'", name);
    return;
  }
  // showPopup recognises the top popup by its object's name, so the object must carry the
  // requested name.
  go->set_name(name);
  go->transform().localScale = {1, 1, 1};
  // Zero offsets make the rectangle match the area its anchors span.
  if (auto* rt = eng::RectTransform::Of(go)) {
    rt->set_offsetMin({0, 0});
    rt->set_offsetMax({0, 0});
  }
  UIScreen* screen = go->GetComponent<UIScreen>();
  if (!screen) {
    eng::Log::Error("can not load UI '{0}': its layout has no screen component", name);
    // Without a screen component it could not be registered or closed later, so the new object is
    // removed again.
    eng::Destroy(go);
    return;
  }
  screen->setExtraValue(extraValue);
  _screenList[name] = screen;
  (isPopup ? _popupStack : _screenStack).emplace_back(screen);
}
