/*
 * Reads a comma-separated table into a map from key to language column to text, and looks texts up
 * in the game's current language. GetValue finds or makes the instance through I, has Init parse
 * the table if that has not happened yet, and then picks the cell. The instance pointer is shared
 * by all callers and cleared when that instance is destroyed.
 */
#include "online/PlayfabText.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/object/Object.h"
#include "engine/scene/Scene.h"
#include "online/OnlineCoreLink.h"

PlayfabText* PlayfabText::_i = nullptr;

namespace {

// Cells split at commas outside double quotes; quotes removed; backslash-n becomes a line break.
std::vector<std::string> SplitCells(const std::string& line) {
  // Starting with one cell means even an empty line yields one, so callers may read cells[0]. The
  // line a,"b,c" gives the two cells a and b,c.
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
      cells.back().push_back('\n');
      // Skips the n, which has been used up together with the backslash.
      ++i;
    } else if (c != '\r') {
      cells.back().push_back(c);
    }
  }
  return cells;
}

std::map<std::string, std::map<std::string, std::string>> ParseTable(const std::string& csv) {
  std::map<std::string, std::map<std::string, std::string>> out;
  std::vector<std::string> header;
  size_t start = 0;
  bool first = true;
  while (start <= csv.size()) {
    // Lines are cut before quotes are looked at, so a quoted cell cannot span lines; a break
    // inside a text has to be written as backslash-n.
    size_t end = csv.find('\n', start);
    std::string line = csv.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // One past the size ends the loop, as a start equal to the size still counts as a last, empty
    // line.
    start = end == std::string::npos ? csv.size() + 1 : end + 1;
    if (first) {
      header = SplitCells(line);
      first = false;
      continue;
    }
    auto cells = SplitCells(line);
    // Rows with fewer cells than the header are skipped, and cells beyond it are ignored. When a
    // key occurs twice, the later row overwrites the earlier one's cells.
    if (cells.size() < header.size() || cells[0].empty()) continue;
    auto& row = out[cells[0]];
    for (size_t c = 1; c < header.size(); ++c)
      if (!header[c].empty()) row[header[c]] = cells[c];
  }
  return out;
}

}  // namespace

PlayfabText* PlayfabText::I() {
  if (_i) return _i;
  for (eng::Scene* scene : {eng::SceneManager::GetActiveScene(), eng::SceneManager::DontDestroyScene()}) {
    if (!scene) continue;
    for (auto& root : scene->roots())
      if (auto* t = root->GetComponentInChildren<PlayfabText>()) return _i = t;
  }
  auto* made = eng::GameObject::Create("PlayfabText")->AddComponent<PlayfabText>();
  _i = made;
  made->Init();
  return made;
}

void PlayfabText::Awake() {
  if (!_i) _i = this;
  // The whole tree above this component is kept, starting from its topmost object.
  eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  eng::DontDestroyOnLoad(root);
}

void PlayfabText::OnDestroy() {
  if (_i == this) _i = nullptr;
}

void PlayfabText::Init() {
  if (!_textCSV) return;
  _dicTexts = ParseTable(*_textCSV);
  _isInit = true;
}

std::string PlayfabText::GetValue(const std::string& key) {
  PlayfabText* t = I();
  // Without a table text Init changes nothing, so each lookup tries again until _textCSV is set.
  if (!t->_isInit) t->Init();
  if (!t->_isInit) return {};
  auto row = t->_dicTexts.find(key);
  if (row == t->_dicTexts.end()) {
    eng::Log::Warning("None Key : {0}", key);
    return {};
  }
  auto& link = OnlineCoreLink::Get();
  std::string lang = link.language ? link.language() : "en";
  // Only the two Chinese codes differ from their column names: "zhs" reads "zhCN" and "zht" reads
  // "zhTW". A row lacking the column falls back to "en", but an empty cell that exists is returned
  // empty.
  std::string column = lang == "zhs" ? "zhCN" : lang == "zht" ? "zhTW" : lang;
  auto cell = row->second.find(column);
  if (cell == row->second.end()) {
    eng::Log::Warning("None Language : {0}", column);
    cell = row->second.find("en");
    if (cell == row->second.end()) return {};
  }
  return cell->second;
}
