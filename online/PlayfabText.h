#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/object/Component.h"

// A self-contained table of backend message texts with a fallback to English: comma-separated, the key column
// first, then one column per language code. Kept across scene changes.
class PlayfabText : public eng::Component {
  ENG_COMPONENT(PlayfabText)

 public:
  // The instance: found in the loaded scenes, else made on a new object "PlayfabText" and read.
  static PlayfabText* I();
  static std::string GetValue(const std::string& key);

  void Awake() override;
  void OnDestroy() override;
  void Init();

  std::optional<std::string> _textCSV;  // the table's text; none on an instance made by code
  std::map<std::string, std::map<std::string, std::string>> _dicTexts;
  bool _isInit = false;

 private:
  static PlayfabText* _i;
};
