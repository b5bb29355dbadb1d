/*
 * Drives a TestRuntime in both directions: records go out through the manager's send and request
 * calls and are read back as frames from the fake transport, while encoded bodies come in by
 * identifier and end at subscribers, one-shot answer handlers or a keeper. Listeners write into a
 * trace vector owned by the test, so the order of calls can be compared as well as the fact of
 * them. Identifiers missing from the message table raise SendError on the way out but are merely
 * logged on the way in. Each test builds its own runtime, so logs, frames and subscriptions start
 * empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit {
namespace {

using testing::Hex;
using testing::TestRuntime;
using testing::ToHex;

constexpr uint16_t kUnknown = 999;

// Several listeners can point at one trace, which puts their calls in a single sequence. The trace
// must outlive them. The default initialisers on the last two members let the tests write just the
// trace and the name.
struct Listener {
  std::vector<std::string>* trace;
  std::string name;
  std::vector<const void*> seen{};
  std::vector<size_t> rows{};  // each record's row count, as the subscriber saw it
  void OnRank(const L2CAckRankListResult& msg) {
    trace->push_back(name + ":" + std::to_string(msg.uiSelfRank));
    // The address is kept for identity comparison and is not meant to be dereferenced once the
    // call has returned.
    seen.push_back(&msg);
    // The count is copied during the call because a keeper may take over the record's contents
    // after dispatch.
    rows.push_back(msg.sRankList.size());
  }
  void OnNull(const NullStruct&) { trace->push_back(name); }
};

TEST(NetManager, UnlistedInboundIdentifierIsLoggedAndFiresNothing) {
  TestRuntime t;
  std::vector<std::string> trace;
  Listener l{&trace, "L"};
  // Subscribing to the unlisted number itself means that an empty trace shows the table stopping
  // the message, and not a lack of listeners. The key is a plain integer here because no MsgEnum
  // name exists for it.
  Subscription listening =
      t.runtime.dispatcher.On<&Listener::OnNull>(static_cast<int64_t>(kUnknown), &l);
  std::vector<uint8_t> body = Hex("00 00");
  BinaryReader reader(body);
  // The result is false here and also for a listed identifier in the next test, so callers can't
  // tell the two apart by it; the log line is what differs.
  EXPECT_FALSE(t.runtime.NetworkDispatch(kUnknown, reader));
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(t.host.log.Lines(), std::vector<std::string>{"Can't find rev msg 999"});
}

TEST(NetManager, NetworkDispatchReturnsFalseForListedIdentifiers) {
  TestRuntime t;
  std::vector<uint8_t> body = Hex("00 00");
  BinaryReader reader(body);
  EXPECT_FALSE(t.runtime.NetworkDispatch(ToWire(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT), reader));
  EXPECT_TRUE(t.host.log.Lines().empty());
}

TEST(NetManager, SendingAnUnlistedIdentifierRaisesAndSendsNothing) {
  TestRuntime t;
  // The exception is caught by hand so that its text can be compared. FAIL returns from the test,
  // so the transport check at the end is reached only after the error was raised.
  try {
    t.runtime.net.Send(static_cast<MsgEnum>(kUnknown), NullStruct{});
    FAIL() << "no error raised";
  } catch (const SendError& e) {
    EXPECT_STREQ(e.what(), "Can't find send msg 999");
  }
  EXPECT_TRUE(t.host.transport.Sent().empty());
}

TEST(NetManager, ARecordOfAnotherTypeIsRefused) {
  TestRuntime t;
  // The identifier is listed, and other tests send it with a NullStruct; the record's type alone
  // causes the refusal, before a frame reaches the transport.
  EXPECT_THROW(t.runtime.net.Send(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT, stItemInfo{}), SendError);
  EXPECT_TRUE(t.host.transport.Sent().empty());
}

TEST(NetManager, APartialRecordIsSentWithTheDefaultsForTheRest) {
  TestRuntime t;
  L2CAckRankListResult partial;
  partial.uiSelfRank = 3;
  t.runtime.net.Send(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, partial);
  ASSERT_EQ(t.host.transport.Sent().size(), 1u);
  const Frame& f = t.host.transport.Sent()[0];
  EXPECT_EQ(f.channel, Channel::Game);
  EXPECT_EQ(f.id, 1023);
  // Ten bytes: four zero bytes for an untouched field, then 3 as a little-endian 32-bit value,
  // then a 16-bit row count of zero. Fields left unset still take up their place, so the reader's
  // offsets don't depend on what the sender filled in.
  EXPECT_EQ(ToHex(f.body), "00 00 00 00 03 00 00 00 00 00");
}

TEST(NetManager, SendIMUsesTheInstantMessagingChannel) {
  TestRuntime t;
  t.runtime.net.SendIM(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT, NullStruct{});
  ASSERT_EQ(t.host.transport.Sent().size(), 1u);
  EXPECT_EQ(t.host.transport.Sent()[0].channel, Channel::IM);
}

TEST(NetManager, TwoRequestsShareTheFirstAnswerAndTheSecondReachesOnlyPersistentOnes) {
  TestRuntime t;
  std::vector<std::string> trace;
  Listener persistent{&trace, "P"}, first{&trace, "R1"}, second{&trace, "R2"};
  Subscription listening = t.runtime.dispatcher.On<&Listener::OnRank>(
      MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, &persistent);
  auto& net = t.runtime.net;
  net.Request(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT, NullStruct{},
              MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, Delegate::Bind<&Listener::OnRank>(&first));
  net.Request(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT, NullStruct{},
              MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT,
              Delegate::Bind<&Listener::OnRank>(&second));
  // Requests awaiting the same answer are not merged: both frames go out.
  EXPECT_EQ(t.host.transport.Sent().size(), 2u);

  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, L2CAckRankListResult{.uiSelfRank = 1});
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, L2CAckRankListResult{.uiSelfRank = 2});
  // The first answer runs the persistent subscriber, then the one-shot handlers with the latest
  // registration first, hence R2 before R1. Both handlers are used up by it, so the second answer
  // yields P:2 alone.
  EXPECT_EQ(trace, (std::vector<std::string>{"P:1", "R2:1", "R1:1", "P:2"}));
  // The persistent subscriber and the requests saw one and the same record.
  EXPECT_EQ(first.seen[0], persistent.seen[0]);
  EXPECT_EQ(second.seen[0], persistent.seen[0]);
}

TEST(NetManager, AFailedRequestSendLeavesItsAnswerHandlerPending) {
  TestRuntime t;
  std::vector<std::string> trace;
  Listener r{&trace, "R"};
  EXPECT_THROW(t.runtime.net.Request(static_cast<MsgEnum>(kUnknown), NullStruct{},
                                     MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT,
                                     Delegate::Bind<&Listener::OnRank>(&r)),
               SendError);
  // Unlike a body dropped for its size, a send that throws leaves the one-shot handler registered.
  // The bound listener therefore has to stay alive, since a later answer would still call it.
  EXPECT_EQ(t.runtime.dispatcher.CountOnce(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT), 1u);
}

// A request whose body cannot be written is logged and not sent; its answer handler must not
// stay pending for the next, unrelated answer of that identifier.
TEST(NetManager, ARequestDroppedForItsSizeRegistersNothing) {
  // 70000 characters exceeds 65535, the largest 16-bit value; both cases below rely on a name of
  // this length being impossible to write.
  const std::string tooLong(70000, 'x');
  // Pairs a request with the identifier of its answer, so that Request and RequestIM go through
  // the same checks. The callback is a parameter because the loop passes a different listener in
  // its two rounds.
  struct Case {
    const char* name;
    std::function<void(NetManager&, Delegate)> request;
    MsgEnum answer;
  };
  const Case cases[] = {
      {"game",
       [&](NetManager& net, Delegate callback) {
         net.Request(MsgEnum::CLIENT_REQUEST_LOGIN_SET_NAME, C2LRequestSetName{tooLong},
                     MsgEnum::LOGIN_ACK_CLIENT_SET_NAME_RESULT, callback);
       },
       MsgEnum::LOGIN_ACK_CLIENT_SET_NAME_RESULT},
      {"relation",
       [&](NetManager& net, Delegate callback) {
         net.RequestIM(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYNAME,
                       C2RRequestSeekByName{tooLong, 1},
                       MsgEnum::RELATION_ACK_CLIENT_SEEKBYNAME_RESULT, callback);
       },
       MsgEnum::RELATION_ACK_CLIENT_SEEKBYNAME_RESULT},
  };
  for (const Case& c : cases) {
    TestRuntime t;
    std::vector<std::string> trace;
    Listener first{&trace, "first"}, second{&trace, "second"};
    LEventDispatcher& d = t.runtime.dispatcher;
    // No answer is delivered in this test, so the handlers are counted but never called.
    c.request(t.runtime.net, Delegate::Bind<&Listener::OnNull>(&second));
    EXPECT_EQ(d.CountOnce(c.answer), 0u) << c.name;
    EXPECT_EQ(t.host.transport.Sent().size(), 0u) << c.name;
    // One log line and no frame: the drop is reported once and raises nothing to the caller.
    ASSERT_EQ(t.host.log.Lines().size(), 1u) << c.name;

    // A handler pending from an earlier request stays pending.
    d.Once(c.answer, Delegate::Bind<&Listener::OnNull>(&first));
    // This dropped request carries the same handler as the pending one. Undoing a registration by
    // looking the handler up could take away the earlier one, so the count must be neither 0 nor
    // 2.
    c.request(t.runtime.net, Delegate::Bind<&Listener::OnNull>(&first));
    EXPECT_EQ(d.CountOnce(c.answer), 1u) << c.name;
  }
}

TEST(NetManager, ABodyThatFailsToDecodeIsLoggedAndDropped) {
  TestRuntime t;
  std::vector<std::string> trace;
  Listener l{&trace, "L"};
  Subscription listening =
      t.runtime.dispatcher.On<&Listener::OnRank>(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, &l);
  // A count of 0xffff rows with no bytes behind it: refused before anything is allocated.
  t.DeliverBytes(1023, Hex("01 00 00 00 02 00 00 00 ff ff"));
  // Two bytes end inside the first four-byte field, so this body fails at once, whereas the one
  // before fails only at its rows.
  t.DeliverBytes(1023, Hex("01 00"));
  EXPECT_TRUE(trace.empty());
  // Asserted, not just expected, because the next check indexes the first line.
  ASSERT_EQ(t.host.log.Lines().size(), 2u);
  EXPECT_EQ(t.host.log.Lines()[0],
            "Dropped msg 1023 (L2CAckRankListResult): body too short for its fields");
}

TEST(NetManager, AnInboundRecordReadsEveryFieldWithNothingLeftFromTheLastOne) {
  TestRuntime t;
  std::vector<std::string> trace;
  Listener l{&trace, "L"};
  std::vector<size_t> sizes;
  Subscription listening =
      t.runtime.dispatcher.On<&Listener::OnRank>(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, &l);
  L2CAckRankListResult big;
  big.sRankList.resize(3);
  big.sRankList[0].szName = "first";
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, big);
  // This record has no rows and follows one with three. If decoding reused storage without
  // emptying it, the subscriber would count 3 again instead of 0.
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, L2CAckRankListResult{.uiSelfRank = 9});
  // What the subscriber saw while it was dispatched (afterwards the ranking screen keeps the
  // record, NetManager::KeepLast).
  EXPECT_EQ(trace, (std::vector<std::string>{"L:0", "L:9"}));
  EXPECT_EQ(l.rows, (std::vector<size_t>{3, 0}));
}

// A keeper gets each record once every subscriber has seen it whole, and the next record is
// decoded into the keeper's old storage, so neither side is left with the other's rows.
TEST(NetManager, AKeeperHoldsTheLastRecordAfterEverySubscriberSawIt) {
  TestRuntime t;
  std::vector<std::string> trace;
  Listener l{&trace, "L"};
  constexpr MsgEnum kRank = MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT;
  Subscription listening = t.runtime.dispatcher.On<&Listener::OnRank>(kRank, &l);
  L2CAckRankListResult kept;
  // The manager writes through this pointer on later deliveries, so the target must live until it
  // is replaced or cleared with a null pointer.
  t.runtime.net.KeepLast(kRank, &kept);
  L2CAckRankListResult three{.uiSelfRank = 3};
  three.sRankList.resize(3);
  t.Deliver(kRank, three);
  EXPECT_EQ(kept.uiSelfRank, 3u);
  EXPECT_EQ(kept.sRankList.size(), 3u);
  t.Deliver(kRank, L2CAckRankListResult{.uiSelfRank = 9});
  EXPECT_EQ(kept.uiSelfRank, 9u);
  EXPECT_TRUE(kept.sRankList.empty());
  EXPECT_EQ(l.rows, (std::vector<size_t>{3, 0}));
  // The record type is spelled out because it can't be deduced from nullptr.
  t.runtime.net.KeepLast<L2CAckRankListResult>(kRank, nullptr);  // no keeper: kept stays
  // Delivers rank 3 again; kept still holding 9 shows that the manager no longer writes to it.
  t.Deliver(kRank, three);
  EXPECT_EQ(kept.uiSelfRank, 9u);
  // A keeper's type is checked against the table as a sent record's is: the heartbeat carries a
  // NullStruct, so a rank list target is refused with the same SendError.
  EXPECT_THROW(t.runtime.net.KeepLast(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, &kept), SendError);
}

// The manager keeps each message kind's subscriber list from its first message on: later
// subscriptions and removals of that identifier must still be what it fires.
TEST(NetManager, SubscriptionsMadeOrDroppedAfterTheFirstMessageOfAKindAreHonoured) {
  TestRuntime t;
  std::vector<std::string> trace;
  Listener early{&trace, "early"}, late{&trace, "late"};
  constexpr MsgEnum kBeat = MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT;
  std::vector<uint8_t> body = Hex("00 00");
  // A new reader is made for each delivery so that it starts at the beginning of the shared body.
  auto deliver = [&] {
    BinaryReader reader(body);
    t.runtime.NetworkDispatch(ToWire(kBeat), reader);
  };
  Subscription first = t.runtime.dispatcher.On<&Listener::OnNull>(kBeat, &early);
  // This first delivery has to come before the later subscription and removals, because it is what
  // makes the manager keep the subscriber list.
  deliver();
  Subscription second = t.runtime.dispatcher.On<&Listener::OnNull>(kBeat, &late);
  // Dropped only after the second subscription exists, so the next delivery must show both
  // changes: late is called and early is not.
  first.Reset();
  deliver();
  second.Reset();
  // With both subscriptions gone this delivery adds nothing, which is why the trace ends at two
  // entries.
  deliver();
  EXPECT_EQ(trace, (std::vector<std::string>{"early", "late"}));
}

// Every row of the table is reached by its identifier, and identifiers around and between
// the rows (pages with rows and without) are not.
TEST(NetManager, EveryListedIdentifierIsDispatchedAndNoOther) {
  TestRuntime t;
  std::vector<std::pair<int64_t, TypeTag>> seen;
  // Takes the raw argument and key instead of a typed record, so one method can serve every
  // message kind and note which type arrived under which number.
  struct Recorder {
    std::vector<std::pair<int64_t, TypeTag>>* seen;
    void On(const EventArg& arg, EventKey key) { seen->emplace_back(key.Number(), arg.Type()); }
  } recorder{&seen};
  std::vector<std::pair<int64_t, TypeTag>> expected;
  // Declared after the runtime and the recorder, and so destroyed before them: the subscriptions
  // end while what they refer to still exists.
  Subscriptions recording;
  for (const MessageTableRow& row : t.runtime.net.Table().Rows()) {
    recording.Add(t.runtime.dispatcher.On<&Recorder::On>(row.id, &recorder));
    // The row's own entry supplies both the record and its encoder, so the loop covers every row
    // without naming a record type.
    RecordBox record(*row.entry);
    BinaryWriter body;
    row.entry->encode(body, record.Get());
    BinaryReader reader(body.Bytes());
    t.runtime.NetworkDispatch(ToWire(row.id), reader);
    expected.emplace_back(ToWire(row.id), row.entry->type);
  }
  // Subscriptions from earlier rows stay active through the loop, so a message fired under another
  // row's number would show up as an extra or wrong pair.
  EXPECT_EQ(seen, expected);
  // Both the recorder's list and the log are emptied so that the second half sees the effects of
  // unlisted identifiers alone.
  seen.clear();
  t.host.log.Clear();
  // 0 and 65535 are the ends of the 16-bit range. Numbers such as 1003 and 1040 lie on either side
  // of listed ones like 1023.
  const std::vector<uint16_t> unlisted = {0,     1,     1000,  1003,  1040,  1279, 5000,
                                          10000, 10013, 20000, 20024, 20043, 65535};
  std::vector<std::string> lines;
  for (uint16_t id : unlisted) {
    // The recorder listens on the unlisted number too, so its silence comes from the table lookup.
    recording.Add(t.runtime.dispatcher.On<&Recorder::On>(static_cast<int64_t>(id), &recorder));
    std::vector<uint8_t> body = Hex("00 00 00 00");
    BinaryReader reader(body);
    t.runtime.NetworkDispatch(id, reader);
    lines.push_back("Can't find rev msg " + std::to_string(id));
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(t.host.log.Lines(), lines);
}

// Both runtimes have a listener on the same identifier and write to one trace, so a dispatcher
// shared between them would add a B entry, and a shared transport would give the second runtime a
// frame.
TEST(Runtime, TwoRuntimesShareNothing) {
  TestRuntime a, b;
  std::vector<std::string> trace;
  Listener la{&trace, "A"}, lb{&trace, "B"};
  Subscription inA =
      a.runtime.dispatcher.On<&Listener::OnNull>(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, &la);
  Subscription inB =
      b.runtime.dispatcher.On<&Listener::OnNull>(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, &lb);
  a.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, NullStruct{});
  a.runtime.net.Send(MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT, NullStruct{});
  EXPECT_EQ(trace, std::vector<std::string>{"A"});
  EXPECT_EQ(a.host.transport.Sent().size(), 1u);
  EXPECT_TRUE(b.host.transport.Sent().empty());
}

}  // namespace
}  // namespace orbit
