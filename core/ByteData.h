#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// Little-endian values written to and read from a fixed byte array at one running position,
// with static twins over any array and position. The array never grows: a write or read past
// its end throws std::out_of_range and leaves the array and position as they were.
class ByteData {
 public:
  std::vector<uint8_t> data;
  int DataIndex = 0;
  static const std::array<uint8_t, 4> NullData;

  // size + addLenth bytes, writing from addLenth on (the first bytes are left for a header).
  ByteData(int size, int addLenth);
  explicit ByteData(std::vector<uint8_t> bytes);

  // --- writing at the running position ---
  void InPutByte(bool v) { InPutByte(data, DataIndex, v); }
  void InPutByte(uint8_t v) { InPutByte(data, DataIndex, v); }
  void InPutByte(int16_t v) { InPutByte(data, DataIndex, v); }
  void InPutByte(uint16_t v) { InPutByte(data, DataIndex, v); }
  void InPutByte(int32_t v) { InPutByte(data, DataIndex, v); }
  void InPutByte(uint32_t v) { InPutByte(data, DataIndex, v); }
  void InPutByte(float v) { InPutByte(data, DataIndex, v); }
  void InPutByte(int64_t v) { InPutByte(data, DataIndex, v); }
  void InPutByte(double v) { InPutByte(data, DataIndex, v); }
  void InPutByte(eng::Vector3 v) { InPutByte(data, DataIndex, v); }
  // A 4-byte length of the UTF-8 bytes, then the bytes.
  void InPutByte(std::string_view v) { InPutByte(data, DataIndex, v); }
  void InPutByte(const char* v) { InPutByte(std::string_view(v)); }
  // A 2-byte length (the array length cut to 16 bits), then the bytes.
  void InPutByte(std::span<const uint8_t> bytes);

  static void InPutByte(std::span<uint8_t> array, int& position, bool v);
  static void InPutByte(std::span<uint8_t> array, int& position, uint8_t v);
  static void InPutByte(std::span<uint8_t> array, int& position, int16_t v);
  static void InPutByte(std::span<uint8_t> array, int& position, uint16_t v);
  static void InPutByte(std::span<uint8_t> array, int& position, int32_t v);
  static void InPutByte(std::span<uint8_t> array, int& position, uint32_t v);
  static void InPutByte(std::span<uint8_t> array, int& position, float v);
  static void InPutByte(std::span<uint8_t> array, int& position, int64_t v);
  static void InPutByte(std::span<uint8_t> array, int& position, double v);
  static void InPutByte(std::span<uint8_t> array, int& position, eng::Vector3 v);
  static void InPutByte(std::span<uint8_t> array, int& position, std::string_view v);
  static void InPutByte(std::span<uint8_t> array, int& position, const char* v) {
    InPutByte(array, position, std::string_view(v));
  }
  // The bytes alone, no length; or only the first _lenth of them.
  static void InPutByte(std::span<uint8_t> array, int& position, std::span<const uint8_t> bytes);
  static void InPutByte(std::span<uint8_t> array, int& position, std::span<const uint8_t> bytes, int _lenth);

  // --- reading at the running position ---
  bool Getbool();
  uint8_t Getbyte();
  int16_t Getshort();
  uint16_t Getushort();
  int32_t Getint();
  uint32_t Getuint();
  float Getfloat();
  int64_t Getlong();
  double Getdouble();
  std::string Getstring();
  eng::Vector3 GetVector3();
  // A 2-byte length and that many bytes.
  std::vector<uint8_t> GetBytes();
  // The same into `into` (which must be large enough); returns the count read.
  int GetBytes(std::span<uint8_t> into);
  ByteData GetByteArray();

  template <class T>
  void OutPutVariable(T& value) {
    OutPutVariable(std::span<const uint8_t>(data), DataIndex, value);
  }
  void OutPutVariable(int OutPutDataSize, std::string& value) {
    OutPutVariable(std::span<const uint8_t>(data), DataIndex, OutPutDataSize, value);
  }
  static void OutPutVariable(std::span<const uint8_t> array, int& position, bool& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, uint8_t& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, int16_t& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, uint16_t& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, int32_t& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, uint32_t& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, float& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, int64_t& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, double& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, eng::Vector3& v);
  static void OutPutVariable(std::span<const uint8_t> array, int& position, std::string& v);
  // OutPutDataSize UTF-8 bytes, no length before them.
  static void OutPutVariable(std::span<const uint8_t> array, int& position, int OutPutDataSize, std::string& v);

  // --- whole arrays ---
  static std::vector<uint8_t> ArrayCopy(std::span<const uint8_t> bytes, int n);
  // [4-byte little-endian n][the first n bytes].
  static std::vector<uint8_t> ArrayCopyLenthAdd(std::span<const uint8_t> bytes, int n);
  // The bytes before the position.
  std::vector<uint8_t> GetTrimByteData() const;
};
