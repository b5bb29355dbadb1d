// Passwords, login signatures and refusals: who may act as which account.

#include <gtest/gtest.h>
#include <sodium.h>

#include <cctype>

#include "EmbeddedServer.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "server/services/Trust.hpp"
#include "server/store/Store.hpp"

namespace orbit::testing {
namespace {

using namespace orbit::common;

// At 39 characters it is long enough for a guest login, which refuses the 16-byte text used
// further down as ShortSecret.
constexpr const char* kPassword = "correct horse battery staple, host-made";  // 32+ bytes
// Also past 32 characters (it has 37), so a login with it fails on the mismatch, WrongPassword,
// and not on its length.
constexpr const char* kWrong = "not the password, though just as long";

// Sends one guest login and waits for its answer on the same connection. The tests use names they
// have not registered, so the first login with a name is expected to make the account and later
// ones to check against it.
L2CGuestLoginResult Login(RawClient& c, const std::string& name, const std::string& password) {
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
         C2LGuestLogin{.szName = name, .szPassword = password, .uiServerId = 1});
  return c.Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT).value();
}

// Account, time and signature are separate parameters, so a test can alter one and keep the other
// two from a real login.
uint16_t Enter(RawClient& c, uint64_t account, uint32_t time, const std::string& sign) {
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_ENTER,
         C2LRequestEnter{.uiAccountId = account, .uiTime = time, .szSign = sign});
  return c.Expect<L2CAckEnterResult>(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT).value().uiResult;
}

// GoogleTest builds a new fixture object for each TEST_F, so no test sees another's accounts,
// clock or log. Inside this namespace plain Trust means this fixture, which is why the service is
// written server::Trust.
class Trust : public ::testing::Test {
 protected:
  EmbeddedServer s;
};

