/*
 * Fills a list of won turrets and a coin amount, then reveals them card by card. The contents come
 * either from SetPackOpen, for a box opened by name, or from SetPackProbKey, for a row of the pack
 * table; both credit the player while filling. One of them must run before Play, because Play only
 * resets the display and Update only reads m_ListGift and m_Gold. Update first waits for the
 * opening animation, then uses m_BoxIdx to step through the cards until the close button appears.
 */
#include "shop/OpenBox.h"

#include <algorithm>
#include <charconv>

#include "core/Button_Script.h"
#include "core/Def.h"
#include "core/Etc.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAnimation.h"
#include "shop/Gift_InfoBox.h"
#include "shop/OpenRandomBox.h"

namespace {

void Show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}

// The turret number (1..63) after "Turruet", or nothing.
std::optional<int> TurretNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "Turruet";
  auto at = name.find(kPrefix);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view digits = name.substr(at + kPrefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Everything after the prefix must be the number: "Turruet12" gives 12, while "Turruet12a",
  // "Turruet0" and a number above the last turret give nothing.
  if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > Def::MAX_TURRET_COUNT)
    return std::nullopt;
  return n;
}

eng::Color Lerp(const eng::Color& a, const eng::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::vector<GiftTurret> OpenBox::Grant(const std::vector<BoxSystem::Content>& lines, const std::string& boxName,
                                       int* gold) {
  std::vector<GiftTurret> gifts;
  // Zeroed before the profile check, so a failed grant does not leave the coins of an earlier box
  // on show.
  if (gold) *gold = 0;
  PlayerInfo* pi = PlayerInfo::Instance();
  BoxSystem* boxes = BoxSystem::Instance();
  if (!pi) {
    eng::Log::Error("OpenBox : no player profile; the box {0} is not granted", boxName);
    return gifts;
  }
  for (const auto& line : lines) {
    const std::string& name = line.ItemName;
    if (name.find("Turruet") != std::string::npos) {
      const QK::GameHelper::Item* record = boxes ? boxes->GetTurretItem(name) : nullptr;
      auto n = TurretNumber(name);
      // The record supplies the grade and the name supplies the number, so both are needed. A line
      // without them is skipped and the remaining lines are still granted.
      if (!record || !n) {
        eng::Log::Warning("OpenBox : {0} of the box {1} names no turret; it is not granted", name, boxName);
        continue;
      }
      // Names count turrets from 1, the profile from 0: "Turruet5" takes text 123 and index 4.
      gifts.emplace_back(XmlLocalization::GetValues(*n + 118), *n - 1, line.Value, record->ItemType, 0);
      pi->SetHaveTurret(*n - 1, true);
      pi->AddInvenToryTurret(*n - 1, line.Value);
    } else if (name == "Gold") {
      // Only this line is reported for the coin card. Coins from an "AddGold" line are credited
      // without being reported.
      if (gold) *gold = line.Value;
      pi->AddCoin(line.Value);
    } else if (name.find("AddRuby") != std::string::npos) {
      pi->AddRuby(line.Value, boxName);
    } else if (name.find("AddGold") != std::string::npos) {
      pi->AddCoin(line.Value);
    }
  }
  return gifts;
}

void OpenBox::SetPackOpen(const std::vector<BoxSystem::Content>& lines, const std::string& boxName) {
  if (auto* img = m_ImgBox.get())
    if (BoxSystem* boxes = BoxSystem::Instance()) img->set_sprite(boxes->GetSprite(boxName));
  // A box opened by name plays the panel's own opening, whatever a pack key set before.
  m_PackProb.reset();
  m_ListCheckNew.clear();
  m_ListGift = Grant(lines, boxName, &m_Gold);
  if (PlayerInfo* pi = PlayerInfo::Instance()) pi->SaveProgress();
}

void OpenBox::Play() {
  eng::UiAnimation* anim = m_Anim.get();
  // Update switches this object off when the opening ends, so it has to be active again before the
  // animation is played.
  if (anim) anim->gameObject()->SetActive(true);
  SoundManager::PlayEffect(clip_Open, 1, true);
  Show(m_ButtonClose, false);
  time = 0;
  m_IsOpen = false;
  m_ActionEnd = false;
  m_BoxIdx = 0;
  Show(m_Board, false);
  for (auto& card : m_GiftBoxs)
    if (auto* c = card.get()) c->gameObject()->SetActive(false);
  if (!anim) return;
  if (m_PackProb) {
    // Either a key from 100 up or a positive legend count selects the legend opening, so key 5
    // with a Legend_1 of 1 plays it too.
    bool legend = m_ProbKey >= 100 || m_PackProb->Legend_0 > 0 || m_PackProb->Legend_1 > 0;
    anim->Play(legend ? "Box_Open_Legend" : "Box_Open");
  } else {
    anim->Play();
  }
}

void OpenBox::Update() {
  float dt = eng::Time::deltaTime();
  // The fade takes a tenth of a second: at a bgTime of 0.05 the color is halfway, and the cap
  // holds it at the end color afterwards.
  if (auto* bg = m_bg.get()) bg->color = Lerp(m_StartColor, m_EndColor, std::min(1.0f, bgTime * 10));
  bgTime += dt;
  time += dt;
  if (!m_IsOpen) {
    eng::UiAnimation* anim = m_Anim.get();
    // A missing animation counts as finished, so the board still comes up. Resetting time makes
    // the first card wait the full delay after that.
    if (!anim || !anim->isPlaying()) {
      time = 0;
      m_IsOpen = true;
      Show(m_Board, true);
      if (anim) anim->gameObject()->SetActive(false);
    }
    return;
  }
  if (m_ActionEnd || time <= OPEN_DELAY) return;
  time = 0;
  int k = m_BoxIdx;
  // A card slot that is not linked gives null; its step still passes with its sound, and the
  // sequence goes on.
  Gift_InfoBox* card = k < kCards ? m_GiftBoxs[static_cast<size_t>(k)].get() : nullptr;
  if (k == 0) {
    SoundManager::PlayEffect(clip_Coin);
    if (card) card->SetBox(false, 0, m_Gold, 0, false, 0);
  } else if (k - 1 < static_cast<int>(m_ListGift.size()) && k < kCards) {
    // Card 0 holds the coins, so card k shows gift k - 1. With two gifts, steps 1 and 2 show them
    // and step 3 brings the close button. The last card, 8, shows the eighth gift; further gifts
    // have no card.
    const GiftTurret& gift = m_ListGift[static_cast<size_t>(k - 1)];
    bool isNew = std::find(m_ListCheckNew.begin(), m_ListCheckNew.end(), gift.turretId) != m_ListCheckNew.end();
    BoxSystem* boxes = BoxSystem::Instance();
    // The price for the grade times the number of copies, or 0 when there is no BoxSystem.
    int maxCoins = (boxes ? boxes->GetTypeTurretPrice(gift.grade) : 0) * gift.value;
    if (card) card->SetBox(true, gift.turretId, gift.value, gift.grade, isNew, maxCoins);
  } else {
    Show(m_ButtonClose, true);
    m_ActionEnd = true;
    return;
  }
  SoundManager::PlayEffect(clip_BoxOpen);
  if (card) card->gameObject()->SetActive(true);
  m_BoxIdx = k + 1;
}

bool OpenBox::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void OpenBox::BUTTON_UP_EVENT(const std::string& name) {
  if (name != "ButtonOk") return;
  SoundManager::PlayEffect(clip_Button);
  gameObject()->SetActive(false);
  if (PlayerInfo* pi = PlayerInfo::Instance()) pi->SaveProgress();
  GameManager* gm = GameManager::Instance();
  if (gm && gm->MainPageIndex == 1)
    if (auto* t = tap1.get()) eng::SendMessage(t, "Reflash");
}

// ---------------------------------------------------------------- the pack-key path

std::vector<int> OpenBox::GetRandProbTurretId(int grade) {
  std::vector<int> ids;
  GameManager* gm = GameManager::Instance();
  // Without a GameManager no turret matches and the list is empty; SettingList then logs and skips
  // every field that asks for copies.
  for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i)
    if (gm && gm->GetSkillGrade(i) == grade) ids.push_back(i);
  return ids;
}

