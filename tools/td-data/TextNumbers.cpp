#include "tools/td-data/TextNumbers.h"

namespace tddata {

namespace {
void AddRange(std::vector<int>& v, int from, int to) {
  for (int i = from; i <= to; ++i) v.push_back(i);
}
}  // namespace

std::vector<int> RandomTextNumbers() {
  std::vector<int> v;
  AddRange(v, 119, 181);  // turret names, by turret index
  AddRange(v, 182, 244);  // turret descriptions
  AddRange(v, 62, 65);    // detail tab labels
  return v;
}

std::vector<int> SkillBuffTextNumbers() {
  std::vector<int> v;
  AddRange(v, 1, 126);  // two option names per turret: 2 * index + 1 and 2 * index + 2
  return v;
}

std::vector<int> PlayfabTextNumbers() {
  std::vector<int> v;
  return v;
}

std::vector<std::string> MobKeys() {
  std::vector<std::string> keys;
  for (int first : {101, 301, 601, 901})
    for (int k = first; k <= first + 99; ++k) keys.push_back(std::to_string(k));
  return keys;
}

}  // namespace tddata
