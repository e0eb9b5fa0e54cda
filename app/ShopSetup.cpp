#include "app/ShopSetup.h"

#include <filesystem>

#include "core/GameManager.h"
#include "core/LocalizingManager.h"
#include "core/UIManager.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "engine/prefs/DataDir.h"
#include "engine/resources/Resources.h"
#include "lobby/ScreenMain.h"
#include "online/Adapter.h"
#include "online/FacebookManager.h"
#include "online/InProcessBackendTransport.h"
#include "online/PlayFabManager.h"
#include "online/QK/Velstra_IAP.h"
#include "shop/ShopLayouts.h"
#include "shop/ShopLinks.h"
#include "shop/StorePurchasePopup.h"
#include "shop/VZ/AdmobManager.h"

namespace {

// The popup call carries no text, so the text and the box type are put into GameManager before it
// opens. Without a GameManager or UIManager the text goes to the log instead.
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

}  // namespace

void ShopSetup::Declare(eng::CommandLine& cl) {
  cl.Value("store-key", "FILE",
           "the key file the store stand-in signs its receipts with; the backend must check them with the same\n"
           "file (default: the in-process backend's, store.key in the data folder)");
}

void ShopSetup::RegisterLayouts() { RegisterShopLayouts(); }

bool ShopSetup::Start(const eng::CommandLine& cl, std::string& error) {
  RegisterLayouts();

  eng::Store& store = eng::Store::Get();
  std::map<std::string, std::string> prices;
  // Only string values count as prices: of {"a": "0.99", "b": 5} just "a" is kept.
  if (auto j = eng::Resources::LoadJson("Store/Prices"); j && j->is_object()) {
    for (auto& [pid, price] : j->items())
      if (price.is_string()) prices[pid] = price.get<std::string>();
  } else {
    eng::Log::Warning("Store : no price list (Store/Prices); the store sells nothing");
  }
  store.SetPrices(std::move(prices));
  // The default is worked out from the backend's database path, so the store and the in-process
  // backend use the same key file without an option.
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
  // The text passed in is ignored; the player gets the localized "Store_NotReady" text, or an
  // empty one when there is no LocalizingManager.
  iap->showNotice = [](const std::string&) {
    LocalizingManager* m = LocalizingManager::Instance();
    Notice(m ? m->GetValue("Store_NotReady") : std::string());
  };
  // The shop button left the confirmation text ready; it shows once the rubies are the player's.
  iap->purchaseGranted = [](const std::string&) {
    GameManager* gm = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    // An empty message means there is nothing to confirm, so no box opens.
    if (!gm || !ui || gm->NotificationMessage.empty()) return;
    gm->MessegeBoxType = 3;
    ui->showPopup("MessageBoxPopup", 0, false);
  };
  // The catalogue and the store start again after every sign-in; pending purchases come with them.
  if (PlayFabManager* pm = PlayFabManager::GetOrCreate())
    pm->del_SignIn.Add([](const LoginResult* result, const BackendError*) {
      // The handler runs for failed sign-ins too; those have no result and must not start the
      // store.
      if (result) QK::Velstra_IAP::Instance()->init();
    });

  // The switch handles the code when the scene has one; without it the reward is completed
  // directly on GameManager.
  VZ::AdmobManager::receive() = [](int code) {
    if (Adapter* a = Adapter::Instance())
      a->receive(code);
    else if (GameManager* gm = GameManager::Instance())
      gm->CompleteRewardVideo();
  };

  // The event type arrives as a plain int, so the numbers sent must match the values of
  // FacebookLogType.
  VZ::AdmobManager::logEvent() = [](int type) {
    if (FacebookManager* f = FacebookManager::Instance()) f->LogEvent(static_cast<FacebookLogType>(type));
  };

  auto& links = ShopLinks::Get();
  links.openBox = [](const std::string& name) {
    if (ScreenMain* main = ScreenMain::Instance())
      main->OpenBox(name);
    else
      eng::Log::Error("Shop : no main screen; the box {0} is not opened", name);
  };
  links.backendText = [](int id) {
    return PlayFabManager::Instance ? PlayFabManager::Instance->GetLocalization(id) : std::string();
  };
  links.serverNow = [] {
    // Until the server has told its time (at sign-in) the phone's clock stands in.
    using namespace std::chrono;
    // 946684800 is the start of the year 2000 in Unix seconds. A server stamp at or below it, such
    // as 0, counts as not yet told, and the phone's clock is used, cut to whole seconds to fit the
    // return type.
    if (PlayFabManager::Instance && PlayFabManager::Instance->UnixTimeStamp() > 946684800)
      return PlayFabManager::Instance->ServerDateTime();
    return floor<seconds>(system_clock::now());
  };
  links.notice = Notice;
  return true;
}
