#pragma once
#include <filesystem>
#include <ostream>
#include <vector>

#include "tools/td-data/TableLint.h"

namespace tddata {

// Checks every layout file of a resource root (scenes under Scenes/, screens and popups under
// Prefab/): the tree's form, that every sprite, font, sound, text asset and nested layout it names
// exists, that every reference by child path resolves inside its file (scene references inside
// their scene), that every keyed message a text shows ("TextLocalize" "_ID") is in the message
// asset, and that the message asset gives each message all sixteen languages. Faults name the
// file as their table and the object path. Component types this tool does not know (those of
// the battle, lobby and shop) are written to `notes`, not counted as faults.
void AddLayoutLint(const std::filesystem::path& resourceRoot, std::vector<LintFault>& faults, std::ostream& notes);

}  // namespace tddata
