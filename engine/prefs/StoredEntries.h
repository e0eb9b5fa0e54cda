#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Drops the members of a stored object that `keep` refuses, so one bad entry does not cost the others. When any
// went, the file as it was is copied aside and a warning names them:
// "<store> <file>: <kind> dropped (<keys>); the file as it was is kept as <copy>".
void DropRefusedEntries(nlohmann::json& object, bool (*keep)(const nlohmann::json&), const std::string& file,
                        std::string_view store, std::string_view kind);

}  // namespace eng
