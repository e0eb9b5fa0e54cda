#pragma once
#include <string>
#include <vector>

namespace tddata {

// The record ids the game reads from the text tables and from "MobInfo": the content must hold
// every one of them.
std::vector<int> RandomTextNumbers();
std::vector<int> SkillBuffTextNumbers();
std::vector<int> PlayfabTextNumbers();
// Every monster key a schedule may name: the four families 101-199, 301-399, 601-699 and
// 901-999, each with the key one past its end that the infinity loop's bump reaches last.
std::vector<std::string> MobKeys();

}  // namespace tddata
