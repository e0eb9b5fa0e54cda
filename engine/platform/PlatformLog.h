#pragma once
#include <string>
#include <string_view>

namespace eng::platform {

// The time now as ISO 8601 UTC ("2026-01-02T03:04:05Z").
std::string UtcNowText();
// Appends one line to a file of the data folder; false (and a warning) when it cannot.
bool AppendLine(const std::string& path, std::string_view line);

}  // namespace eng::platform
