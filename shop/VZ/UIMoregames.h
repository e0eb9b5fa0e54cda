#pragma once
#include <string>
#include <vector>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Image;
}

namespace VZ {

class MoreButton;

// The cross-promotion screen: twelve of the maker's games on the catalogue's frame, laid out in the
// catalogue's portrait or landscape grid, every picture from the catalogue's cache.
class UIMoregames : public UIScreen {
  ENG_COMPONENT(UIMoregames)

 public:
  eng::Handle<eng::Image> _imgBg, _imgClose, _imgMore, _imgStart;
  std::vector<eng::Handle<MoreButton>> _moreBtns;

  void OnEnable() override;
  void Start() override;
  // Before the sign-in the screen is left as its start button leaves it, never into the lobby.
  bool backkey() override;
  // Puts a picture file on an image; false, leaving the image as it was, for a file that is missing,
  // empty or not a picture.
  bool loadTextureFromFile(eng::Image* image, const std::string& path);

 private:
  void Show();
};

}  // namespace VZ
