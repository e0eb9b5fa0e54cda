/*
 * Fills the promotion screen each time it is enabled. Show takes the games and frame pictures from
 * the manager, picks the grid for the catalogue's orientation, then places and dresses the buttons
 * one by one. Pictures go through loadTextureFromFile, and one that fails leaves its image as it
 * was while the rest of the screen is still filled.
 */
#include "shop/VZ/UIMoregames.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shop/VZ/MoreButton.h"
#include "shop/VZ/MoreCache.h"
#include "shop/VZ/MoreManager.h"

namespace VZ {

namespace {

// Cell positions and sizes as fractions of the parent's rectangle; rows count upwards from the
// bottom.
struct Grid {
  int rows, columns;
  float left, columnStep, width, bottom, rowStep, height;
};
// Rows times columns must stay 12 in both grids, because the products index the array of games.
// Here the last column starts at 0.03 + 5 * 0.159 = 0.825 and ends at 0.965, inside the parent.
constexpr Grid kLandscape{2, 6, 0.03f, 0.159f, 0.14f, 0.25f, 0.285f, 0.25f};
constexpr Grid kPortrait{4, 3, 0.047f, 0.328f, 0.25f, 0.164f, 0.179f, 0.14f};

}  // namespace

void UIMoregames::OnEnable() { Show(); }

void UIMoregames::Start() {
  UIManager::Instance()->registScreen(gameObject()->scene() ? gameObject()->scene()->name() : "MoreScene", this);
}

bool UIMoregames::backkey() {
  MoreButton::LeaveScreen();
  return true;
}

bool UIMoregames::loadTextureFromFile(eng::Image* image, const std::string& path) {
  if (!image || path.empty()) return false;
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // The file size is checked before decoding, so an oversized file is never read as a picture; the
  // side lengths are known only afterwards.
  if (ec || size == 0 || size > MoreCache::kMaxBytes) return false;
  auto texture = eng::Texture::FromFile(path);
  if (!texture || texture->width() > MoreCache::kMaxSide || texture->height() > MoreCache::kMaxSide) return false;
  image->set_sprite(eng::SpriteCache::FromTexture(texture, {0.5f, 0.5f}));
  return true;
}

void UIMoregames::Show() {
  MoreManager* more = MoreManager::Instance();
  const Grid& g = more->m_cScreen == MoreManager::TAVO_SCREEN::_row ? kLandscape : kPortrait;
  std::array<MoreManager::IconInfo, MoreManager::kScreenApps> apps;
  MoreManager::MoreEtcImgInfo etc;
  more->getIconlist(apps, etc);
  loadTextureFromFile(_imgBg.get(), etc.strBackgroundfile);
  for (int r = 0; r < g.rows; ++r) {
    for (int k = 0; k < g.columns; ++k) {
      // In portrait, row 1 and column 2 give button 1 * 3 + 2 = 5 and game 2 * 4 + 1 = 9; both
      // numberings cover 0 to 11 once.
      size_t index = static_cast<size_t>(r * g.columns + k);
      MoreButton* button = index < _moreBtns.size() ? _moreBtns[index].get() : nullptr;
      if (!button) {
        eng::Log::Warning("UIMoregames - button {0} is missing from the screen", index);
        continue;
      }
      // Buttons go row by row, the shuffled games column by column.
      const MoreManager::IconInfo& app = apps[static_cast<size_t>(k * g.rows + r)];
      if (auto* rt = button->gameObject()->GetComponent<eng::RectTransform>()) {
        eng::Vector2 min{g.left + k * g.columnStep, g.bottom + r * g.rowStep};
        // With the anchors on the cell's corners and no offset or extra size, the button fills its
        // cell and follows the parent's size.
        rt->set_anchorMin(min);
        rt->set_anchorMax({min.x + g.width, min.y + g.height});
        rt->set_anchoredPosition({0, 0});
        rt->set_sizeDelta({0, 0});
      }
      if (eng::Image* plate = button->_imgShadow.get(); plate && loadTextureFromFile(plate, etc.strBtnbackfile))
        plate->SetNativeSize();
      button->set_packageInfo(app.strPackage);
      eng::Image* icon = button->_imgIcon.get();
      if (icon && loadTextureFromFile(icon, app.strImgfile)) icon->SetNativeSize();
      eng::Image* badge = button->_imgGotIt.get();
      bool installed = app.nExist == MoreManager::TAVO_EXIST::_exist;
      // Set in both cases, because a button dimmed at an earlier showing may now hold a game that
      // isn't installed.
      if (icon) icon->color = installed ? eng::Color{1, 1, 1, 0.2941f} : eng::Color::white();
      if (badge) {
        badge->gameObject()->SetActive(installed);
        if (installed && loadTextureFromFile(badge, etc.strGotitfile)) badge->SetNativeSize();
      }
    }
  }
  loadTextureFromFile(_imgClose.get(), etc.strXbtnfile);
  loadTextureFromFile(_imgMore.get(), etc.strMorebtnfile);
  loadTextureFromFile(_imgStart.get(), etc.strStartbtnfile);
}

}  // namespace VZ
