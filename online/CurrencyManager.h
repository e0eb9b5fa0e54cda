#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class ServerCloudModule;

// The ruby wallet: mirrors the two backend currencies "RB" (paid) and "FR" (free) and changes them only
// through the cloud functions "Use_Ruby" and "Add_Ruby". The server is the authority: a spend is reported
// as a success only when the server confirms it. Spends and credits wait in one queue and go out one at a
// time in the order they were asked; none is dropped and every caller's handler runs exactly once.
class CurrencyManager : public eng::Component {
  ENG_COMPONENT(CurrencyManager)

 public:
  using Success = std::function<void()>;
  using Failed = std::function<void(const std::string&)>;

  // The cached wallet, else the first found in the loaded scenes; never made here.
  static CurrencyManager* Instance();
  static CurrencyManager* instance;

  void Awake() override;
  void OnDestroy() override;

  int GetRuby() const;
  void GetUserInventory();
  void AddRuby(const std::string& name, int value);
  void UseRuby(const std::string& name, int value, Success success, Failed failed);

  // Balances by currency code as the backend last reported them.
  const std::map<std::string, int>& currency() const { return _currency; }
  // Calls waiting behind the one in flight (tests).
  size_t queued() const { return _queue.size(); }
  bool busy() const { return _busy; }

 private:
  struct Op {
    bool spend = false;
    bool refresh = false;  // a balance read, ordered with the spends and credits around it
    std::string name;
    int value = 0;
    Success success;
    Failed failed;
  };
  void Pump();
  void RunCredit(Op op);
  void RunSpend(Op op);
  void RunRefresh();
  // Reads the balances right after the call in flight, before anything queued behind it, so a late
  // answer can never overwrite a newer balance.
  void RefreshNext();
  void Done();
  void ShowLoadingPanel();
  void HideLoadingPanel();

  std::map<std::string, int> _currency;
  eng::Handle<eng::GameObject> _lodingPanel;
  eng::Handle<ServerCloudModule> _useCurrencyCloud;
  eng::Handle<ServerCloudModule> _addCurrencyCloud;
  std::deque<Op> _queue;
  bool _busy = false;
  // The failure handler of the spend in flight, so a wallet destroyed mid-call still answers its caller.
  Failed _inFlightFailed;
};
