/*
 * Builds one card per turret index and sorts the cards into an owned and an unowned grid. Start
 * launches Build, which creates and fills the cards at the end of the frame; later enables and
 * "Reflash" messages lead to Resort, which moves and refills those same cards. Both routines rely
 * on position i of _listUiTurets being turret i, and both end in Fill, which sizes the grids and
 * writes the counters.
 */
#include "lobby/TurretTap_1.h"

#include <algorithm>

#include "core/Def.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/TurretData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/TapTurret_Btn_Script.h"

namespace {
// Prefers the level in the turret data list and falls back to the saved level when the index is
// outside the list or its entry is null. Level 11 is not yet the top; 12 is.
bool IsMax(int index) {
  auto list = PlayerInfo::Instance()->GetTurretDataList();
  if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
    return list[static_cast<size_t>(index)]->InfoLevel > 11;
  return PlayerInfo::Instance()->LoadInfoLevels(index) > 11;
}
}  // namespace

void TurretTap_1::Start() {
  started_ = true;
  Init();
}

void TurretTap_1::OnEnable() {
  // Before Start has run there are no cards to refresh, so the first fill is left to Build.
  if (started_) Reflash();
}

bool TurretTap_1::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != "Reflash") return false;
  Reflash();
  return true;
}

void TurretTap_1::Init() { StartCoroutine(Build()); }

eng::Routine TurretTap_1::Build() {
  co_await eng::WaitForEndOfFrame{};
  PlayerInfo* pi = PlayerInfo::Instance();
  eng::GameObject* tpl = _uiTuretState_Pb.get();
  if (!pi || !tpl) co_return;
  // Cards are created once; a further Init refills the existing ones.
  if (_listUiTurets.empty()) {
    for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i) {
      eng::GameObject* parent = pi->LoadHaveTurret(i) ? m_RectCollection.get() : m_Rectcollectable.get();
      eng::GameObject* card = eng::Instantiate(tpl, parent);
      card->set_name("Turret" + std::to_string(i + 1));
      card->SetActive(true);
      // The handle is stored even if the card lacks the component, because skipping it would shift
      // later cards off their turret index. The loops below pass over empty handles.
      _listUiTurets.emplace_back(card->GetComponent<TapTurret_Btn_Script>());
    }
  }
  int n = 0;
  for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i) {
    auto* card = _listUiTurets[static_cast<size_t>(i)].get();
    if (!card) continue;
    if (pi->LoadHaveTurret(i)) {
      ++n;
      card->Init(i, pi->LoadInventoryTurret(i), pi->LoadInfoLevels(i), true, false, IsMax(i));
    } else {
      card->Init(i, 0, 0, false, true, false);
    }
  }
  Fill(n, kBuildRow);
  built_ = true;
}

void TurretTap_1::Reflash() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->MainPageIndex == 1) StartCoroutine(Resort());
}

eng::Routine TurretTap_1::Resort() {
  co_await eng::WaitForEndOfFrame{};
  PlayerInfo* pi = PlayerInfo::Instance();
  // Resort can run before Build has made the cards, and then has nothing to sort.
  if (!pi || _listUiTurets.empty()) co_return;
  // Each card goes to the end of its group in index order, so both groups list their turrets ascending.
  int n = 0;
  for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i) {
    auto* card = _listUiTurets[static_cast<size_t>(i)].get();
    if (!card) continue;
    bool have = pi->LoadHaveTurret(i);
    // Ownership may have changed since the last pass, so the parent is chosen anew each time.
    card->gameObject()->SetParent(have ? m_RectCollection.get() : m_Rectcollectable.get());
    card->gameObject()->SetAsLastSibling();
    if (have) {
      ++n;
      card->Init(i, pi->LoadInventoryTurret(i), pi->LoadInfoLevels(i), IsCheckDeck(i), false, IsMax(i));
    } else {
      card->Init(i, 0, 0, false, true, false);
    }
  }
  Fill(n, kSortRow);
}

void TurretTap_1::Fill(int n, float rowHeight) {
  // Each grid gets n / 5 + 1 rows, so an empty grid keeps one row. Seven cards take two rows,
  // which is 360 high with kBuildRow and 400 with kSortRow.
  int rest = Def::MAX_TURRET_COUNT - n;
  if (auto* rt = eng::RectTransform::Of(m_RectCollection.get()))
    rt->set_sizeDelta({kWidth, static_cast<float>(n / MAX_HORIZONTAL + 1) * rowHeight});
  if (auto* rt = eng::RectTransform::Of(m_Rectcollectable.get()))
    rt->set_sizeDelta({kWidth, static_cast<float>(rest / MAX_HORIZONTAL + 1) * rowHeight});
  // The 63 is literal text, so a change to Def::MAX_TURRET_COUNT doesn't reach it.
  if (auto* t = _textCollectionCnt.get()) t->set_text(std::to_string(n) + "/63");
  if (auto* t = _textCollectableCnt.get()) t->set_text(std::to_string(rest) + "/63");
}

bool TurretTap_1::IsCheckDeck(int index) const {
  GameManager* gm = GameManager::Instance();
  if (!gm) return false;
  const auto& deck = gm->MyDeck();
  return std::find(deck.begin(), deck.end(), index) != deck.end();
}

std::vector<int> TurretTap_1::getCollectionIndexs() const {
  std::vector<int> ids;
  for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i)
    if (PlayerInfo::Instance()->LoadHaveTurret(i)) ids.push_back(i);
  return ids;
}

std::vector<int> TurretTap_1::getCollectableIndexs() const {
  std::vector<int> ids;
  for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i)
    if (!PlayerInfo::Instance()->LoadHaveTurret(i)) ids.push_back(i);
  return ids;
}

std::vector<int>& TurretTap_1::getTypeBubbleSort(std::vector<int>& arr) const {
  GameManager* gm = GameManager::Instance();
  std::vector<int> grades;
  // Grades are looked up once, in the same order as the ids. Without a GameManager they are all 0
  // and the order stays as it was.
  for (int id : arr) grades.push_back(gm ? gm->GetSkillGrade(id) : 0);
  for (size_t i = 0; i < arr.size(); ++i)
    for (size_t j = i + 1; j < arr.size(); ++j)
      if (grades[j] < grades[i]) {
        // Both lists swap together so that grades[i] remains the grade of arr[i]. Grades 2, 0, 1
        // become 0, 2, 1 and then 0, 1, 2. Ids of equal grade may change places: with grades 2, 2,
        // 1 the first id ends up last.
        std::swap(grades[i], grades[j]);
        std::swap(arr[i], arr[j]);
      }
  return arr;
}