void OpenBox::SetPackProbKey(int key) {
  m_ProbKey = key;
  m_PackProb = PackProb{};
  // Nothing on the pack-key path sets coins later, so the coin card shows 0.
  m_Gold = 0;
  OpenRandomBox* table = OpenRandomBox::Instance();
  const OpenRandomBox::RandomPackProb* row = table ? table->GetPackProb(key) : nullptr;
  if (!row) {
    eng::Log::Warning("OpenBox : the pack table has no row {0}", key);
    return;
  }
  m_PackProb = row->prob;
  if (auto* img = m_ImgBox.get()) {
    int type = m_PackProb->PackType;
    // A pack type without a picture leaves the current one in place.
    if (type >= 0 && type < static_cast<int>(m_SprBoxs.size())) img->set_sprite(m_SprBoxs[static_cast<size_t>(type)]);
  }
  if (key >= 101 && key <= 104)
    SpecialPackSettingList();
  else
    SettingList();
}

void OpenBox::SettingList() {
  m_ListGift.clear();
  m_ListCheckNew.clear();
  if (!m_PackProb) return;
  PlayerInfo* pi = PlayerInfo::Instance();
  if (!pi) return;
  std::array<std::vector<int>, 4> byGrade;
  for (int g = 0; g < 4; ++g) {
    byGrade[static_cast<size_t>(g)] = GetRandProbTurretId(g);
    // Taking turrets from the front of a shuffled list gives a random choice without repeats.
    Etc::ShuffleArray(byGrade[static_cast<size_t>(g)], 0);
  }
  const PackProb& p = *m_PackProb;
  // Each grade number is the copies of the j-th turret of its grade's shuffled list.
  const std::pair<int, int> fields[] = {{3, p.Legend_0}, {3, p.Legend_1}, {2, p.Epic_0},   {2, p.Epic_1},
                                        {2, p.Epic_2},   {1, p.Rare_0},   {1, p.Rare_1},   {1, p.Rare_2},
                                        {1, p.Rare_3},   {0, p.Normal_0}, {0, p.Normal_1}, {0, p.Normal_2},
                                        {0, p.Normal_3}};
  int previousGrade = -1, j = 0;
  for (auto [grade, copies] : fields) {
    // The position counts fields, including those with no copies, because it moves on before the
    // skip below. With Legend_0 at 0 and Legend_1 at 2, the second turret of the shuffled list
    // gets two copies. This needs the fields of one grade to stand together.
    j = grade == previousGrade ? j + 1 : 0;
    previousGrade = grade;
    if (copies <= 0) continue;
    const auto& list = byGrade[static_cast<size_t>(grade)];
    if (j >= static_cast<int>(list.size())) {
      eng::Log::Warning("OpenBox : pack {0} asks for more turrets of grade {1} than there are", m_ProbKey, grade);
      continue;
    }
    int id = list[static_cast<size_t>(j)];
    m_ListGift.emplace_back(XmlLocalization::GetValues(id + 119), id, copies, grade, 0);
    // Ownership is asked before it is set; the other way round, no turret would be listed as new.
    if (!pi->LoadHaveTurret(id)) {
      m_ListCheckNew.push_back(id);
      pi->SetHaveTurret(id, true);
    }
  }
  for (const auto& gift : m_ListGift) pi->AddInvenToryTurret(gift.turretId, gift.value);
  pi->SaveProgress();
}

