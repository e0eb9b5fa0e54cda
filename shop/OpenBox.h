#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"
#include "shop/BoxSystem.h"
#include "shop/GiftTurret.h"
#include "shop/PackProb.h"

namespace eng {
class Image;
class UiAnimation;
}  // namespace eng
class Gift_InfoBox;

// The box-opening panel of the main screen. It grants an opened box at once (turret copies, coins, and
// rubies through the wallet, which the server checks), saves, and only then plays the opening and turns
// up one card every 0.3 s: the coins first, then up to eight turrets, then the close button. Closing saves
// again and refreshes the collection when the deck page is showing.
//
// Boxes are opened through the main screen (ScreenMain::OpenBox(name)), which draws the content and calls
// SetPackOpen, shows the panel and calls Play.
class OpenBox : public eng::Component {
  ENG_COMPONENT(OpenBox)

 public:
  static constexpr float OPEN_DELAY = 0.3f;
  static constexpr int kCards = 9;

  eng::Handle<eng::Image> m_ImgBox;
  std::vector<eng::SpritePtr> m_SprBoxs;  // by pack type (pack-key path)
  eng::Handle<eng::Image> m_bg;
  eng::Color m_StartColor{0, 0, 0, 0};
  eng::Color m_EndColor{0, 0, 0, 0.8f};
  float bgTime = 0;
  eng::Handle<eng::UiAnimation> m_Anim;
  eng::Handle<eng::GameObject> m_Board;
  std::array<eng::Handle<Gift_InfoBox>, kCards> m_GiftBoxs;
  eng::Handle<eng::GameObject> m_ButtonClose;
  eng::AudioClipPtr clip_Open, clip_BoxOpen, clip_Coin, clip_Button;
  // The collection tab, refreshed on closing while the deck page shows.
  eng::Handle<eng::GameObject> tap1;

  float time = 0;
  bool m_IsOpen = false;
  bool m_ActionEnd = false;
  int m_BoxIdx = 0;
  std::vector<GiftTurret> m_ListGift;
  std::vector<int> m_ListCheckNew;
  int m_Gold = 0;

  // The pack-key path's state.
  int m_ProbKey = 0;
  std::optional<PackProb> m_PackProb;
  int m_LegendTypeCnt = 0, m_EpicTypeCnt = 0, m_RareTypeCnt = 0, m_NomalTypeCnt = 0;

  // Grants the drawn lines of the box named boxName and lists its turrets, then saves.
  void SetPackOpen(const std::vector<BoxSystem::Content>& lines, const std::string& boxName);
  // Resets the panel and starts the opening; the board comes up when the opening animation has stopped.
  void Play();
  // Whether every card is up and the close button shows.
  bool actionEnd() const { return m_ActionEnd; }

  // The grant alone, as SetPackOpen does it: copies (a turret at the top level turns them into coins),
  // coins, and rubies credited by the wallet with the box name as the reason. Returns the turrets in line
  // order and the coins of the "Gold" line.
  static std::vector<GiftTurret> Grant(const std::vector<BoxSystem::Content>& lines, const std::string& boxName,
                                       int* gold);

  // A pack-table key's contents: keys 101 to 104 list their six fixed pairs, others draw distinct
  // turrets per grade number. Copies are added to those held.
  void SetPackProbKey(int key);
  void SettingList();
  void SpecialPackSettingList();
  // The turret indices of a grade, ascending.
  static std::vector<int> GetRandProbTurretId(int grade);
  void checkType();

  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
};
