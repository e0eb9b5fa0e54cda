// The relay with scripted clients on 127.0.0.1: who meets whom, who may take a seat, what the other
// player hears, and that a bad connection is closed while everyone else goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/backend/Backend.h"
#include "server/backend/SqliteStorage.h"
#include "server/relay/RelayServer.h"
#include "tests/server/RelayScriptedClient.h"

namespace {

using namespace relay_test;
using std::chrono::milliseconds;

// Runs a RelayServer inside the test process and talks to it over real loopback sockets, so that
// each check rests on the frames a client receives. A test first calls StartRelay, then brings
// each client through sign-in with AtMaster, and usually seats it with Matchmake before it tries
// the case in hand. The relay checks tickets against a Backend in the same process, and that
// Backend also issues them through Ticket. What a player may do in a room therefore hangs on the
// account behind its ticket, which a test can sign in again under the same name.
constexpr const char* kApp = "3f2b8c1e-0d4a-4c6e-9a51-7b1f0e2d3c4a";

// SetUp builds only the backend. The relay is started by each test, because some tests need their
// own RelayConfig and AtMaster needs the port of a running server.
class RelayServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's database. The
    // remove_all that follows clears what an earlier process with the same id may have left.
    dir_ = std::filesystem::temp_directory_path() / ("td-relay-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    backend::BackendConfig bc;
    bc.dataDir = std::filesystem::path(TD_TEST_SOURCE_DIR) / "resources" / "TitleData";
    bc.log = [](const std::string&) {};
    backend_ =
        std::make_shared<backend::Backend>(std::make_shared<backend::SqliteStorage>((dir_ / "backend.db").string()),
                                           std::make_shared<backend::SystemClock>(), bc);
  }
  // The order matters: the relay's ticket checker was made from the backend, so the relay stops
  // and goes first, and the directory goes last because the database file lies in it. The null
  // check covers a test that ended before it started a relay.
  void TearDown() override {
    if (server_) server_->Stop();
    server_.reset();
    backend_.reset();
    std::filesystem::remove_all(dir_);
  }

  // The config is taken by value, so the log can be silenced here without touching the caller's
  // copy. A failed ASSERT in this helper ends the helper only, not the test that called it.
  void StartRelay(relay::RelayConfig config = {}) {
    config.log = [](const std::string&) {};
    server_ = std::make_unique<relay::RelayServer>(config, relay::TicketChecker::InProcess(backend_));
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }

  // Signs in through the backend directly, without a socket. The secret is derived from the name,
  // so a second call with the same name passes as the same account. The tests of a returning
  // player rely on this.
  std::string Ticket(const std::string& who) {
    backend::Request r;
    r.api = backend::api::kSignIn;
    r.body = {{"account", who}, {"secret", "a-long-enough-secret-of-" + who}, {"create", true}};
    auto reply = backend_->Handle(r);
    EXPECT_TRUE(reply.ok()) << reply.body.dump();
    return reply.body.value("ticket", "");
  }

  // A client through hello and connect-to-master, as the game's road goes.
  std::unique_ptr<ScriptedClient> AtMaster(const std::string& who, const std::string& version = "1.0") {
    // This function returns a value, so it can only use EXPECT: gtest's ASSERT macros need a
    // function that returns void. After a failed step it goes on and still returns the client.
    auto c = std::make_unique<ScriptedClient>(server_->port());
    EXPECT_TRUE(c->connected());
    // The third field is the same for each client made here. Tests that tell players apart, such
    // as the one that turns a third player away from a room, therefore do so by the account of the
    // ticket.
    c->Send(std::move(Writer(Op::Hello).Text(kApp).Text(version).Text("usr1").Text(Ticket(who))));
    auto regions = c->Expect(Op::RegionList);
    EXPECT_TRUE(regions.has_value());
    c->Send(std::move(Writer(Op::ConnectMaster).Text("local")));
    EXPECT_TRUE(c->Expect(Op::ConnectedToMaster).has_value());
    return c;
  }

