#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "shop/PackProb.h"

// The pack table the backend sends at sign-in as "Shop_Prob": for each pack key its picture, coins,
// thirteen grade numbers and a weight.
class OpenRandomBox : public eng::Component {
  ENG_COMPONENT(OpenRandomBox)

 public:
  static constexpr int kMaxRows = 54;

  struct RandomPackProb {
    int Key = 0;
    std::string Name;
    PackProb prob;  // PackType, Gold and the grade numbers
    int Countsum = 0;
    float Percent = 0;
  };

  std::vector<RandomPackProb> listRandomProb;
  bool isInit = false;

  // The live holder (the sign-in holder's), or null.
  static OpenRandomBox* Instance();
  void Awake() override;
  void OnDestroy() override;

  // Replaces the table with the first 54 rows of the text. An empty text changes nothing; a text that is
  // no JSON array keeps the previous table; a malformed row is skipped with a warning.
  void PaserJson(const std::string& text);
  // The first row with the key, or null.
  const RandomPackProb* GetPackProb(int key) const;
  // A pick by weight among the rows of that name. It uses a generator of its own, seeded from the server
  // clock on every call, so the shared random source's sequence is never reset.
  const RandomPackProb* RandomShufflePack(std::string_view name);

  // The server clock in whole seconds the by-name pick seeds from (the sign-in binds it).
  void SetClock(std::function<int64_t()> clock) { _clock = std::move(clock); }

 private:
  std::function<int64_t()> _clock;
  eng::RandomGenerator _random;
  static eng::Handle<OpenRandomBox> _instance;
};
