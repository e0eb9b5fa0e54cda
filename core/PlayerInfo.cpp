/*
 * Owns the player's progress record and is the place where coins, turrets, decks and sound
 * settings are read and changed. Awake loads the record from disk; setters check their input,
 * change mProgress, set isDirty where an upload is due, and some of them call SaveProgress, which
 * writes locally and sends a dirty record to the backend. mlistTurretDatas is a view built from
 * the record by settingTurretData and has to be kept in step with it. Rubies are not in the
 * record: they go through the wallet functions in CoreOnlineLink.
 */
#include "core/PlayerInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/CoreOnlineLink.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

eng::Handle<PlayerInfo> PlayerInfo::_instance;

namespace {

constexpr int kTurrets = Def::MAX_TURRET_COUNT;

// Turret indexes count from 0. Callers stop or return a default on false, before the index reaches
// a list.
bool TurretIndexOk(int index, const char* what) {
  if (index >= 0 && index < kTurrets) return true;
  eng::Log::Warning("PlayerInfo : {0} with the turret index {1}, outside 0..62", what, index);
  return false;
}

template <class V>
bool SlotOk(const V& v, int index, const char* what) {
  if (index >= 0 && static_cast<size_t>(index) < v.size()) return true;
  eng::Log::Warning("PlayerInfo : {0} with the index {1}, outside 0..{2}", what, index, static_cast<int>(v.size()) - 1);
  return false;
}

// Sums are formed in 64 bits and cut to the int range here: 2147483647 + 10 stays 2147483647,
// where int arithmetic would overflow, which is undefined.
int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

// Null before the first Awake and after the instance is destroyed; it does not create one.
PlayerInfo* PlayerInfo::Instance() { return _instance.get(); }

void PlayerInfo::Awake() {
  // A second instance leaves before loading, so the record in use is not replaced.
  if (PlayerInfo* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  mProgress = CSaveGame::LoadFromDisk();
  // Turret records need the skill grades. If these are not loaded yet, the list stays empty until
  // settingTurretData is called later.
  if (GameManager* gm = GameManager::Instance(); gm && gm->skillGradesLoaded()) settingTurretData();
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void PlayerInfo::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

// ---------------------------------------------------------------- save

bool PlayerInfo::SaveProgress() {
  // The return value speaks for the local write alone; a failed or skipped upload does not change
  // it.
  bool stored = mProgress.SaveToDisk();
  if (isDirty) {
    auto& link = CoreOnlineLink::Get();
    if (link.callCloudFunction) {
      // The answer may come after this object is destroyed. The handle then gives null and the
      // answer is dropped, where a raw this would dangle.
      eng::Handle<PlayerInfo> self(this);
      link.callCloudFunction("SaveToUserInternal", {mProgress.json}, true,
                             [self](const nlohmann::json* result, const std::string* error) {
                               if (PlayerInfo* p = self.get()) p->Result_ServerSave(result, error);
                             });
    } else {
      eng::Log::Warning("PlayerInfo : no backend is bound; the record was not uploaded");
    }
  }
  return stored;
}

void PlayerInfo::Result_ServerSave(const nlohmann::json*, const std::string* error) {
  // The local copy is already stored; the next save sends the whole record again.
  if (error) eng::Log::Warning("PlayerInfo : the record upload failed: {0}", *error);
}

bool PlayerInfo::LoadServerData(const std::string& json) {
  // Parsed into a separate object first, so an unreadable text leaves mProgress as it was. A
  // readable one replaces it whatever its age, unlike in TakeServerCopyIfNewer.
  auto save = CSaveGame::FromString(json);
  if (!save) {
    eng::Log::Error("PlayerInfo : the server copy of the record cannot be read; the local record stays");
    return false;
  }
  mProgress = std::move(*save);
  mProgress.LoadToJson();
  // The collection must show the server copy's levels and copies at once.
  if (!mlistTurretDatas.empty()) settingTurretData();
  return true;
}

bool PlayerInfo::TakeServerCopyIfNewer(const std::string& loadData) {
  if (loadData.empty()) return false;
  auto server = CSaveGame::FromString(loadData);
  if (!server) {
    eng::Log::Error("PlayerInfo : the server copy of the record cannot be read; the local record stays");
    return false;
  }
  // Only a strictly later stamp wins: with 5000 on both sides the local record stays.
  if (!(server->data.TotalMilliseconds > TotalMilliseconds())) return false;
  mProgress = std::move(*server);
  mProgress.LoadToJson();
  if (!mlistTurretDatas.empty()) settingTurretData();
  return true;
}

std::string PlayerInfo::PlayerName() const {
  auto& link = CoreOnlineLink::Get();
  return link.displayName ? link.displayName() : std::string();
}

// ---------------------------------------------------------------- currencies

void PlayerInfo::AddCoin(int value) {
  // Changes memory only; the caller follows with SaveProgress to store it.
  mProgress.data.Coin = Saturate(int64_t{mProgress.data.Coin} + value);
  isDirty = true;
}

// The spend is carried out even if the balance is too small: 100 less 150 leaves -50 and a
// warning. Callers check the balance beforehand.
void PlayerInfo::BuyCoin(int value) {
  mProgress.data.Coin = Saturate(int64_t{mProgress.data.Coin} - value);
  if (mProgress.data.Coin < 0) eng::Log::Warning("PlayerInfo : coins fell below 0 ({0})", mProgress.data.Coin);
  isDirty = true;
}

// Without a bound wallet the balance reads 0, so BuyRuby refuses.
int PlayerInfo::Ruby() const {
  auto& link = CoreOnlineLink::Get();
  return link.getRuby ? link.getRuby() : 0;
}

// True means that the spend was handed to the wallet, not that it succeeded; the outcome arrives
// through success or failed. On false neither is called.
bool PlayerInfo::BuyRuby(int value, const std::string& name, Success success, Failed failed) {
  if (value <= 0) {
    eng::Log::Warning("PlayerInfo : a ruby spend of {0} for {1} is refused", value, name);
    return false;
  }
  int ruby = Ruby();
  if (ruby < value || ruby <= 0 || ruby - value < 0) return false;
  auto& link = CoreOnlineLink::Get();
  if (!link.useRuby) {
    eng::Log::Warning("PlayerInfo : no wallet is bound; the ruby spend for {0} is refused", name);
    return false;
  }

  // n is the number of earlier spends, so the event goes out for the 1st, 3rd, 5th, 7th, 10th,
  // 20th and 30th: n = 9 logs "Ruby_Use_10". A spend is counted when it starts, even if the wallet
  // later reports an error.
  int n = eng::PlayerPrefs::GetInt("Ruby_Use", 0);
  static constexpr int kCounted[] = {0, 2, 4, 6, 9, 19, 29};
  if (std::find(std::begin(kCounted), std::end(kCounted), n) != std::end(kCounted) && link.logEvent)
    link.logEvent("Ruby_Use_" + std::to_string(n + 1), "FirstUse", "1");
  eng::PlayerPrefs::SetInt("Ruby_Use", n + 1);

  link.useRuby(
      name, value,
      [success = std::move(success)] {
        if (success) success();
      },
      [failed = std::move(failed)](const std::string& error) {
        if (failed) failed(error);
      });
  if (link.writeEvent) link.writeEvent("Ruby_Use", {{"UsePath", name}, {"AddValue", value}});
  return true;
}

void PlayerInfo::AddRuby(int value, const std::string& path) {
  auto& link = CoreOnlineLink::Get();
  if (link.addRuby) {
    link.addRuby(path, value);
  } else {
    eng::Log::Warning("PlayerInfo : no wallet is bound; {0} rubies for {1} were not credited", value, path);
  }
  if (link.writeEvent) link.writeEvent("AddRuby_" + path, {{"AddPath", path}, {"AddValue", value}});
}

// ---------------------------------------------------------------- collection

bool PlayerInfo::LoadHaveTurret(int index) const {
  return TurretIndexOk(index, "LoadHaveTurret") && mProgress.data.HaveTurrets[index];
}

void PlayerInfo::SetHaveTurret(int index, bool have) {
  if (!TurretIndexOk(index, "SetHaveTurret")) return;
  // Tests the old flag, so it has to run before the assignment below; only a turret not yet owned
  // gets the new mark.
  if (!mProgress.data.HaveTurrets[index] && have) SetNewTurret(index, true);
  mProgress.data.HaveTurrets[index] = have;
  SaveProgress();
}

int PlayerInfo::LoadInfoLevels(int index) const {
  // A bad index reads as level 1, the lowest.
  if (!TurretIndexOk(index, "LoadInfoLevels")) return 1;
  return std::min(mProgress.data.InfoLevels[index], Def::MAX_INFO_LEVEL);
}

int PlayerInfo::TopLevelCopyPrice(int index) const {
  // The table's rows count from 1, so turret index 4 reads row "5".
  int grade = QK::XML::ReaderXmlJson::GetIntValue("SkillInfo", std::to_string(index + 1), "SkillGrade");
  auto& link = CoreOnlineLink::Get();
  if (!link.turretPrice) {
    eng::Log::Warning("PlayerInfo : no box prices are bound; surplus copies of turret {0} pay nothing", index);
    return 0;
  }
  // A negative price would take coins away from the player, so it counts as 0.
  return std::max(0, link.turretPrice(grade));
}

void PlayerInfo::SetInfoLevels(int index, int value) {
  if (!TurretIndexOk(index, "SetInfoLevels")) return;
  if (value < 1 || value > Def::MAX_INFO_LEVEL) {
    eng::Log::Warning("PlayerInfo : info level {0} for turret {1} is outside 1..12", value, index);
    value = std::clamp(value, 1, Def::MAX_INFO_LEVEL);
  }
  auto& d = mProgress.data;
  if (d.InfoLevels[index] != value) isDirty = true;
  d.InfoLevels[index] = value;
  // Copies have no use at the top level and are sold: 7 held at a price of 20 add 140 coins and
  // leave 0 copies.
  if (d.InfoLevels[index] == Def::MAX_INFO_LEVEL) {
    int held = d.InventoryTurret[index];
    int price = TopLevelCopyPrice(index);
    d.InventoryTurret[index] = 0;
    AddCoin(Saturate(int64_t{price} * held));
  }
  // Comes after the sale so that the rebuilt list shows the new level and the emptied copies.
  settingTurretData();
  SaveProgress();
}

int PlayerInfo::LoadInventoryTurret(int index) const {
  return TurretIndexOk(index, "LoadInventoryTurret") ? mProgress.data.InventoryTurret[index] : 0;
}

void PlayerInfo::SetInventoryTurret(int index, int value) {
  if (!TurretIndexOk(index, "SetInventoryTurret")) return;
  if (value < 0) {
    eng::Log::Warning("PlayerInfo : {0} copies of turret {1} read as 0", value, index);
    value = 0;
  }
  auto& d = mProgress.data;
  if (d.InventoryTurret[index] != value) isDirty = true;
  // Receiving copies also grants the turret, which sets its new mark and saves once before the
  // count is written.
  if (!d.HaveTurrets[index]) SetHaveTurret(index, true);
  d.InventoryTurret[index] = value;
  // The list is empty until settingTurretData has run, hence the size test; afterwards one field
  // is patched instead of rebuilding everything.
  if (static_cast<size_t>(index) < mlistTurretDatas.size()) mlistTurretDatas[index]->InvenCnt = value;
  SaveProgress();
}

// Does not save the new count itself, unlike SetInventoryTurret, so a caller can add several
// turrets and then call SaveProgress once.
void PlayerInfo::AddInvenToryTurret(int index, int value) {
  if (!TurretIndexOk(index, "AddInvenToryTurret")) return;
  auto& d = mProgress.data;
  if (!d.HaveTurrets[index]) SetHaveTurret(index, true);
  if (d.InfoLevels[index] >= Def::MAX_INFO_LEVEL) {
    // At the top level new and held copies alike become coins.
    int price = TopLevelCopyPrice(index);
    // With 3 new copies, 2 held and a price of 10, 50 coins are paid. A negative total pays
    // nothing.
    int64_t copies = int64_t{value} + d.InventoryTurret[index];
    d.InventoryTurret[index] = 0;
    AddCoin(Saturate(price * std::max<int64_t>(copies, 0)));
  } else {
    // A negative value removes copies, but not below none: 4 held and -6 added gives 0.
    int sum = Saturate(int64_t{d.InventoryTurret[index]} + value);
    if (sum < 0) {
      eng::Log::Warning("PlayerInfo : copies of turret {0} would fall below 0; they read as 0", index);
      sum = 0;
    }
    d.InventoryTurret[index] = sum;
    isDirty = true;
  }
  if (static_cast<size_t>(index) < mlistTurretDatas.size())
    mlistTurretDatas[index]->InvenCnt = d.InventoryTurret[index];
}

bool PlayerInfo::GetNewTurret(int idx) const {
  return TurretIndexOk(idx, "GetNewTurret") && mProgress.data.isNewTurrets[idx];
}

void PlayerInfo::SetNewTurret(int idx, bool isNew) {
  // Changes the mark in memory only; it reaches the disk with the next SaveProgress.
  if (TurretIndexOk(idx, "SetNewTurret")) mProgress.data.isNewTurrets[idx] = isNew;
}

void PlayerInfo::settingTurretData() {
  GameManager* gm = GameManager::Instance();
  if (!gm) eng::Log::Warning("PlayerInfo : the turret records are built before the game state; grades read as 0");
  // Built aside and swapped in at the end. Code that still holds a TurretData from the old list
  // keeps the old values and has to fetch it again.
  std::vector<std::shared_ptr<TurretData>> list;
  list.reserve(kTurrets);
  for (int i = 0; i < kTurrets; ++i) {
    auto t = std::make_shared<TurretData>();
    // Ids count from 1, indexes from 0.
    t->Id = i + 1;
    t->Gradle = gm ? gm->GetSkillGrade(i) : 0;
    t->InfoLevel = LoadInfoLevels(i);
    t->InvenCnt = mProgress.data.InventoryTurret[i];
    t->LoadStats();
    list.push_back(std::move(t));
  }
  mlistTurretDatas = std::move(list);
}

// ---------------------------------------------------------------- decks

void PlayerInfo::set_MyDeckIndex(int value) {
  // An unknown deck is refused and the current choice stays. A valid one is only marked dirty, not
  // saved.
  if (value < 0 || value > 2) {
    eng::Log::Warning("PlayerInfo : deck {0} does not exist (0..2)", value);
    return;
  }
  if (mProgress.data.myDeck != value) isDirty = true;
  mProgress.data.myDeck = value;
}

void PlayerInfo::SetDeck(std::vector<int>& deck, int index, int value) {
  // Both the slot and the turret must exist. Whether the turret already sits in another slot is
  // not checked.
  if (!SlotOk(deck, index, "SetDeckSet") || !TurretIndexOk(value, "SetDeckSet")) return;
  if (deck[index] != value) isDirty = true;
  deck[index] = value;
  SaveProgress();
}

// ---------------------------------------------------------------- settings

bool PlayerInfo::isBgmOn() {
  // The stored value is inverted, 0 for on, so a device without the key starts with music on. Each
  // read refreshes mIsBgmOn from the store.
  mIsBgmOn = eng::PlayerPrefs::GetInt(Def::DATA_KEY_BGM, 0) == 0;
  return mIsBgmOn;
}

void PlayerInfo::set_isBgmOn(bool on) {
  mIsBgmOn = on;
  // Goes to the device's PlayerPrefs, not into the progress record, so it is not part of the
  // upload.
  eng::PlayerPrefs::SetInt(Def::DATA_KEY_BGM, on ? 0 : 1);
}

bool PlayerInfo::isSoundOn() {
  mIsSoundOn = eng::PlayerPrefs::GetInt(Def::DATA_KEY_SOUND, 0) == 0;
  return mIsSoundOn;
}

void PlayerInfo::set_isSoundOn(bool on) {
  mIsSoundOn = on;
  // Inverted like the music setting: on is stored as 0, matching the default that isSoundOn reads.
  eng::PlayerPrefs::SetInt(Def::DATA_KEY_SOUND, on ? 0 : 1);
}
