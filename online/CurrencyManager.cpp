/*
 * Keeps the player's ruby balances and runs refreshes, credits and spends against the server one
 * at a time. Public calls add an Op to _queue and call Pump, which starts the front entry if
 * nothing is running. Each run must end in Done, which frees the slot and pumps again; a path that
 * skips it would stall the queue. The balances in _currency come from server answers and are never
 * computed locally.
 */
#include "online/CurrencyManager.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/object/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "online/BackendClient.h"
#include "online/CloudReply.h"
#include "online/ServerCloudModule.h"

CurrencyManager* CurrencyManager::instance = nullptr;

namespace {
constexpr const char* kLoadingPanel = "Prefab/LodingPanel";
}  // namespace

namespace {

CurrencyManager* FindIn(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (auto& root : scene->roots())
    if (auto* w = root->GetComponentInChildren<CurrencyManager>()) return w;
  return nullptr;
}

// A missing or unreadable amount counts as 0.
int IntOf(const nlohmann::json* v) {
  if (!v) return 0;
  return CloudReply::Int(*v).value_or(0);
}

}  // namespace

// The pointer found is cached until OnDestroy clears it, after which the next call searches again.
// The second search is needed because Awake moves the manager's tree out of the active scene.
CurrencyManager* CurrencyManager::Instance() {
  if (instance) return instance;
  instance = FindIn(eng::SceneManager::GetActiveScene());
  if (!instance) instance = FindIn(eng::SceneManager::DontDestroyScene());
  return instance;
}

void CurrencyManager::Awake() {
  // The topmost parent is the one kept across scene changes, so everything else under that root
  // stays alive with it.
  eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  eng::DontDestroyOnLoad(root);
}

void CurrencyManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Whatever is in flight or still waits is told it failed, so no caller hangs.
  if (auto f = std::move(_inFlightFailed)) f("error");
  // A moved-from function is left in an unspecified state, so it is emptied explicitly; the queue
  // below is cleared for the same reason.
  _inFlightFailed = nullptr;
  auto left = std::move(_queue);
  _queue.clear();
  for (auto& op : left)
    if (op.spend && op.failed) op.failed("error");
}