// Takes one genuine login, spoils one part of it at a time, and then uses the untouched original
// at the edge of its lifetime.
TEST_F(Trust, ASignatureIsGoodOnlyForItsAccountTimeAndLifetime) {
  RawClient c(s.game());
  L2CGuestLoginResult login = Login(c, "alice", kPassword);
  ASSERT_EQ(login.uiResult, LoginResult_Success);
  // The answer has a password field too, and it must come back empty instead of echoing what was
  // sent.
  EXPECT_EQ(login.szPassword, "");
  // 64 hex digits spell a 32-byte tag.
  ASSERT_EQ(login.szSign.size(), 64u);
  RawClient other(s.game());
  // Bob logs in before the clock is advanced, so his signature ages along with alice's. He
  // supplies the foreign account id below and, at the end, a signature that is still unspent.
  L2CGuestLoginResult bob = Login(other, "bob", kPassword);

  std::string flipped = login.szSign;
  // The replacement always differs from the old digit and is still lower-case hex: an 'a' becomes
  // 'b', anything else becomes 'a'. The refusal is therefore about the value, not the format.
  flipped[10] = flipped[10] == 'a' ? 'b' : 'a';
  // Each row departs from alice's login in one field. The 'A' row is well-formed hex with the
  // wrong value; a genuine tag in upper case is tried in the replay test.
  struct Case {
    const char* what;
    uint64_t account;
    uint32_t time;
    std::string sign;
    eEnterResult expected;
  } cases[] = {
      {"one hex digit changed", login.uiAccountId, login.uiTime, flipped, EnterResult_BadSignature},
      {"another account's id", bob.uiAccountId, login.uiTime, login.szSign,
       EnterResult_BadSignature},
      {"another time", login.uiAccountId, login.uiTime + 1, login.szSign, EnterResult_BadSignature},
      {"empty", login.uiAccountId, login.uiTime, "", EnterResult_BadSignature},
      {"not hex", login.uiAccountId, login.uiTime, std::string(64, 'z'), EnterResult_BadSignature},
      {"upper-case", login.uiAccountId, login.uiTime, std::string(64, 'A'),
       EnterResult_BadSignature},
  };
  for (const Case& k : cases) {
    // All rows go over the same connection, so a refused enter must leave it open and answering.
    EXPECT_EQ(Enter(c, k.account, k.time, k.sign), k.expected) << k.what;
  }
  // Refused enters leave the connection outside the game: the shop refuses it.
  c.Send(
      MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP,
      C2LRequestHandleShop{.shopType = ShopType_Buy, .shopId = 2, .itemId = 20030, .buyTimes = 1});
  EXPECT_EQ(c.Expect<L2CAckHandleShopResult>(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT)->result,
            ShopResult_Failed);

  // Ten minutes after the login the signature is still good; a second later it has expired.
  s.clock.Advance(600'000);
  // Success here shows two things: the limit of 600,000 ms is inclusive, and the refused attempts
  // above did not use the signature up.
  EXPECT_EQ(Enter(c, login.uiAccountId, login.uiTime, login.szSign), EnterResult_Success);
  s.clock.Advance(1'000);
  // Now 601,000 ms old. Bob's signature is needed because alice's has just been spent and could be
  // refused as Used instead.
  EXPECT_EQ(Enter(other, bob.uiAccountId, bob.uiTime, bob.szSign), EnterResult_Expired);
  EXPECT_TRUE(s.log.Has("refused: signature expired"));
}

// Enters the relation service with the account, time and signature that the login server issued.
// The name is only a filler.
uint16_t EnterRelations(RawClient& c, const L2CGuestLoginResult& login) {
  c.Send(MsgEnum::CLIENT_REQUEST_RELATION_ENTER,
         C2RRequestEnterRelation{.ubase = {.uiPlayerId = login.uiAccountId, .szName = "x"},
                                 .uiTime = login.uiTime,
                                 .szSign = login.szSign});
  return c.Expect<R2CAckEnterRelationResult>(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT)
      .value()
      .uiResult;
}

// One signature is spent once in each service, then replayed by a stranger, in another spelling,
// on the other service and by its owner. The requests afterwards check who is really in.
TEST_F(Trust, ASignatureEntersEachServiceOnceAndAReplayLeavesTheOwnerIn) {
  RawClient owner(s.game()), ownerIm(s.im());
  L2CGuestLoginResult login = Login(owner, "frank", kPassword);
  ASSERT_EQ(Enter(owner, login.uiAccountId, login.uiTime, login.szSign), EnterResult_Success);
  ASSERT_EQ(EnterRelations(ownerIm, login), RelationResult_Success);  // another service

  RawClient thief(s.game()), thiefIm(s.im());
  // The signature is genuine and in time, so the answer is Used and not BadSignature.
  EXPECT_EQ(Enter(thief, login.uiAccountId, login.uiTime, login.szSign), EnterResult_Used);
  std::string upper = login.szSign;  // the same tag, spelt in upper case
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Guards the next step: a tag made of decimal digits alone would not change, and the replay
  // would merely repeat the one before.
  ASSERT_NE(upper, login.szSign);
  // Spending has to go by the tag's value and not its text. If the text as sent were the key, this
  // spelling would count as new and let the thief in.
  EXPECT_EQ(Enter(thief, login.uiAccountId, login.uiTime, upper), EnterResult_Used);
  // The relation service reports a replay with SignErr, its signature error.
  EXPECT_EQ(EnterRelations(thiefIm, login), RelationResult_SignErr);
  // Even the owner cannot spend it again, and this refusal must not throw the owner out, as the
  // next request checks.
  EXPECT_EQ(Enter(owner, login.uiAccountId, login.uiTime, login.szSign), EnterResult_Used);
  EXPECT_TRUE(s.log.Has("refused: signature already used"));

  // The owner is still in on both channels; the thief is in neither.
  owner.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD, C2LReqeustHandleHead{.uiHeadID = 0});
  EXPECT_EQ(owner.Expect<L2CAckHeadResult>(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT)->uiResult,
            HeadResult_Success);
  thief.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD, C2LReqeustHandleHead{.uiHeadID = 0});
  EXPECT_EQ(thief.Expect<L2CAckHeadResult>(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT)->uiResult,
            HeadResult_NotSignedIn);
  ownerIm.Send(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID,
               C2RRequestSeekByID{.uiPlayerId = login.uiAccountId});
  EXPECT_TRUE(ownerIm.Expect<R2CAckSeekByIDResult>(MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT));

  // A new login gives a new signature, which enters (and replaces the older connection).
  RawClient again(s.game());
  L2CGuestLoginResult second = Login(again, "frank", kPassword);
  // Had the second login returned the first signature again, this would be Used.
  EXPECT_EQ(Enter(again, second.uiAccountId, second.uiTime, second.szSign), EnterResult_Success);
}

