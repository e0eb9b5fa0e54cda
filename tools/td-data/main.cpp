// td-data: packs the readable table sources into the game's table assets, reads one cell as the
// game would, and checks the shipped content.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Etc.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/core/Log.h"
#include "tools/td-data/BattleContentLint.h"
#include "tools/td-data/ItemContentLint.h"
#include "tools/td-data/LayoutLint.h"
#include "tools/td-data/TableLint.h"
#include "tools/td-data/TableSource.h"

namespace fs = std::filesystem;
using QK::XML::ReaderXmlJson;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  td-data pack SRC_DIR OUT_DIR\n"
    "      packs every SRC_DIR/<Table>.csv into OUT_DIR/<Table>.txt\n"
    "  td-data get [--int|--float] ASSET_DIR TABLE RECORD ATTRIBUTE\n"
    "      prints the cell as the game's text, integer or float getter returns it\n"
    "  td-data lint [RESOURCE_DIR]\n"
    "      checks the content of RESOURCE_DIR (default: the build's resources)\n"
    "  td-data --help\n"
    "      shows this help\n";

// A wrong command line gets the usage on stderr and the exit code 2.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Binary mode keeps the bytes as they are on disk. An empty file is a success with empty text;
// false means the file could not be opened.
bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Writes through a temporary file and a rename, so an interrupted build never leaves half an
// asset that a later build would take as up to date.
bool WriteFileAtomic(const fs::path& p, const std::string& text) {
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushing brings out a write error, such as a full disk, before the rename replaces the old
    // asset. The block closes the file before it is renamed.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, p, ec);
  return !ec;
}

