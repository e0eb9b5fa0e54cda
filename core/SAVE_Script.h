#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Component.h"

// A thin wrapper over the plain preferences store, kept on a scene object that survives scene
// changes. Absent values read as -1 (numbers), 0 (64-bit numbers) or "" (texts).
class SAVE_Script : public eng::Component {
  ENG_COMPONENT(SAVE_Script)

 public:
  // The one in the loaded scenes, else a new one on an object named "SAVE_Script".
  static SAVE_Script* Instance();

  void DeleteAll_Data();
  void DeleteKey_Data(std::string_view Key);
  void Save_Set_Data(std::string_view Key, int Value);
  void Save_Set_Data(std::string_view Key, float Value);
  void Save_Set_Data(std::string_view Key, int64_t Value);  // stored as decimal text
  void Save_Set_Data(std::string_view Key, std::string_view Value);
  // An int under the key followed by the index in decimal.
  void Save_Set_Data(std::string_view Key, int Index, int Value);
  void Save_Data();

  int Load_INT_Data(std::string_view Key);
  int Load_INT_Arr_Data(std::string_view Key, int Index);
  float Load_FLOAT_Data(std::string_view Key);
  int64_t Load_LONG_Data(std::string_view Key);
  std::string Load_STRING_Data(std::string_view Key);

  void Awake() override;
};