  // The fields of a Joined frame in wire order. The count includes the player who has just joined,
  // so it is 1 for the one who made the room and 2 for the one who found it.
  struct Joined {
    std::string room;
    int32_t actor = 0;
    int count = 0;
  };
  static std::optional<Joined> ReadJoined(ScriptedClient& c) {
    auto f = c.Expect(Op::Joined);
    if (!f) return std::nullopt;
    auto r = f->reader();
    Joined j;
    j.room = r.Text();
    j.actor = r.I32();
    j.count = r.U8();
    // The reader is asked once, after the last field, so a frame that is too short gives no seat
    // at all instead of a half-filled one.
    if (!r.ok()) return std::nullopt;
    return j;
  }
  // Random join; on failure creates, as the client does. Returns the seat.
  static std::optional<Joined> Matchmake(ScriptedClient& c, int channel) {
    c.Send(std::move(Writer(Op::JoinRandom).I32(channel).U8(2)));
    // Takes the next frame whatever it is, because both a seat and a failed search are proper
    // answers here and the op decides which way to go on.
    auto f = c.Next();
    if (!f) return std::nullopt;
    if (f->op == Op::JoinRandomFailed) {
      c.Send(std::move(Writer(Op::CreateRoom).I32(channel).U8(2)));
      // Expects a room of its own. A create that the relay turns into a join of somebody else's
      // room is tested separately with hand-written frames. Callers here run one Matchmake to its
      // end before the next, so two searches never cross.
      if (!c.Expect(Op::Created)) return std::nullopt;
      return ReadJoined(c);
    }
    if (f->op != Op::Joined) return std::nullopt;
    auto r = f->reader();
    // Braces matter: a braced list evaluates its items from left to right, so the three reads
    // follow the order of the fields in the frame. Function arguments in parentheses would not
    // promise that.
    Joined j{r.Text(), r.I32(), r.U8()};
    return j;
  }
  static void Raise(ScriptedClient& c, uint8_t code, const std::string& payload, bool reliable = true) {
    c.Send(std::move(Writer(Op::RaiseEvent).U8(code).U8(reliable ? 1 : 0).Blob(payload)));
  }
  struct Heard {
    uint8_t code;
    int32_t sender;
    std::string payload;
  };
  static std::optional<Heard> HearEvent(ScriptedClient& c, milliseconds wait = milliseconds(2000)) {
    auto f = c.Expect(Op::Event, wait);
    if (!f) return std::nullopt;
    auto r = f->reader();
    // The reads depend on the left-to-right order of a braced list, as in Matchmake: code, then
    // sender, then payload.
    Heard h{r.U8(), r.I32(), r.Blob()};
    if (!r.ok()) return std::nullopt;
    return h;
  }

  std::filesystem::path dir_;
  std::shared_ptr<backend::Backend> backend_;
  std::unique_ptr<relay::RelayServer> server_;
};

// The second row differs from a match only in the channel and the third only in the version, so
// each rule is tested alone. No channel is used by two rows, so a room of an earlier row can't be
// found by a later one.
TEST_F(RelayServerTest, PlayersMeetOnlyOnTheSameChannelAndVersion) {
  StartRelay();
  struct Case {
    int channelA, channelB;
    std::string versionA, versionB;
    bool meet;
  } cases[] = {
      {2, 2, "1.0", "1.0", true},
      {1, 3, "1.0", "1.0", false},
      {4, 4, "1.0", "1.1", false},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(n);
    auto a = AtMaster("a" + std::to_string(n), k.versionA);
    auto b = AtMaster("b" + std::to_string(n), k.versionB);
    ++n;
    auto ja = Matchmake(*a, k.channelA);
    ASSERT_TRUE(ja);
    EXPECT_EQ(ja->count, 1);
    auto jb = Matchmake(*b, k.channelB);
    ASSERT_TRUE(jb);
    // Compares two truths, so one line serves both kinds of row: the room names must be equal when
    // the row says the two meet, and different when it says they don't.
    EXPECT_EQ(jb->room == ja->room, k.meet);
    EXPECT_EQ(jb->count, k.meet ? 2 : 1);
    if (k.meet) {
      auto entered = a->Expect(Op::PlayerEntered);
      ASSERT_TRUE(entered);
      auto r = entered->reader();
      EXPECT_EQ(r.I32(), jb->actor);
      EXPECT_EQ(r.U8(), 2);
      EXPECT_NE(ja->actor, jb->actor);
    }
  }
}