int CurrencyManager::GetRuby() const {
  auto rb = _currency.find("RB");
  auto fr = _currency.find("FR");
  // Both parts must be known. Until then, for instance before the first refresh, the total is 0
  // even if one of them is present.
  if (rb == _currency.end() || fr == _currency.end()) return 0;
  // Added as long long so that the sum cannot overflow: 2000000000 + 500000000 is capped at
  // INT_MAX, while 1200 + 300 gives 1500.
  long long sum = static_cast<long long>(rb->second) + fr->second;
  return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

void CurrencyManager::GetUserInventory() {
  // The two leading flags are spend and refresh; with both false the entry is a credit.
  _queue.push_back(Op{false, true, {}, 0, nullptr, nullptr});
  Pump();
}

// Goes to the front so the balances are read again before any waiting entry runs. It does not
// pump: callers follow it with Done, which does.
void CurrencyManager::RefreshNext() { _queue.push_front(Op{false, true, {}, 0, nullptr, nullptr}); }

void CurrencyManager::RunRefresh() {
  // The answer comes in a later frame, when this component may be gone, so the callbacks hold a
  // handle and check it.
  eng::Handle<CurrencyManager> self(this);
  BackendClient::Get().Call(
      backend::api::kReadBalances, nlohmann::json::object(),
      [self](const nlohmann::json& reply) {
        auto* me = self.get();
        if (!me) return;
        auto vc = reply.find("balances");
        if (vc != reply.end() && vc->is_object()) {
          // Filled aside and then swapped in, so a code absent from the answer disappears. An
          // amount that cannot be read is left out, and an answer without a balances object keeps
          // the old map.
          std::map<std::string, int> balances;
          for (auto& [code, amount] : vc->items())
            if (auto v = CloudReply::Int(amount)) balances[code] = *v;
          me->_currency = std::move(balances);
        }
        me->Done();
      },
      [self](const BackendError& e) {
        eng::Log::Info("Ruby balances not loaded: {0}", e.Report());
        if (auto* me = self.get()) me->Done();
      });
}

// Takes no handlers, so a caller sees the result only in the balance.
void CurrencyManager::AddRuby(const std::string& name, int value) {
  _queue.push_back(Op{false, false, name, value, nullptr, nullptr});
  Pump();
}

void CurrencyManager::UseRuby(const std::string& name, int value, Success success, Failed failed) {
  _queue.push_back(Op{true, false, name, value, std::move(success), std::move(failed)});
  Pump();
}

void CurrencyManager::Pump() {
  if (_busy || _queue.empty()) return;
  Op op = std::move(_queue.front());
  _queue.pop_front();
  // Set before the run starts, because a request that cannot be sent calls Done from within
  // RunCredit or RunSpend.
  _busy = true;
  // A refresh does not bring up the loading panel itself, though one left showing by the entry
  // before it stays.
  if (op.refresh) {
    RunRefresh();
    return;
  }
  ShowLoadingPanel();
  if (op.spend)
    RunSpend(std::move(op));
  else
    RunCredit(std::move(op));
}

void CurrencyManager::Done() {
  _busy = false;
  _inFlightFailed = nullptr;
  // The panel stays up while work remains. After a refused spend the queued refresh keeps it
  // visible, and the refresh's own Done then hides it.
  if (_queue.empty()) HideLoadingPanel();
  Pump();
}

void CurrencyManager::RunCredit(Op op) {
  if (!_addCurrencyCloud) _addCurrencyCloud = gameObject()->AddComponent<ServerCloudModule>();
  ServerCloudModule* module = _addCurrencyCloud.get();
  // The amount travels as text and comes before the name: 50 with the name "gift" is sent as
  // ["50", "gift"].
  module->Setting("Add_Ruby", {"error", "pay", "free"}, nlohmann::json::array({std::to_string(op.value), op.name}));
  eng::Handle<CurrencyManager> self(this);
  eng::Handle<ServerCloudModule> mod(module);
  bool sent = module->RequestServerData(
      [self, mod] {
        auto* me = self.get();
        if (!me) return;
        if (auto* m = mod.get()) {
          // "Add_Ruby"'s flag is read by its text.
          const nlohmann::json* err = m->GetObject("error");
          // The value is wrapped in an object because ErrorFlag looks for the key. The text
          // "False" therefore counts as success here, unlike in RunSpend.
          std::optional<bool> flag = err ? CloudReply::ErrorFlag(nlohmann::json{{"error", *err}}) : std::nullopt;
          if (flag == false) {
            me->_currency["FR"] = IntOf(m->GetObject("free"));
            me->_currency["RB"] = IntOf(m->GetObject("pay"));
          } else {
            eng::Log::Warning("Add_Ruby was refused; the balances stay");
          }
        }
        me->Done();
      },
      [self](const std::string& why) {
        eng::Log::Warning("Error - {0}", why);
        // The credit may have been paid before the answer was lost: show what the server holds.
        if (auto* me = self.get()) {
          me->RefreshNext();
          me->Done();
        }
      });
  // Nothing went out, so the slot is freed here and the next entry can start.
  if (!sent) Done();
}

void CurrencyManager::RunSpend(Op op) {
  if (!_useCurrencyCloud) _useCurrencyCloud = gameObject()->AddComponent<ServerCloudModule>();
  ServerCloudModule* module = _useCurrencyCloud.get();
  module->Setting("Use_Ruby", {"error", "pay", "free"}, nlohmann::json::array({std::to_string(op.value), op.name}));
  eng::Handle<CurrencyManager> self(this);
  eng::Handle<ServerCloudModule> mod(module);
  auto success = std::move(op.success);
  auto failed = std::move(op.failed);
  // Kept so that OnDestroy can report the failure if the manager goes away first; Done clears it.
  _inFlightFailed = failed;
  bool sent = module->RequestServerData(
      [self, mod, success, failed] {
        auto* me = self.get();
        auto* m = mod.get();
        // Only a plain JSON false means the server took the rubies.
        const nlohmann::json* err = m ? m->GetObject("error") : nullptr;
        bool confirmed = err && err->is_boolean() && !err->get<bool>();
        if (confirmed && me) {
          // Only balances already known are updated; a missing one is not added, so GetRuby keeps
          // returning 0 until a refresh or credit supplies it. This happens before success runs,
          // so that handler reads the new total.
          if (me->_currency.count("FR")) me->_currency["FR"] = IntOf(m->GetObject("free"));
          if (me->_currency.count("RB")) me->_currency["RB"] = IntOf(m->GetObject("pay"));
        }
        if (confirmed) {
          if (success) success();
        } else {
          eng::Log::Warning("Use_Ruby was refused; the balances are read again");
          if (failed) failed("error");
          // Queued after failed has run, so the refresh also precedes any spend that the handler
          // has just added. Such a spend cannot start early, since _busy holds until Done.
          if (me) me->RefreshNext();
        }
        if (me) me->Done();
      },
      [self, failed](const std::string& why) {
        if (failed) failed("error");
        eng::Log::Warning("Error - {0}", why);
        // The spend may have been taken before the answer was lost: show what the server holds.
        if (auto* me = self.get()) {
          me->RefreshNext();
          me->Done();
        }
      });
  if (!sent) {
    if (failed) failed("error");
    Done();
  }
}

void CurrencyManager::ShowLoadingPanel() {
  // The panel is built once and reused. When its object is destroyed, for example with its scene,
  // the handle is empty and a new one is made under the current "UI" root.
  if (!_lodingPanel) {
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    eng::GameObject* ui = scene ? scene->FindRoot("UI") : nullptr;
    // A scene without a "UI" object runs the call without a panel.
    if (!ui) return;
    // The template's look blocks the screen beneath; without one an empty object stands in.
    eng::GameObject* panel = eng::Layout::Exists(kLoadingPanel) ? eng::Layout::Instantiate(kLoadingPanel, ui) : nullptr;
    if (!panel) panel = eng::GameObject::Create("LodingPanel", ui);
    panel->set_name("LodingPanel");
    _lodingPanel = panel;
  }
  if (auto* p = _lodingPanel.get()) p->SetActive(true);
}

void CurrencyManager::HideLoadingPanel() {
  if (auto* p = _lodingPanel.get()) p->SetActive(false);
}