// Needs no server: the calls pass a key, its expiry and the current time. Spend returns true the
// first time a key is seen and false while it is remembered.
TEST(SpentSignatures, EachKeyIsSpentOnceAndForgottenAfterItExpires) {
  server::SpentSignatures spent;
  EXPECT_TRUE(spent.Spend("a", 100, 0));
  EXPECT_FALSE(spent.Spend("a", 100, 50));
  EXPECT_TRUE(spent.Spend("b", 200, 50));
  // A signature is still accepted at the very moment it expires, so forgetting the key at 100
  // would leave one moment open to a replay.
  EXPECT_FALSE(spent.Spend("a", 100, 100));  // still remembered at its expiry
  EXPECT_EQ(spent.Size(), 2u);
  EXPECT_TRUE(spent.Spend("c", 300, 101));  // a is forgotten now: its signature has expired
  // Before this call a and b were held, now b and c. Spending a key is what clears out the expired
  // ones, with no separate purge call.
  EXPECT_EQ(spent.Size(), 2u);
}

// The connection never logs in or enters, yet each request must still be answered, in the form its
// own message has for a failure.
TEST_F(Trust, RequestsBeforeEnteringAreRefusedWithTheirFailureCodes) {
  RawClient c(s.game());
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM, C2LRequestMoveItem{.grid = 1000});
  EXPECT_EQ(c.Expect<L2CAckMoveItemResult>(MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT)->result,
            MoveItemResult_NotSignedIn);
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
         C2LRequestEquipStrengthen{.type = StrengthenType_Strengthen, .index = 1});
  // DataError does not name the reason, so the log line checked at the end of the test does.
  EXPECT_EQ(c.Expect<L2CAckEquipStrengthen>(MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN)->result,
            StrengthenResult_DataError);
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_SET_NAME, C2LRequestSetName{.szUserName = "x"});
  EXPECT_EQ(c.Expect<L2CAckSetNameResult>(MsgEnum::LOGIN_ACK_CLIENT_SET_NAME_RESULT)->uiResult,
            SetNameResult_NotSignedIn);
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST,
         C2LRequestRankList{.uiStart = 1, .uiRankType = RankType_Cups});
  auto rank = c.Expect<L2CAckRankListResult>(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT);
  // The refusal is checked here through the list, which must be empty.
  EXPECT_TRUE(rank->sRankList.empty());
  EXPECT_TRUE(s.log.Has("equip refused: not in the game"));
}

// Covers both kinds of stored hash: first through logins against the running server, then by
// opening its database and checking the hashes directly.
TEST_F(Trust, TheStoreKeepsAHashAndAWrongPasswordIsRefused) {
  RawClient c(s.game());
  ASSERT_EQ(Login(c, "carol", kPassword).uiResult, LoginResult_Success);
  EXPECT_EQ(Login(c, "carol", kWrong).uiResult, LoginResult_WrongPassword);
  EXPECT_EQ(Login(c, "carol", "short").uiResult, LoginResult_BadPassword);
  // 16 bytes pass the check that stops "short" but are too few for a guest secret. The next line
  // expects the same for an unknown name, so the answer does not depend on the account existing.
  EXPECT_EQ(Login(c, "carol", "sixteen byte key").uiResult, LoginResult_ShortSecret);
  EXPECT_EQ(Login(c, "newcomer", "sixteen byte key").uiResult, LoginResult_ShortSecret);
  EXPECT_EQ(Login(c, "", kPassword).uiResult, LoginResult_BadName);
  // The refusals in between must not have changed or locked the account.
  EXPECT_EQ(Login(c, "carol", kPassword).uiResult, LoginResult_Success);
  // A chosen password is Argon2id, whatever its length (8 bytes and up), and logs in so.
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT,
         C2LAccountCreate{.szName = "erin", .szPassword = "erin pw!"});
  ASSERT_EQ(c.Expect<L2CAccountCreateResult>(MsgEnum::LOGIN_ACK_CLIENT_CREATE_ACCOUNT)->uiResult,
            LoginResult_Success);
  // Eight bytes would be too short for a guest secret, but this account was created with a chosen
  // password, so the same login request accepts it.
  EXPECT_EQ(Login(c, "erin", "erin pw!").uiResult, LoginResult_Success);
  EXPECT_EQ(Login(c, "erin", "erin pw?").uiResult, LoginResult_WrongPassword);

  s.server.reset();  // the store is read by the test alone now
  std::string path = s.dir.Path("orbit.db");
  server::Store store(path);
  auto carol = store.FindAccount("carol");
  ASSERT_TRUE(carol);
  EXPECT_EQ(carol->hashKind, server::HashKind::GuestKey);
  EXPECT_EQ(carol->passwordHash.size(), 64u);
  EXPECT_EQ(carol->passwordHash.find(kPassword), std::string::npos);
  // The guest key is kept outside the database, in a file whose path is derived from the
  // database's.
  std::vector<uint8_t> key = server::KeyFile(server::Store::GuestKeyPath(path), 32, {}, false);
  // The first argument is a fresh secret unrelated to the server's, so the checks below show that
  // guest hashes depend on the second one, the key, alone.
  server::Trust trust(server::Trust::FreshSecret(), key);
  EXPECT_TRUE(trust.VerifyGuest(carol->passwordHash, kPassword));
  EXPECT_FALSE(trust.VerifyGuest(carol->passwordHash, kWrong));
  // Keyed: another key makes another hash of the same secret.
  EXPECT_FALSE(server::Trust(server::Trust::FreshSecret(), server::Trust::FreshSecret())
                   .VerifyGuest(carol->passwordHash, kPassword));
  auto erin = store.FindAccount("erin");
  ASSERT_TRUE(erin);
  EXPECT_EQ(erin->hashKind, server::HashKind::Argon2id);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(erin->passwordHash.rfind("$argon2id$", 0), 0u) << erin->passwordHash;
  EXPECT_TRUE(server::Trust::VerifyPassword(erin->passwordHash, "erin pw!"));
}

