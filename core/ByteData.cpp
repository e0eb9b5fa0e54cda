/*
 * Packs numbers, text and byte blocks into a fixed array and unpacks them again. Every typed write
 * ends in PutLE or PutRaw and the number reads end in TakeLE; each asks Check for room first and
 * moves the position only afterwards. The members without a position argument run the static
 * versions on data and DataIndex. Nothing in the array tells the type of a value, so a reader must
 * take the values in the order and types in which they were written.
 */
#include "core/ByteData.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

const std::array<uint8_t, 4> ByteData::NullData = {0, 0, 0, 0};

namespace {

// Returns the position as an index once count bytes are known to fit. The sum is made in 64 bits
// so that it cannot wrap: 4 bytes at position 8 of a 10-byte array need 12 and throw.
size_t Check(size_t arraySize, int position, int64_t count) {
  if (position < 0 || count < 0 || static_cast<uint64_t>(position) + static_cast<uint64_t>(count) > arraySize)
    throw std::out_of_range("byte buffer: " + std::to_string(count) + " bytes at " + std::to_string(position) +
                            " do not fit in " + std::to_string(arraySize));
  return static_cast<size_t>(position);
}

template <class U>
void PutLE(std::span<uint8_t> a, int& pos, U v) {
  size_t at = Check(a.size(), pos, sizeof(U));
  // Lowest byte first, whatever the machine's own order: the 16-bit value 0x0102 is stored as 02
  // 01.
  for (size_t i = 0; i < sizeof(U); ++i) a[at + i] = static_cast<uint8_t>(v >> (8 * i));
  pos += static_cast<int>(sizeof(U));
}

template <class U>
U TakeLE(std::span<const uint8_t> a, int& pos) {
  size_t at = Check(a.size(), pos, sizeof(U));
  U v = 0;
  // The byte is widened to U before the shift; as a plain int it could not be shifted into the
  // upper half of a 64-bit value.
  for (size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>(v | static_cast<U>(static_cast<U>(a[at + i]) << (8 * i)));
  pos += static_cast<int>(sizeof(U));
  return v;
}

void PutRaw(std::span<uint8_t> a, int& pos, const uint8_t* bytes, size_t n) {
  size_t at = Check(a.size(), pos, static_cast<int64_t>(n));
  // An empty source may have a null pointer, which memcpy must not be given even for zero bytes.
  if (n) std::memcpy(a.data() + at, bytes, n);
  pos += static_cast<int>(n);
}

}  // namespace

ByteData::ByteData(int size, int addLenth) {
  if (size < 0 || addLenth < 0) throw std::invalid_argument("byte buffer: negative size");
  data.assign(static_cast<size_t>(size) + static_cast<size_t>(addLenth), 0);
  // With size 10 and addLenth 4 the array has 14 bytes and the first write lands at index 4.
  DataIndex = addLenth;
}

// The position stays 0, so reading starts at the first byte.
ByteData::ByteData(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}

void ByteData::InPutByte(std::span<const uint8_t> bytes) {
  auto n = static_cast<uint16_t>(bytes.size());
  // Length and bytes go in together or not at all.
  Check(data.size(), DataIndex, 2 + static_cast<int64_t>(n));
  PutLE<uint16_t>(data, DataIndex, n);
  PutRaw(data, DataIndex, bytes.data(), n);
}

void ByteData::InPutByte(std::span<uint8_t> a, int& p, bool v) { PutLE<uint8_t>(a, p, v ? 1 : 0); }
void ByteData::InPutByte(std::span<uint8_t> a, int& p, uint8_t v) { PutLE<uint8_t>(a, p, v); }
// Signed values are stored through the unsigned type of the same width, which keeps their bits: -1
// becomes FF FF here and reads back as -1.
void ByteData::InPutByte(std::span<uint8_t> a, int& p, int16_t v) { PutLE<uint16_t>(a, p, static_cast<uint16_t>(v)); }
void ByteData::InPutByte(std::span<uint8_t> a, int& p, uint16_t v) { PutLE<uint16_t>(a, p, v); }
void ByteData::InPutByte(std::span<uint8_t> a, int& p, int32_t v) { PutLE<uint32_t>(a, p, static_cast<uint32_t>(v)); }
void ByteData::InPutByte(std::span<uint8_t> a, int& p, uint32_t v) { PutLE<uint32_t>(a, p, v); }
// The float's bit pattern is stored, not a rounded integer, so the value read back is exactly the
// same.
void ByteData::InPutByte(std::span<uint8_t> a, int& p, float v) { PutLE<uint32_t>(a, p, std::bit_cast<uint32_t>(v)); }
void ByteData::InPutByte(std::span<uint8_t> a, int& p, int64_t v) { PutLE<uint64_t>(a, p, static_cast<uint64_t>(v)); }
void ByteData::InPutByte(std::span<uint8_t> a, int& p, double v) { PutLE<uint64_t>(a, p, std::bit_cast<uint64_t>(v)); }
void ByteData::InPutByte(std::span<uint8_t> a, int& p, eng::Vector3 v) {
  // Room for all three floats is checked at once; otherwise a short array could take x and y and
  // then throw at z.
  Check(a.size(), p, 12);
  InPutByte(a, p, v.x);
  InPutByte(a, p, v.y);
  InPutByte(a, p, v.z);
}
void ByteData::InPutByte(std::span<uint8_t> a, int& p, std::string_view v) {
  // The reader takes the length as a signed 32-bit number, so a larger one would come back
  // negative.
  if (v.size() > 0x7fffffff) throw std::out_of_range("byte buffer: text too long");
  // Length and text are checked together, so a text that does not fit leaves no lone length
  // behind.
  Check(a.size(), p, 4 + static_cast<int64_t>(v.size()));
  PutLE<uint32_t>(a, p, static_cast<uint32_t>(v.size()));
  PutRaw(a, p, reinterpret_cast<const uint8_t*>(v.data()), v.size());
}
// No count is stored, so the reader has to know the size from elsewhere.
void ByteData::InPutByte(std::span<uint8_t> a, int& p, std::span<const uint8_t> bytes) {
  PutRaw(a, p, bytes.data(), bytes.size());
}
void ByteData::InPutByte(std::span<uint8_t> a, int& p, std::span<const uint8_t> bytes, int _lenth) {
  if (_lenth < 0 || static_cast<size_t>(_lenth) > bytes.size())
    throw std::out_of_range("byte buffer: length beyond the source array");
  PutRaw(a, p, bytes.data(), static_cast<size_t>(_lenth));
}

// One byte; any value other than 0 reads as true.
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, bool& v) { v = TakeLE<uint8_t>(a, p) != 0; }
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, uint8_t& v) { v = TakeLE<uint8_t>(a, p); }
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, int16_t& v) {
  v = static_cast<int16_t>(TakeLE<uint16_t>(a, p));
}
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, uint16_t& v) { v = TakeLE<uint16_t>(a, p); }
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, int32_t& v) {
  v = static_cast<int32_t>(TakeLE<uint32_t>(a, p));
}
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, uint32_t& v) { v = TakeLE<uint32_t>(a, p); }
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, float& v) {
  v = std::bit_cast<float>(TakeLE<uint32_t>(a, p));
}
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, int64_t& v) {
  v = static_cast<int64_t>(TakeLE<uint64_t>(a, p));
}
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, double& v) {
  v = std::bit_cast<double>(TakeLE<uint64_t>(a, p));
}
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, eng::Vector3& v) {
  Check(a.size(), p, 12);
  OutPutVariable(a, p, v.x);
  OutPutVariable(a, p, v.y);
  OutPutVariable(a, p, v.z);
}
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, std::string& v) {
  Check(a.size(), p, 4);
  // A stored length with its top bit set turns negative here, and Check in the sized overload
  // refuses it.
  int n = static_cast<int32_t>(TakeLE<uint32_t>(a, p));
  try {
    OutPutVariable(a, p, n, v);
  } catch (...) {
    p -= 4;  // a bad length leaves the position where it was
    throw;
  }
}
void ByteData::OutPutVariable(std::span<const uint8_t> a, int& p, int size, std::string& v) {
  size_t at = Check(a.size(), p, size);
  // The copy comes before the position moves, so a throw here leaves p untouched, as the caller's
  // step back by 4 relies on.
  v.assign(reinterpret_cast<const char*>(a.data() + at), static_cast<size_t>(size));
  p += size;
}

