#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Handle.h"
#include "lobby/MainPage.h"

namespace eng {
class Text;
class Image;
class RectTransform;
}  // namespace eng
class UserRankInfo;
class UserInfo;

// The ranking page: the total, PvP and infinity boards preloaded by the main screen, the player's own
// row, and the time left to the daily boards' midnight restart.
class PageRank : public MainPage {
  ENG_COMPONENT(PageRank)

 public:
  static constexpr int kRows = 30;
  static constexpr float kRowHeight = 195;
  static constexpr const char* kBoards[3] = {"TotalRank", "PvpRank", "InfinityRank"};

  struct Meta {
    int tier = 1;
    std::vector<int> turrets;
  };

  std::array<eng::Handle<eng::Image>, 3> m_Tabs;
  eng::Color m_ColorClick{1, 1, 1, 1};
  eng::Color m_ColorNone{0.5f, 0.5f, 0.5f, 1};
  std::vector<eng::Handle<UserRankInfo>> m_Scroll_Infos;
  eng::Handle<eng::RectTransform> _rtContent;
  eng::Handle<UserRankInfo> m_My_RankInfo;
  eng::Handle<UserInfo> mUserinfo;
  eng::Handle<eng::Text> m_TextCoin;
  eng::Handle<eng::Text> m_TextRuby;
  eng::Handle<eng::Text> m_Text_Counting;
  eng::Handle<eng::Text> _textTime;

  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

  void ShowBoard(int board);
  int board() const { return board_; }
  // A row's metadata "tier|t1|t2|t3|t4|t5", read strictly: other players wrote it.
  static std::optional<Meta> ParseMeta(const std::string& text);
  // "hh:mm:ss" to the next 00:00 UTC after `unixSeconds`.
  static std::string Countdown(long long unixSeconds);

 private:
  int board_ = 0;
  int coin_ = -1, ruby_ = -1;
};