TEST_F(RelayServerTest, TwoRandomJoinsThatCrossMeetInOneRoomInsteadOfTwo) {
  StartRelay();
  auto a = AtMaster("cross-a");
  auto b = AtMaster("cross-b");
  // Both search before either has a room, so both searches fail; then both ask for a room.
  a->Send(std::move(Writer(Op::JoinRandom).I32(5).U8(2)));
  b->Send(std::move(Writer(Op::JoinRandom).I32(5).U8(2)));
  ASSERT_TRUE(a->Expect(Op::JoinRandomFailed));
  ASSERT_TRUE(b->Expect(Op::JoinRandomFailed));
  a->Send(std::move(Writer(Op::CreateRoom).I32(5).U8(2)));
  ASSERT_TRUE(a->Expect(Op::Created));
  auto ja = ReadJoined(*a);
  ASSERT_TRUE(ja);
  // The failed search on channel 5 is what lets this create end in a join. The room that a made in
  // the meantime fits that search, so b gets a's room with a count of 2, and the relay holds one
  // room instead of two players waiting in two.
  b->Send(std::move(Writer(Op::CreateRoom).I32(5).U8(2)));
  auto jb = ReadJoined(*b);
  ASSERT_TRUE(jb);
  EXPECT_EQ(jb->room, ja->room);
  EXPECT_EQ(jb->count, 2);
  EXPECT_TRUE(a->Expect(Op::PlayerEntered));
  EXPECT_EQ(server_->stats().rooms, 1u);

  // A create that follows no failed search, or one on another channel, makes its own room.
  auto c = AtMaster("cross-c");
  auto d = AtMaster("cross-d");
  // Leaves c alone in a room with a free seat on channel 6 for the rest of the test. Both e and d
  // then ask to create on that channel, and a relay too eager to join would put them in with c.
  c->Send(std::move(Writer(Op::CreateRoom).I32(6).U8(2)));
  ASSERT_TRUE(c->Expect(Op::Created));
  d->Send(std::move(Writer(Op::JoinRandom).I32(7).U8(2)));
  ASSERT_TRUE(d->Expect(Op::JoinRandomFailed));
  auto e = AtMaster("cross-e");
  e->Send(std::move(Writer(Op::CreateRoom).I32(6).U8(2)));
  EXPECT_TRUE(e->Expect(Op::Created)) << "an explicit create never joins";
  d->Send(std::move(Writer(Op::CreateRoom).I32(6).U8(2)));
  EXPECT_TRUE(d->Expect(Op::Created)) << "the failed search was on another channel";
}

TEST_F(RelayServerTest, AnInvisibleRoomIsJoinedByNameButNotAtRandom) {
  StartRelay();
  auto a = AtMaster("host");
  auto ja = Matchmake(*a, 1);
  ASSERT_TRUE(ja);
  // Zero clears the room's flags, which takes it out of random search. No answer is awaited; the
  // guest's whole sign-in lies between this frame and its search.
  a->Send(std::move(Writer(Op::SetRoomFlags).U8(0)));
  auto b = AtMaster("guest");
  b->Send(std::move(Writer(Op::JoinRandom).I32(1).U8(2)));
  // Next instead of Expect, so that the very first answer has to be the failure.
  auto f = b->Next();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->op, Op::JoinRandomFailed);
  b->Send(std::move(Writer(Op::JoinByName).Text(ja->room)));
  auto jb = ReadJoined(*b);
  ASSERT_TRUE(jb);
  EXPECT_EQ(jb->room, ja->room);
  EXPECT_EQ(jb->count, 2);
}

