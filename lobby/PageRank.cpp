/*
 * Shows one of three leaderboards from data already held in PlayFabManager's Progress, without
 * requesting anything itself. A tab button leads through OnMessage to ShowBoard, which refills the
 * existing rows and the player's own row. Row metadata passes through ParseMeta first, so
 * malformed text never reaches a row as a deck. Update handles only what changes while the page is
 * open: balances and countdown.
 */
#include "lobby/PageRank.h"

#include <charconv>
#include <cstdio>

#include "core/Button_Script.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/UserInfo.h"
#include "core/UserRankInfo.h"
#include "core/XmlLocalization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/PlayFabManager.h"

namespace {

std::optional<int> StrictInt(std::string_view s) {
  int v = 0;
  // At most six characters, so the largest value is 999999 and cannot overflow an int.
  if (s.empty() || s.size() > 6) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be consumed: "12x" is refused, not read as 12. A minus sign does parse, so
  // callers check the range.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Index 1 means the second deck and 2 the third; any other value falls back to the first.
std::vector<int> MyDeck(PlayerInfo* pi) {
  switch (pi->MyDeckIndex()) {
    case 1:
      return pi->DeckSet2();
    case 2:
      return pi->DeckSet3();
    default:
      return pi->DeckSet1();
  }
}

}  // namespace

std::optional<PageRank::Meta> PageRank::ParseMeta(const std::string& text) {
  std::vector<std::string_view> parts;
  std::string_view s = text;
  while (true) {
    size_t bar = s.find('|');
    // With no bar left, the length is npos and substr takes the rest. Empty text thus gives one
    // empty part, which the count check refuses.
    parts.push_back(s.substr(0, bar));
    if (bar == std::string_view::npos) break;
    s.remove_prefix(bar + 1);
    // Stops early on overlong input, so the list of parts stays small however long the text is.
    if (parts.size() > 6) return std::nullopt;
  }
  if (parts.size() != 6) return std::nullopt;
  Meta m;
  auto tier = StrictInt(parts[0]);
  if (!tier) return std::nullopt;
  // A tier out of range is pulled into 1 to 20, whereas a bad turret id below rejects the whole
  // text. "25|0|1|2|3|4" gives tier 20 and turrets 0 to 4.
  m.tier = std::clamp(*tier, 1, 20);
  for (size_t i = 1; i < 6; ++i) {
    auto id = StrictInt(parts[i]);
    if (!id || *id < 0 || *id > 62) return std::nullopt;
    m.turrets.push_back(*id);
  }
  return m;
}

std::string PageRank::Countdown(long long unixSeconds) {
  // The double modulo keeps the second of the day within 0 to 86399 even for a negative time. For
  // 3661 this leaves 82739, shown as "22:58:59".
  long long left = 86400 - ((unixSeconds % 86400) + 86400) % 86400;
  // Exactly at midnight the difference is a full day, which is shown as "00:00:00" and not
  // "24:00:00".
  if (left >= 86400) left = 0;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
  return buf;
}

void PageRank::OnEnable() {
  MainPage::OnEnable();
  if (auto* t = m_Text_Counting.get()) {
    t->set_text(XmlLocalization::GetValues(353));
    t->gameObject()->SetActive(false);
  }
  // The page always opens on the total board, whichever was shown last.
  ShowBoard(0);
}

void PageRank::ShowBoard(int board) {
  // Clamped because board_ indexes both the tabs and kBoards.
  board_ = std::clamp(board, 0, 2);
  for (int i = 0; i < 3; ++i)
    if (auto* img = m_Tabs[i].get()) img->color = i == board_ ? m_ColorClick : m_ColorNone;
  PlayerInfo* pi = PlayerInfo::Instance();
  PlayFabManager* pm = PlayFabManager::Instance;
  std::string myName = pm && pm->Progress.DisplayName ? *pm->Progress.DisplayName : std::string();
  if (auto* u = mUserinfo.get()) u->SetInfoData(pi->Rank(), myName, pi->Pvp_Rating());
  const std::string board_id = kBoards[board_];
  std::vector<User_RankInfo> rows;
  if (pm)
    if (auto it = pm->Progress.LeaderBaord.find(board_id); it != pm->Progress.LeaderBaord.end()) rows = it->second;
  int shown = 0;
  for (size_t i = 0; i < m_Scroll_Infos.size(); ++i) {
    UserRankInfo* row = m_Scroll_Infos[i].get();
    if (!row) continue;
    // Spare rows are hidden, since they may still hold entries of the board shown before.
    if (i >= rows.size()) {
      row->gameObject()->SetActive(false);
      continue;
    }
    const User_RankInfo& r = rows[i];
    auto meta = ParseMeta(r.metaData.value_or(""));
    if (!meta && board_ == 1) {
      // A PvP row without a readable deck is not shown.
      row->gameObject()->SetActive(false);
      continue;
    }
    row->gameObject()->SetActive(true);
    // Positions count from 0 and are shown from 1. On the other boards, a row without readable
    // metadata appears with tier 1 and no turrets.
    row->Init(r.position + 1, meta ? meta->turrets : std::vector<int>{}, meta ? meta->tier : 1, r.name.value_or(""),
              r.score);
    ++shown;
  }
  // Uses the rows shown, not those received, so skipped ones leave no gap at the end: 12 rows give
  // 12 * 195 = 2340.
  if (auto* c = _rtContent.get()) c->set_sizeDelta({c->sizeDelta().x, kRowHeight * static_cast<float>(shown)});
  if (auto* mine = m_My_RankInfo.get()) {
    mine->gameObject()->SetActive(true);
    // Local data comes first as a fallback. A server entry with a name replaces it, and one
    // without a name leaves it standing.
    mine->Init(-1, MyDeck(pi), pi->Rank(), myName, 0);
    if (auto* t = mine->m_TextScore.get()) t->set_text("-");
    if (pm) {
      auto it = pm->Progress.MyRankInfo.find(board_id);
      if (it != pm->Progress.MyRankInfo.end() && it->second.name) {
        auto meta = ParseMeta(it->second.metaData.value_or(""));
        mine->Init(it->second.position + 1, meta ? meta->turrets : MyDeck(pi), meta ? meta->tier : pi->Rank(),
                   *it->second.name, it->second.score);
      } else if (it == pm->Progress.MyRankInfo.end()) {
        // The manager exists but has no entry for this board, so the own row is hidden.
        mine->gameObject()->SetActive(false);
      }
    }
  }
  if (auto* t = _textTime.get()) t->gameObject()->SetActive(board_ != 0);
}

void PageRank::Update() {
  MainPage::Update();
  PlayerInfo* pi = PlayerInfo::Instance();
  // The cached balance starts at -1, so the first real balance is written and later frames write
  // only on a change.
  if (pi->Coin() != coin_) {
    coin_ = pi->Coin();
    if (auto* t = m_TextCoin.get()) t->set_text(std::to_string(coin_));
  }
  if (pi->Ruby() != ruby_) {
    ruby_ = pi->Ruby();
    if (auto* t = m_TextRuby.get()) t->set_text(std::to_string(ruby_));
  }
  if (auto* t = _textTime.get(); t && board_ != 0) {
    // Without the manager the time is 0, which Countdown shows as "00:00:00".
    long long now = PlayFabManager::Instance ? PlayFabManager::Instance->UnixTimeStamp() : 0;
    t->set_text(Countdown(now));
  }
}

bool PageRank::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void PageRank::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonTotal")
    ShowBoard(0);
  else if (name == "ButtonPvp")
    ShowBoard(1);
  else if (name == "ButtonInfinity")
    ShowBoard(2);
  else if (name == "ButtonToolTip")
    UIManager::Instance()->showPopup("RankToolTipPopup", 0, false);
}
