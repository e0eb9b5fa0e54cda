#pragma once
// The relay's wire format, shared by the relay server (td-relay) and the game's relay client.
//
// A frame is a 4-byte big-endian length followed by that many bytes: one operation byte, then its
// fields in order. Integers are big-endian; a text is a 2-byte length and its bytes; a blob (an
// event's payload) is a 4-byte length and its bytes. A frame longer than kMaxFrame, a field that runs
// past the end of its frame, or bytes left over after the last field make the frame malformed, and
// the side that reads it closes the connection.
//
// Client to server:
//   Hello        text appId, text appVersion, text nickname, text ticket   -> RegionList or Refused
//   Ping         u32 nonce                                                  -> Pong (also the keep-alive)
//   ConnectMaster text region                                               -> ConnectedToMaster or Refused
//   JoinRandom   i32 channel, u8 maxPlayers        -> Joined, or JoinRandomFailed
//   CreateRoom   i32 channel, u8 maxPlayers, u8 visible -> Created then Joined, or CreateFailed
//   JoinByName   text room                          -> Joined, or JoinFailed (never creates a room)
//   SetRoomFlags u8 visible                         -> nothing
//   Leave                                           -> Left
//   RaiseEvent   u8 code, u8 reliable, blob payload -> Event at the other player of the room
//   TimeSync                                        -> Time
// Server to client:
//   RegionList   u16 n, n x (text code, text host, u16 port)
//   Pong         u32 nonce
//   ConnectedToMaster
//   Joined       text room, i32 actorId, u8 playerCount
//   JoinRandomFailed / CreateFailed / JoinFailed / Refused   i32 code, text message
//   Created      text room
//   Left
//   Event        u8 code, i32 senderActorId, blob payload
//   PlayerEntered i32 actorId, u8 playerCount
//   PlayerLeft   i32 actorId
//   Time         u32 milliseconds of the server's clock (wraps)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::relay {

enum class Op : uint8_t {
  Hello = 1,
  Ping = 2,
  ConnectMaster = 3,
  JoinRandom = 4,
  CreateRoom = 5,
  JoinByName = 6,
  SetRoomFlags = 7,
  Leave = 8,
  RaiseEvent = 9,
  TimeSync = 10,

  RegionList = 101,
  Pong = 102,
  ConnectedToMaster = 103,
  Joined = 104,
  JoinRandomFailed = 105,
  Created = 106,
  CreateFailed = 107,
  JoinFailed = 108,
  Left = 109,
  Event = 110,
  PlayerEntered = 111,
  PlayerLeft = 112,
  Time = 113,
  Refused = 114,
};

// An event's payload may be this long; the frame around it adds a few bytes.
inline constexpr size_t kMaxPayload = 64 * 1024;
inline constexpr size_t kMaxFrame = kMaxPayload + 64;
inline constexpr size_t kMaxText = 512;

// Failure codes carried by the *Failed and Refused replies.
enum class Fail : int32_t {
  NoMatch = 32760,     // no free room fits the random join
  GameFull = 32765,    // the room has no free seat
  GameClosed = 32764,  // the room is closed or not one of this player's
  NoSuchGame = 32758,  // no room of that name in this lobby
  BadTicket = 1,       // the backend did not accept the session ticket
  BadRequest = 2,      // the operation does not fit the connection's state
  WrongRegion = 3,     // this server is not that region's master
  NotAvailable = 4,    // the backend could not be asked
};

class Writer {
 public:
  explicit Writer(Op op) {
    out_.assign(4, '\0');
    U8(static_cast<uint8_t>(op));
  }
  Writer& U8(uint8_t v) {
    out_.push_back(static_cast<char>(v));
    return *this;
  }
  Writer& U16(uint16_t v) {
    U8(static_cast<uint8_t>(v >> 8));
    return U8(static_cast<uint8_t>(v));
  }
  Writer& U32(uint32_t v) {
    U16(static_cast<uint16_t>(v >> 16));
    return U16(static_cast<uint16_t>(v));
  }
  Writer& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  // Texts longer than kMaxText are cut; nothing the game sends comes near it.
  Writer& Text(std::string_view s) {
    if (s.size() > kMaxText) s = s.substr(0, kMaxText);
    U16(static_cast<uint16_t>(s.size()));
    out_.append(s);
    return *this;
  }
  Writer& Blob(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    out_.append(s);
    return *this;
  }
  // The finished frame, length prefix included.
  std::string Done() {
    uint32_t n = static_cast<uint32_t>(out_.size() - 4);
    out_[0] = static_cast<char>(n >> 24);
    out_[1] = static_cast<char>(n >> 16);
    out_[2] = static_cast<char>(n >> 8);
    out_[3] = static_cast<char>(n);
    return std::move(out_);
  }

 private:
  std::string out_;
};

// Reads the fields of one frame body (without its length prefix). Every read past the end, or a text
// or blob over its cap, marks the reader bad; the caller checks ok() once after the last field.
class Reader {
 public:
  explicit Reader(std::string_view body) : s_(body) {}
  Op op() { return static_cast<Op>(U8()); }
  uint8_t U8() {
    if (!Need(1)) return 0;
    return static_cast<uint8_t>(s_[at_++]);
  }
  uint16_t U16() {
    uint16_t hi = U8();
    return static_cast<uint16_t>((hi << 8) | U8());
  }
  uint32_t U32() {
    uint32_t hi = U16();
    return (hi << 16) | U16();
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  std::string Text() {
    size_t n = U16();
    if (n > kMaxText) bad_ = true;
    return Take(n);
  }
  std::string Blob() {
    size_t n = U32();
    if (n > kMaxPayload) bad_ = true;
    return Take(n);
  }
  // Every field read and nothing left over.
  bool ok() const { return !bad_ && at_ == s_.size(); }

 private:
  bool Need(size_t n) {
    if (bad_ || s_.size() - at_ < n) {
      bad_ = true;
      return false;
    }
    return true;
  }
  std::string Take(size_t n) {
    if (!Need(n)) return {};
    std::string out(s_.substr(at_, n));
    at_ += n;
    return out;
  }
  std::string_view s_;
  size_t at_ = 0;
  bool bad_ = false;
};

// The length announced by a frame's 4-byte prefix.
inline uint32_t FrameLength(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace eng::relay
