#include "tools/td-data/TextNumbers.h"

#include <algorithm>

namespace tddata {

namespace {
void AddRange(std::vector<int>& v, int from, int to) {
  for (int i = from; i <= to; ++i) v.push_back(i);
}
}  // namespace

std::vector<int> RandomTextNumbers() {
  std::vector<int> v = {4,   9,                  // mail kinds that show a place
                        32,  34,  35,  37,  38,  // reward, review, quit and shortage popups
                        52,                      // PvP search status
                        305, 306, 307, 308, 312, 348, 350, 353, 357, 361, 364, 366, 380};
  AddRange(v, 62, 65);    // detail tab labels
  AddRange(v, 119, 181);  // turret names, by turret index
  AddRange(v, 182, 244);  // turret descriptions
  AddRange(v, 258, 265);  // daily quests
  AddRange(v, 313, 324);  // the twelve limited offers
  AddRange(v, 325, 342);  // box names by pack type 0..17 (330-333 are also the turret box labels)
  AddRange(v, 343, 346);  // grade names of the box contents
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<int> SkillBuffTextNumbers() {
  std::vector<int> v;
  AddRange(v, 1, 126);  // two option names per turret: 2 * index + 1 and 2 * index + 2
  return v;
}

std::vector<int> PlayfabTextNumbers() {
  // Sign-in, error, mail and purchase texts.
  return {7, 12, 13, 19, 21, 22, 23, 27, 30, 31, 32, 39, 72, 76, 77, 78, 79, 81, 82, 85};
}

std::vector<std::string> MobKeys() {
  std::vector<std::string> keys;
  for (int first : {101, 301, 601, 901})
    for (int k = first; k <= first + 99; ++k) keys.push_back(std::to_string(k));
  return keys;
}

}  // namespace tddata