// Follows one room through full, half empty and full again. A seat belongs to the account that
// first took it, so the refusals of c have two different reasons: first there is no seat, later
// the free one is reserved.
TEST_F(RelayServerTest, ARoomSeatsOnlyItsTwoPlayersAndJoinByNameNeverCreates) {
  StartRelay();
  auto a = AtMaster("one");
  auto b = AtMaster("two");
  auto ja = Matchmake(*a, 3);
  auto jb = Matchmake(*b, 3);
  ASSERT_TRUE(ja && jb);
  ASSERT_EQ(ja->room, jb->room);

  auto c = AtMaster("three");
  c->Send(std::move(Writer(Op::JoinByName).Text(ja->room)));
  EXPECT_TRUE(c->Expect(Op::JoinFailed));

  // With one of the two gone, the free seat is still not a stranger's, not even at random.
  b->Close();
  // Waiting for this frame makes sure that the relay has already freed the seat. Without it the
  // next refusal might only mean that the room was still full.
  ASSERT_TRUE(a->Expect(Op::PlayerLeft));
  c->Send(std::move(Writer(Op::JoinByName).Text(ja->room)));
  EXPECT_TRUE(c->Expect(Op::JoinFailed));
  c->Send(std::move(Writer(Op::JoinRandom).I32(3).U8(2)));
  EXPECT_TRUE(c->Expect(Op::JoinRandomFailed));

  // The player who left comes back to the same seat.
  auto back = AtMaster("two");
  back->Send(std::move(Writer(Op::JoinByName).Text(ja->room)));
  auto again = ReadJoined(*back);
  ASSERT_TRUE(again);
  // A new connection of the same account gets its old actor number, not the next free one, and the
  // count goes from 1 back to 2.
  EXPECT_EQ(again->actor, jb->actor);
  EXPECT_EQ(again->count, 2);

  auto d = AtMaster("four");
  d->Send(std::move(Writer(Op::JoinByName).Text("no-such-room")));
  EXPECT_TRUE(d->Expect(Op::JoinFailed));
  // The room on channel 3 is full again by now, so it can't answer this search.
  d->Send(std::move(Writer(Op::JoinRandom).I32(3).U8(2)));
  EXPECT_TRUE(d->Expect(Op::JoinRandomFailed)) << "the failed join by name made no room";
}

// The two passes differ only in how b goes, by a Leave frame or by closing its socket. The peer
// must hear the same PlayerLeft with b's actor number either way. Then a leaves too, which empties
// the room.
TEST_F(RelayServerTest, LeaveAndDisconnectTellThePeerAndAnEmptyRoomGoes) {
  StartRelay();
  for (bool leave : {true, false}) {
    SCOPED_TRACE(leave ? "leave" : "disconnect");
    auto a = AtMaster(leave ? "l1" : "d1");
    auto b = AtMaster(leave ? "l2" : "d2");
    auto ja = Matchmake(*a, 2);
    auto jb = Matchmake(*b, 2);
    ASSERT_TRUE(ja && jb);
    ASSERT_EQ(ja->room, jb->room);
    if (leave) {
      b->Send(Writer(Op::Leave));
      EXPECT_TRUE(b->Expect(Op::Left));
    } else {
      b->Close();
    }
    auto gone = a->Expect(Op::PlayerLeft);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->reader().I32(), jb->actor);
    a->Send(Writer(Op::Leave));
    EXPECT_TRUE(a->Expect(Op::Left));
    // The empty room is gone: its name no longer admits even its own players.
    auto back = AtMaster(leave ? "l1" : "d1");
    back->Send(std::move(Writer(Op::JoinByName).Text(ja->room)));
    EXPECT_TRUE(back->Expect(Op::JoinFailed));
  }
  EXPECT_EQ(server_->stats().rooms, 0u);
}

// An unaccepted ticket must bring Refused as the first frame, and then the end of the connection.
// The last ticket is 300 characters long, to try length as well as content.
TEST_F(RelayServerTest, ATicketTheBackendRefusesGetsNoRegionList) {
  StartRelay();
  for (std::string ticket : {std::string(), std::string("forged-ticket"), std::string(300, 'x')}) {
    ScriptedClient c(server_->port());
    c.Send(std::move(Writer(Op::Hello).Text(kApp).Text("1.0").Text("usr7").Text(ticket)));
    auto f = c.Next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->op, Op::Refused);
    EXPECT_TRUE(c.ClosedWithin(milliseconds(2000)));
  }
  // Nothing but hello and ping is heard before the ticket is accepted.
  ScriptedClient early(server_->port());
  early.Send(std::move(Writer(Op::ConnectMaster).Text("local")));
  EXPECT_TRUE(early.ClosedWithin(milliseconds(2000)));
}