// This and the getters below read through OutPutVariable at DataIndex. When too few bytes are left
// it throws, so the unset local is never returned.
bool ByteData::Getbool() {
  bool v;
  OutPutVariable(v);
  return v;
}
uint8_t ByteData::Getbyte() {
  uint8_t v;
  OutPutVariable(v);
  return v;
}
int16_t ByteData::Getshort() {
  int16_t v;
  OutPutVariable(v);
  return v;
}
uint16_t ByteData::Getushort() {
  uint16_t v;
  OutPutVariable(v);
  return v;
}
int32_t ByteData::Getint() {
  int32_t v;
  OutPutVariable(v);
  return v;
}
uint32_t ByteData::Getuint() {
  uint32_t v;
  OutPutVariable(v);
  return v;
}
float ByteData::Getfloat() {
  float v;
  OutPutVariable(v);
  return v;
}
int64_t ByteData::Getlong() {
  int64_t v;
  OutPutVariable(v);
  return v;
}
double ByteData::Getdouble() {
  double v;
  OutPutVariable(v);
  return v;
}
std::string ByteData::Getstring() {
  std::string v;
  OutPutVariable(v);
  return v;
}
eng::Vector3 ByteData::GetVector3() {
  eng::Vector3 v{};
  OutPutVariable(v);
  return v;
}