// Sends secrets through several requests, gathers the server's own keys as hex, and searches the
// whole log for each of them.
TEST_F(Trust, NothingSecretReachesTheServersLog) {
  RawClient c(s.game());
  L2CGuestLoginResult login = Login(c, "dave", kPassword);
  EXPECT_EQ(Login(c, "dave", "a wrong password, also secret, 32+ bytes").uiResult,
            LoginResult_WrongPassword);
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT,
         C2LAccountCreate{.szName = "erin", .szPassword = "erin's own password"});
  ASSERT_TRUE(c.Expect<L2CAccountCreateResult>(MsgEnum::LOGIN_ACK_CLIENT_CREATE_ACCOUNT));
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_VERIFY_PAY_PLATFORM_IOS,
         C2LVerifyPayPlatformIos{.receiptData = "receipt-secret-bytes"});
  ASSERT_TRUE(c.Expect<L2CVerifyPayPlatformIosResoult>(
      MsgEnum::LOGIN_ACK_CLIENT_VERIFY_PAY_PLATFORM_IOS_RESULT));
  ASSERT_EQ(Enter(c, login.uiAccountId, login.uiTime, login.szSign), EnterResult_Success);
  std::string forged = login.szSign;
  forged[0] = forged[0] == '0' ? '1' : '0';
  // The connection is already in the game, but the changed digit makes this a new, wrong
  // signature, so the answer is BadSignature and not Used.
  EXPECT_EQ(Enter(c, login.uiAccountId, login.uiTime, forged), EnterResult_BadSignature);

  std::vector<uint8_t> secret;
  // Has to come before the reset below, as it reads the secret through the running server.
  s.server->Run([&](server::Store& store) {
    secret = store.SecretOrCreate(server::Trust::SecretSize(), {});
  });
  std::string secretHex(secret.size() * 2, '\0');
  // sodium_bin2hex also writes a closing NUL, so it needs two characters per byte plus one. The
  // extra one lands on the string's own terminator; 32 bytes would take 65.
  sodium_bin2hex(secretHex.data(), secretHex.size() + 1, secret.data(), secret.size());
  std::vector<uint8_t> guestKey =
      server::KeyFile(server::Store::GuestKeyPath(s.dir.Path("orbit.db")), 32, {}, false);
  std::string guestKeyHex(guestKey.size() * 2, '\0');
  sodium_bin2hex(guestKeyHex.data(), guestKeyHex.size() + 1, guestKey.data(), guestKey.size());
  s.server.reset();

  // Read after the server is gone, so lines written while it stops are searched too.
  std::string text = s.log.Text();
  // An empty log would pass every check below, so it must first be shown to hold something.
  ASSERT_NE(text.find("account"), std::string::npos);
  // Several entries are only the beginning of what was sent, so a secret logged in shortened form
  // is found as well.
  for (const std::string& secretText :
       {std::string(kPassword), std::string("a wrong password"), std::string("erin's own"),
        std::string("receipt-secret"), login.szSign, forged, secretHex, guestKeyHex,
        std::string("$argon2")}) {
    EXPECT_EQ(text.find(secretText), std::string::npos) << secretText;
  }
}

}  // namespace
}  // namespace orbit::testing