TEST_F(RelayServerTest, MalformedOversizedAndSlowFramesCloseOnlyTheirConnection) {
  relay::RelayConfig config;
  // Short, because only the keep-alive can end the half-sent frame below. The waiting loop allows
  // 20 rounds of up to 200 ms, about 4 s, which leaves ample room beyond 1.5 s.
  config.keepAlive = milliseconds(1500);
  StartRelay(config);
  auto a = AtMaster("stays-a");
  auto b = AtMaster("stays-b");
  ASSERT_TRUE(Matchmake(*a, 1));
  ASSERT_TRUE(Matchmake(*b, 1));

  // Puts the length in front of a body as four bytes, highest first, the op counting as part of
  // the body. A body of the single byte 77 becomes 0, 0, 0, 1, 77. Building frames by hand allows
  // contents that the Writer calls of the other tests don't produce.
  auto frame = [](const std::string& body) {
    uint32_t n = static_cast<uint32_t>(body.size());
    std::string out{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return out + body;
  };
  // Most rows break the framing or the fields. Ping carries a four-byte number but gets one byte,
  // TimeSync carries nothing but gets two, and the oversized length claims 2147483647 bytes. The
  // last row is no error in itself: it promises 9 bytes and sends one, so the relay can only wait
  // for the rest.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown op", frame(std::string(1, char(77)))},
      {"field past the end", frame(std::string{char(Op::Ping), 1})},
      {"bytes left over", frame(std::string{char(Op::TimeSync), 0, 0})},
      {"zero length", std::string(4, '\0')},
      {"oversized", std::string{char(0x7f), char(0xff), char(0xff), char(0xff)}},
      {"blob longer than the cap",
       Writer(Op::RaiseEvent).U8(2).U8(1).Blob(std::string(eng::relay::kMaxPayload + 1, 'x')).Done()},
      {"slow: half a frame, then silence", std::string{0, 0, 0, 9, char(Op::Hello)}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Signing in the bad client takes time too, so a and b ping before it starts and not only
    // while they wait for its end.
    a->Send(std::move(Writer(Op::Ping).U32(1)));
    b->Send(std::move(Writer(Op::Ping).U32(1)));
    auto bad = AtMaster(std::string("bad-") + k.what);
    // The bad client holds a seat when it misbehaves, on a channel away from a and b.
    ASSERT_TRUE(Matchmake(*bad, 4));
    bad->SendRaw(k.bytes);
    bool closed = false;
    for (int i = 0; i < 20 && !closed; ++i) {
      a->Send(std::move(Writer(Op::Ping).U32(1)));
      b->Send(std::move(Writer(Op::Ping).U32(1)));
      closed = bad->ClosedWithin(milliseconds(200));
    }
    EXPECT_TRUE(closed);
    // The others' match goes on, and they keep their seats by pinging within the keep-alive.
    a->Send(std::move(Writer(Op::Ping).U32(1)));
    b->Send(std::move(Writer(Op::Ping).U32(1)));
    // The payload carries the name of the row, so an event left over from an earlier row can't
    // pass for this one.
    Raise(*a, 2, std::string("62|") + k.what);
    auto h = HearEvent(*b);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->payload, std::string("62|") + k.what);
  }
  // A silent connection loses its seat after the keep-alive time; its peer hears it leave.
  auto c = AtMaster("quiet-c");
  auto d = AtMaster("quiet-d");
  ASSERT_TRUE(Matchmake(*c, 2));
  ASSERT_TRUE(Matchmake(*d, 2));
  std::optional<Frame> left;
  // Only c pings, so d is the one to run out of time. Each wait is at most 150 ms, which keeps c
  // well inside the 1.5 s, and 40 rounds give about 6 s in all.
  for (int i = 0; i < 40 && !left; ++i) {
    c->Send(std::move(Writer(Op::Ping).U32(2)));
    left = c->Expect(Op::PlayerLeft, milliseconds(150));
  }
  EXPECT_TRUE(left);
  // The half-sent frame and quiet-d make two. The number may be higher, since a and b no longer
  // ping during the last loop.
  EXPECT_GE(server_->stats().closedIdle, 2u);
}