std::vector<uint8_t> ByteData::GetBytes() {
  // A local position is used so that DataIndex moves only when both length and bytes are there.
  // With DataIndex 5 and a length of 3, the length is at 5 and 6, the bytes at 7 to 9, and
  // DataIndex ends at 10.
  int p = DataIndex;
  uint16_t n = TakeLE<uint16_t>(data, p);
  size_t at = Check(data.size(), p, n);
  std::vector<uint8_t> out(data.begin() + static_cast<std::ptrdiff_t>(at),
                           data.begin() + static_cast<std::ptrdiff_t>(at + n));
  DataIndex = p + n;
  return out;
}

int ByteData::GetBytes(std::span<uint8_t> into) {
  int p = DataIndex;
  uint16_t n = TakeLE<uint16_t>(data, p);
  size_t at = Check(data.size(), p, n);
  // Thrown before DataIndex moves, so the caller can try again with a larger array.
  if (into.size() < n) throw std::out_of_range("byte buffer: the target array is too small");
  std::memcpy(into.data(), data.data() + at, n);
  DataIndex = p + n;
  return n;
}

// The block is copied into a buffer of its own with its position at 0; this buffer moves on past
// the block.
ByteData ByteData::GetByteArray() { return ByteData(GetBytes()); }

std::vector<uint8_t> ByteData::ArrayCopy(std::span<const uint8_t> bytes, int n) {
  // A negative n, or one beyond the source, throws instead of being cut to fit.
  Check(bytes.size(), 0, n);
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + n);
}

std::vector<uint8_t> ByteData::ArrayCopyLenthAdd(std::span<const uint8_t> bytes, int n) {
  Check(bytes.size(), 0, n);
  // Four bytes for the length come first: n = 2 of the bytes 7, 8, 9 gives 02 00 00 00 07 08.
  std::vector<uint8_t> out(4 + static_cast<size_t>(n));
  int p = 0;
  PutLE<uint32_t>(out, p, static_cast<uint32_t>(n));
  if (n) std::memcpy(out.data() + 4, bytes.data(), static_cast<size_t>(n));
  return out;
}

std::vector<uint8_t> ByteData::GetTrimByteData() const {
  // DataIndex is public and may hold anything, so it is held between 0 and the array size. Bytes
  // left for a header count too: after ByteData(10, 4) and one 2-byte write, 6 bytes are returned.
  size_t n = std::min(data.size(), static_cast<size_t>(std::max(0, DataIndex)));
  return std::vector<uint8_t>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
}