void OpenBox::SpecialPackSettingList() {
  m_ListGift.clear();
  if (!m_PackProb) return;
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  if (!pi) return;
  for (auto [number, copies] : m_PackProb->FixedPairs()) {
    // A number of 0 or less is an empty slot and is passed over without a log entry.
    if (number <= 0) continue;
    if (number > Def::MAX_TURRET_COUNT) {
      eng::Log::Warning("OpenBox : pack {0} names turret {1}, beyond the last", m_ProbKey, number);
      continue;
    }
    // The pack table counts turrets from 1: number 10 becomes index 9 and takes text 128.
    int id = number - 1;
    m_ListGift.emplace_back(XmlLocalization::GetValues(id + 119), id, copies, gm ? gm->GetSkillGrade(id) : 0, 0);
    pi->SetHaveTurret(id, true);
  }
  // The pack adds to the copies the player holds; it never replaces them.
  for (const auto& gift : m_ListGift) pi->AddInvenToryTurret(gift.turretId, gift.value);
  pi->SaveProgress();
}

void OpenBox::checkType() {
  if (!m_PackProb) return;
  const PackProb& p = *m_PackProb;
  // Counts the fields that hold copies, not the copies themselves: epic values of 2, 0 and 1 give
  // 2.
  auto positive = [](std::initializer_list<int> v) {
    return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x > 0; }));
  };
  m_LegendTypeCnt = positive({p.Legend_0, p.Legend_1});
  m_EpicTypeCnt = positive({p.Epic_0, p.Epic_1, p.Epic_2});
  m_RareTypeCnt = positive({p.Rare_0, p.Rare_1, p.Rare_2, p.Rare_3});
  m_NomalTypeCnt = positive({p.Normal_0, p.Normal_1, p.Normal_2, p.Normal_3});
}
