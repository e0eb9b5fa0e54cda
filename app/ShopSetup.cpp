#include "app/ShopSetup.h"

#include <filesystem>

#include "core/GameManager.h"
#include "core/LocalizingManager.h"
#include "core/PlayerInfo.h"
#include "core/UIManager.h"
#include "core/XmlLocalization.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "engine/prefs/DataDir.h"
#include "engine/resources/Resources.h"
#include "lobby/PageShop.h"
#include "online/Adapter.h"
#include "online/InProcessBackendTransport.h"
#include "online/PlayFabManager.h"
#include "online/QK/Velstra_IAP.h"
#include "shop/BoxSystem.h"
#include "shop/ShopLayouts.h"
#include "shop/ShopLinks.h"
#include "shop/StorePurchasePopup.h"
#include "shop/VZ/AdmobManager.h"

namespace {

void Notice(const std::string& text) {
  GameManager* gm = GameManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!gm || !ui) {
    eng::Log::Warning("{0}", text);
    return;
  }
  gm->NotificationMessage = text;
  gm->MessegeBoxType = 4;
  ui->showPopup("MessageBoxPopup", 0, false);
}

// Opens a box the shop sold: draws it, grants every line at once, saves and lists what it held. This stands in
// for the main screen's box-opening view until that view is part of the lobby.
void OpenBoxNow(const std::string& name) {
  PlayerInfo* pi = PlayerInfo::Instance();
  BoxSystem* boxes = BoxSystem::Instance();
  auto lines = boxes ? boxes->OpenBox(name) : std::nullopt;
  if (!lines) {
    eng::Log::Error("Content Null");
    pi->SaveProgress();
    return;
  }
  std::string list;
  for (const auto& line : *lines) {
    const std::string& key = line.ItemName;
    std::string what;
    if (key == "Gold" || key == "AddGold") {
      pi->AddCoin(line.Value);
      what = XmlLocalization::GetValues(308);
    } else if (key == "AddRuby") {
      pi->AddRuby(line.Value, "AddRuby");
      what = XmlLocalization::GetValues(306);
    } else if (key.rfind("Turruet", 0) == 0) {
      int turret = std::atoi(key.c_str() + 7);
      if (turret < 0 || turret > 62) continue;
      pi->AddInvenToryTurret(turret, line.Value);
      what = XmlLocalization::GetValues(119 + turret);
    } else {
      continue;
    }
    list += what + " X" + std::to_string(line.Value) + "\n";
  }
  pi->SaveProgress();
  std::string text = ShopLinks::BackendText(81);
  std::string out;
  bool placed = false;
  for (char c : text) {
    if (c == '@' && !placed) {
      out += list;
      placed = true;
    } else if (c != '@') {
      out.push_back(c);
    }
  }
  if (!placed) out += "\n" + list;
  if (GameManager* gm = GameManager::Instance()) {
    gm->NotificationMessage = out;
    gm->MessegeBoxType = 3;
  }
  if (UIManager* ui = UIManager::Instance()) ui->showPopup("MessageBoxPopup", 0, false);
}

}  // namespace

void ShopSetup::Declare(eng::CommandLine& cl) {
  cl.Value("store-key", "FILE",
           "the key file the store stand-in signs its receipts with; the backend must check them with the same\n"
           "file (default: the in-process backend's, store.key in the data folder)");
}

bool ShopSetup::Start(const eng::CommandLine& cl, std::string& error) {
  RegisterShopLayouts();

  eng::Store& store = eng::Store::Get();
  std::map<std::string, std::string> prices;
  if (auto j = eng::Resources::LoadJson("Store/Prices"); j && j->is_object()) {
    for (auto& [pid, price] : j->items())
      if (price.is_string()) prices[pid] = price.get<std::string>();
  } else {
    eng::Log::Warning("Store : no price list (Store/Prices); the store sells nothing");
  }
  store.SetPrices(std::move(prices));
  std::filesystem::path key = InProcessBackendTransport::StoreKeyFile(eng::DataDir::File("backend.db"));
  if (auto k = cl.Get("store-key")) {
    if (k->empty()) {
      error = "--store-key needs a file";
      return false;
    }
    key = *k;
  }
  store.SetKeyFile(key);
  store.askPlayer = [](const std::string& product, std::function<void(eng::Store::Outcome)> choose) {
    StorePurchasePopup::Ask(product, std::move(choose));
  };

  QK::Velstra_IAP* iap = QK::Velstra_IAP::Instance();
  iap->showNotice = [](const std::string&) {
    LocalizingManager* m = LocalizingManager::Instance();
    Notice(m ? m->GetValue("Store_NotReady") : std::string());
  };
  // The shop button left the confirmation text ready; it shows once the rubies are the player's.
  iap->purchaseGranted = [](const std::string&) {
    GameManager* gm = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!gm || !ui || gm->NotificationMessage.empty()) return;
    gm->MessegeBoxType = 3;
    ui->showPopup("MessageBoxPopup", 0, false);
  };
  // The catalogue and the store start again after every sign-in; pending purchases come with them.
  if (PlayFabManager* pm = PlayFabManager::GetOrCreate())
    pm->del_SignIn.Add([](const LoginResult* result, const BackendError*) {
      if (result) QK::Velstra_IAP::Instance()->init();
    });

  VZ::AdmobManager::receive() = [](int code) {
    if (Adapter* a = Adapter::Instance())
      a->receive(code);
    else if (GameManager* gm = GameManager::Instance())
      gm->CompleteRewardVideo();
  };

  auto& links = ShopLinks::Get();
  links.openBox = OpenBoxNow;
  links.backendText = [](int id) {
    return PlayFabManager::Instance ? PlayFabManager::Instance->GetLocalization(id) : std::string();
  };
  links.serverNow = [] {
    // Until the server has told its time (at sign-in) the phone's clock stands in.
    using namespace std::chrono;
    if (PlayFabManager::Instance && PlayFabManager::Instance->UnixTimeStamp() > 946684800)
      return PlayFabManager::Instance->ServerDateTime();
    return floor<seconds>(system_clock::now());
  };
  links.notice = Notice;
  return true;
}