// A folder that cannot be opened gives an empty list. Sorting makes the order of work and messages
// the same on every system, and a leftover "X.txt.tmp" is not picked up, since its extension is
// ".tmp".
std::vector<fs::path> FilesWithExtension(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// A table that fails is reported and the others are still packed; one failure is enough for exit
// code 1.
int Pack(const fs::path& src, const fs::path& out) {
  auto sources = FilesWithExtension(src, ".csv");
  if (sources.empty()) {
    std::cerr << "td-data pack: no .csv table source in " << src << "\n";
    return 1;
  }
  std::error_code ec;
  // The error is not looked at here: without the folder, each table fails to be written below and
  // is reported there.
  fs::create_directories(out, ec);
  int failed = 0;
  for (const auto& path : sources) {
    std::string text;
    std::string name = path.stem().string();
    if (!ReadFile(path, text)) {
      std::cerr << "td-data pack: cannot read " << path << "\n";
      ++failed;
      continue;
    }
    auto table = tddata::ParseCsv(name, text);
    for (auto& e : table.errors) std::cerr << path.string() << ": " << e << "\n";
    // A source with even one bad row is not packed, so an asset from an earlier run stays as it
    // was.
    if (!table.errors.empty()) {
      ++failed;
      continue;
    }
    std::string asset;
    // Text that is not UTF-8 makes the JSON step throw; catching it here limits the failure to
    // this table.
    try {
      asset = tddata::PackTable(table.cells);
    } catch (const std::exception& e) {
      std::cerr << path.string() << ": " << e.what() << "\n";
      ++failed;
      continue;
    }
    if (!WriteFileAtomic(out / (name + ".txt"), asset)) {
      std::cerr << "td-data pack: cannot write " << (out / (name + ".txt")) << "\n";
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

// A folder of assets, or a resource root holding XmlJsonDatas/.
fs::path AssetFolder(const fs::path& dir) {
  if (fs::is_directory(dir / ReaderXmlJson::kFolder)) return dir / ReaderXmlJson::kFolder;
  return dir;
}

int Get(const std::vector<std::string>& args) {
  std::string mode = "text";
  size_t i = 0;
  // Cutting the two dashes leaves "int" or "float", and the index moves on to the folder. For
  // "--int DIR TABLE RECORD ATTRIBUTE" that leaves 5 - 1 = 4 arguments, as the test below demands.
  if (i < args.size() && (args[i] == "--int" || args[i] == "--float")) mode = args[i++].substr(2);
  if (args.size() - i != 4) return Usage();
  fs::path dir = AssetFolder(args[i]);
  ReaderXmlJson reader;
  for (const auto& path : FilesWithExtension(dir, ".txt")) {
    std::string text;
    if (ReadFile(path, text)) reader.LoadFromText(path.stem().string(), text);
  }
  const std::string &table = args[i + 1], &record = args[i + 2], &attribute = args[i + 3];
  if (mode == "int") {
    std::cout << reader.Int(table, record, attribute) << "\n";
  } else if (mode == "float") {
    // The shortest text that reads back as the same float, as the game prints numbers.
    char buf[64];
    // Must stay a float: as a double, 0.1 would print with the extra digits of its float rounding.
    float v = reader.Float(table, record, attribute);
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    std::cout << std::string(buf, r.ptr) << "\n";
  } else {
    std::cout << reader.Str(table, record, attribute) << "\n";
  }
  return 0;
}

// Decodes every asset first, because the later checks compare tables with one another, then adds
// up the faults of all checks. The exit code is 1 for any fault or unreadable asset.
int Lint(const fs::path& root) {
  fs::path dir = AssetFolder(root);
  tddata::CellTables tables;
  int unreadable = 0;
  auto assets = FilesWithExtension(dir, ".txt");
  if (assets.empty()) {
    std::cerr << "td-data lint: no table asset in " << dir << "\n";
    return 1;
  }
  for (const auto& path : assets) {
    std::string text;
    std::string name = path.stem().string();
    std::optional<QK::ArryXmlJsonData> data;
    if (ReadFile(path, text))
      if (auto json = Etc::DecompressString(text)) data = ReaderXmlJson::FromJson(*json);
    // Empty when the file could not be read, the envelope not opened or the JSON not parsed. The
    // table then stays out of the map, so an unreadable "TurretInfo" counts here and again as a
    // missing table.
    if (!data) {
      std::cout << name << ": the asset cannot be read\n";
      ++unreadable;
      continue;
    }
    tables[name] = std::move(data->datas);
  }
  auto faults = tddata::LintTables(tables);
  tddata::AddItemContentLint(root, tables, faults, std::cout);
  if (fs::is_directory(root / "Scenes"))
    tddata::AddLayoutLint(root, faults, std::cout);
  else
    std::cout << "td-data lint: no scenes in " << root << "; layouts not checked\n";
  // Maps and schedules, when the folder holds them (a folder of tables alone is linted as such).
  if (fs::is_directory(root / "StageMap")) {
    // The battle check returns a list of its own, which is appended; the item and layout checks
    // add to the shared list directly.
    auto battle = tddata::LintBattleContent(root, tables);
    faults.insert(faults.end(), battle.begin(), battle.end());
  } else {
    std::cout << "td-data lint: no maps in " << root << "; maps and schedules not checked\n";
  }
  for (const auto& f : faults) std::cout << f.ToString() << "\n";
  // Notes printed by the checks are not part of this sum.
  size_t total = faults.size() + unreadable;
  if (total) {
    std::cout << total << " fault(s)\n";
    return 1;
  }
  std::cout << "td-data lint: " << tables.size() << " tables, no fault\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    return 0;
  }
  std::string cmd = args[0];
  // With the command removed, each handler counts only its own arguments.
  args.erase(args.begin());
  if (cmd == "pack") {
    if (args.size() != 2) return Usage();
    return Pack(args[0], args[1]);
  }
  if (cmd == "get") return Get(args);
  if (cmd == "lint") {
    if (args.size() > 1) return Usage();
    return Lint(args.empty() ? fs::path(TD_DEFAULT_RESOURCES) : fs::path(args[0]));
  }
  // An unknown command ends like a wrong argument count, with exit code 2, which sets it apart
  // from the 1 of failed work.
  return Usage();
}
