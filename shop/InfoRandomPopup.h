#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class BoxContent;

// The content ranges of random packs: with GameManager.InfoBoxType 0 three sample packs, one drawn by
// weight from each of the key groups 24-29, 30-36 and 37-43; otherwise the one pack of InfoBoxIndex.
class InfoRandomPopup : public UIScreen {
  ENG_COMPONENT(InfoRandomPopup)

 public:
  std::array<eng::Handle<BoxContent>, 3> m_BoxContents;
  eng::Handle<BoxContent> m_BoxContent;
  eng::Handle<eng::Text> m_Text_Title;
  std::array<int, 3> m_ProbKeys{};
  eng::Handle<eng::Image> m_ImgBox;
  std::vector<eng::SpritePtr> m_SprBoxs;

  void OnEnable() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void SetPackages();
  void SetPackage();
  void BUTTON_UP_EVENT(const std::string& name);
  // One key of first..last picked by the weights of their rows (a key without a row weighs nothing).
  static int PickKey(int first, int last);
};