TEST_F(RelayServerTest, EventsReachOnlyTheOtherPlayerInOrderWithTheSendersId) {
  StartRelay();
  auto a = AtMaster("order-a");
  auto b = AtMaster("order-b");
  auto ja = Matchmake(*a, 1);
  auto jb = Matchmake(*b, 1);
  ASSERT_TRUE(ja && jb);
  ASSERT_EQ(ja->room, jb->room);
  constexpr int kCount = 500;
  // Even numbers go out as reliable and odd ones as unreliable, so the order has to hold across
  // both kinds and none may be dropped.
  for (int i = 0; i < kCount; ++i) Raise(*a, 2, "77|" + std::to_string(i), i % 2 == 0);
  Raise(*a, 11, "");  // an empty event is passed on too
  for (int i = 0; i < kCount; ++i) {
    auto h = HearEvent(*b);
    ASSERT_TRUE(h) << i;
    EXPECT_EQ(h->code, 2);
    EXPECT_EQ(h->sender, ja->actor);
    ASSERT_EQ(h->payload, "77|" + std::to_string(i));
  }
  auto empty = HearEvent(*b);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->code, 11);
  EXPECT_TRUE(empty->payload.empty());
  // The sender hears none of its own events.
  a->Send(std::move(Writer(Op::Ping).U32(9)));
  // The ping marks the end of the search. By now b has heard all the events, so an echo to a would
  // lie ahead of the Pong. Other frames, such as the news that b entered, may come first and are
  // passed over.
  for (auto f = a->Next(); f && f->op != Op::Pong; f = a->Next()) EXPECT_NE(f->op, Op::Event);
}

TEST_F(RelayServerTest, TheRegionListNamesThePeersAndOnlyTheOwnRegionIsMastered) {
  relay::RelayConfig config;
  config.region = "eu";
  config.peers = {{"us", "127.0.0.1", 6001}, {"asia", "127.0.0.1", 6002}};
  StartRelay(config);
  ScriptedClient c(server_->port());
  c.Send(std::move(Writer(Op::Hello).Text(kApp).Text("1.0").Text("usr3").Text(Ticket("regions"))));
  auto list = c.Expect(Op::RegionList);
  ASSERT_TRUE(list);
  auto r = list->reader();
  // The relay's own region and its two peers. This is an ASSERT because the loop below reads
  // exactly three entries.
  ASSERT_EQ(r.U16(), 3);
  std::vector<std::string> codes;
  for (int i = 0; i < 3; ++i) {
    codes.push_back(r.Text());
    // The address isn't checked, but it must be read to bring the reader to the port.
    r.Text();
    uint16_t port = r.U16();
    if (codes.back() == "eu") {
      EXPECT_EQ(port, server_->port());
    }
  }
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(codes, (std::vector<std::string>{"eu", "us", "asia"}));
  // A region that is listed may still be refused here, because this relay is master only of its
  // own. Unlike a refused ticket, this leaves the connection open, as the next request on it
  // shows.
  c.Send(std::move(Writer(Op::ConnectMaster).Text("us")));
  EXPECT_TRUE(c.Expect(Op::Refused));
  c.Send(std::move(Writer(Op::ConnectMaster).Text("eu")));
  EXPECT_TRUE(c.Expect(Op::ConnectedToMaster));
  c.Send(Writer(Op::TimeSync));
  EXPECT_TRUE(c.Expect(Op::Time));
}

// The relay may take the two frames in an order the test can't fix, so both a seat and a refusal
// pass. What may not happen is a seat in a room that is already gone. The rounds repeat the race,
// each with new accounts.
TEST_F(RelayServerTest, AJoinThatMeetsALeaveGetsALiveRoomOrFails) {
  StartRelay();
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    auto host = AtMaster("race-host-" + std::to_string(round));
    auto guest = AtMaster("race-guest-" + std::to_string(round));
    auto jh = Matchmake(*host, 4);
    ASSERT_TRUE(jh);
    // The host's leave and the guest's join leave their sockets together.
    host->Send(Writer(Op::Leave));
    guest->Send(std::move(Writer(Op::JoinByName).Text(jh->room)));
    auto f = guest->Next();
    ASSERT_TRUE(f);
    if (f->op == Op::Joined) {
      auto r = f->reader();
      EXPECT_EQ(r.Text(), jh->room);
      r.I32();
      EXPECT_EQ(r.U8(), 1) << "seated alone in the room the host left";
      // The room is live: the host may come back to it.
      auto back = AtMaster("race-host-" + std::to_string(round));
      // Coming back by name proves that the relay still knows the room, which the guest's Joined
      // frame alone would not.
      back->Send(std::move(Writer(Op::JoinByName).Text(jh->room)));
      EXPECT_TRUE(ReadJoined(*back));
    } else {
      EXPECT_EQ(f->op, Op::JoinFailed);
    }
  }
}

}  // namespace
