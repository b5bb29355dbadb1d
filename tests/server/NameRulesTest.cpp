// The rules of account and player names: UTF-8 without refused characters, unique by their
// NFKC case-folded key, and the server's blocked-word check of the whole compacted name.

#include <gtest/gtest.h>

#include "EmbeddedServer.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/PlayerRules.hpp"
#include "server/store/Names.hpp"

namespace orbit::testing {
namespace {

using namespace orbit::common;
namespace names = server::names;

// Long enough to serve as a guest's secret. Two guests enter with it below, and the last test
// sends it as the wrong secret for an account made with another password.
constexpr const char* kSecret = "a host-made guest secret of 32+ bytes";

// Characters and Key must refuse the same names: each row checks that one has a value exactly when
// the other has. Compact is looser and drops characters that those two refuse.
TEST(Names, CharactersKeysAndCompactForms) {
  struct Case {
    const char* what;
    std::string name;
    // Counts code points, not bytes: "管理员" is 9 bytes and 3 characters.
    std::optional<size_t> characters;  // nothing: refused
    // Null in the refused rows, where there is no key to compare.
    const char* key;                   // when valid
  } cases[] = {
      {"ASCII", "Nova", 4, "nova"},
      {"CJK, 3 bytes each", "管理员", 3, "管理员"},
      {"a space inside", "Star Lord", 9, "star lord"},
      {"full-width Latin folds to ASCII", "\xEF\xBC\xA1lice", 5, "alice"},
      {"not UTF-8 (a lone continuation)", std::string("A\x80", 2), std::nullopt, nullptr},
      {"not UTF-8 (an overlong slash)", std::string("\xC0\xAF", 2), std::nullopt, nullptr},
      {"not UTF-8 (a surrogate)", std::string("\xED\xA0\x80", 3), std::nullopt, nullptr},
      {"a control (tab)", "tab\there", std::nullopt, nullptr},
      {"a C1 control", "a\xC2\x85z", std::nullopt, nullptr},
      {"zero-width space", "Ad\xE2\x80\x8Bmin", std::nullopt, nullptr},
      {"zero-width joiner", "a\xE2\x80\x8Dz", std::nullopt, nullptr},
      {"right-to-left override", "\xE2\x80\xAEnimdA", std::nullopt, nullptr},
      {"right-to-left isolate", "a\xE2\x81\xA7z", std::nullopt, nullptr},
      {"byte-order mark", "\xEF\xBB\xBFNova", std::nullopt, nullptr},
      {"Hangul filler (default-ignorable)", "\xE3\x85\xA4", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names::Characters(c.name), c.characters) << c.what;
    std::optional<std::string> key = names::Key(c.name);
    EXPECT_EQ(key.has_value(), c.characters.has_value()) << c.what;
    if (key && c.key != nullptr) {
      EXPECT_EQ(*key, c.key) << c.what;
    }
  }
  EXPECT_EQ(names::Key("Alice"), names::Key("alice"));
  // Folding must not merge names that differ in their letters.
  EXPECT_NE(names::Key("Alice"), names::Key("Alicia"));
  // The input holds three spaces, a zero-width space (U+200B) and a right-to-left override
  // (U+202E). All five go and the case is folded, leaving "admin".
  EXPECT_EQ(names::Compact(" Ad\xE2\x80\x8B m\xE2\x80\xAEin "), "admin");
}

// The check is called directly, without a server, so names that Key would refuse, such as one with
// a zero-width space, still reach the comparison.
TEST(Names, TheBlockedWordCheckComparesTheWholeCompactedName) {
  server::rules::BlockedWords blocked;  // the table holds "Admin" and "管理员"
  struct Case {
    const char* what;
    const char* name;
    bool blocked;
  } cases[] = {
      {"the word", "Admin", true},
      {"another case", "aDMIN", true},
      {"a space inside", "Ad min", true},
      {"spaces around", " Admin ", true},
      {"a zero-width space inside", "Ad\xE2\x80\x8Bmin", true},
      {"an ideographic space inside", "管\xE3\x80\x80理员", true},
      {"full-width", "\xEF\xBC\xA1\xEF\xBD\x84min", true},
      {"one more letter", "Adminx", false},
      {"inside a longer name", "TheAdmin", false},
  };
  for (const Case& c : cases) EXPECT_EQ(blocked.Blocks(c.name), c.blocked) << c.what;
}

// The fixture is built anew for each test, so a name taken in one test is free in the next.
class NameRules : public ::testing::Test {
 protected:
  // The connection must already be in the game, so the test calls GuestEnter on it first.
  uint16_t SetName(RawClient& c, const std::string& name) {
    c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_SET_NAME, C2LRequestSetName{.szUserName = name});
    return c.Expect<L2CAckSetNameResult>(MsgEnum::LOGIN_ACK_CLIENT_SET_NAME_RESULT)->uiResult;
  }
  // Each call uses a connection of its own and the same password, so only the name can change the
  // result.
  uint16_t Create(const std::string& name) {
    RawClient c(s.game());
    c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT,
           C2LAccountCreate{.szName = name, .szPassword = "a chosen password"});
    return c.Expect<L2CAccountCreateResult>(MsgEnum::LOGIN_ACK_CLIENT_CREATE_ACCOUNT)->uiResult;
  }
  EmbeddedServer s;
};

TEST_F(NameRules, PlayerNamesAreRefusedByTheirCharactersBlockedWordsAndKeys) {
  RawClient nova(s.game()), other(s.game());
  ASSERT_NE(GuestEnter(nova, "guest-nova", kSecret), 0u);
  ASSERT_NE(GuestEnter(other, "guest-other", kSecret), 0u);
  // An ASSERT, because the two Taken rows below mean something only while this player holds
  // "Nova".
  ASSERT_EQ(SetName(nova, "Nova"), SetNameResult_Success);
  struct Case {
    const char* what;
    // The bidi override literal is split in two because a hex escape takes every hex digit after
    // it: unsplit, the "a" of "avoN" would join \xAE.
    std::string name;
    eSetNameResult expected;
  } cases[] = {
      {"not UTF-8", std::string("N\xFFova", 5), SetNameResult_BadCharacters},
      {"a control", "No\x07va", SetNameResult_BadCharacters},
      {"zero-width space", "No\xE2\x80\x8Bva", SetNameResult_BadCharacters},
      {"bidi override",
       "\xE2\x80\xAE"
       "avoN",
       SetNameResult_BadCharacters},
      {"another's name in another case", "nova", SetNameResult_Taken},
      {"another's name full-width", "\xEF\xBC\xAEova", SetNameResult_Taken},
      {"a blocked word with a space", "Ad min", SetNameResult_Blocked},
      {"a blocked word in another case", "ADMIN", SetNameResult_Blocked},
      {"a blocked word with an ideographic space", "管\xE3\x80\x80理员", SetNameResult_Blocked},
      {"a free name", "Nova Two", SetNameResult_Success},
  };
  // The order of rows matters: the free name comes last and leaves this player called "Nova Two".
  for (const Case& c : cases) EXPECT_EQ(SetName(other, c.name), c.expected) << c.what;
  // A rename to another case of one's own name is the same key: allowed.
  EXPECT_EQ(SetName(nova, "NOVA"), SetNameResult_Success);
  // The table's last row gave this player "Nova Two", so this too only changes the case of its own
  // name.
  EXPECT_EQ(SetName(other, "nova two"), SetNameResult_Success);
}

TEST_F(NameRules, AccountNamesAreUniqueByKeyAndRefusedByTheirCharacters) {
  // Takes the key "alice", which the first two rows below run into.
  EXPECT_EQ(Create("Alice"), LoginResult_Success);
  struct Case {
    const char* what;
    std::string name;
    eLoginResult expected;
  } cases[] = {
      {"the same name in another case", "alice", LoginResult_NameTaken},
      {"full-width", "\xEF\xBC\xA1lice", LoginResult_NameTaken},
      {"not UTF-8", std::string("Al\xC3", 3), LoginResult_BadName},
      {"zero-width joiner", "Al\xE2\x80\x8Dice", LoginResult_BadName},
      {"bidi override",
       "\xE2\x80\xAE"
       "ecilA",
       LoginResult_BadName},
      {"a control", "Al\x1Bice", LoginResult_BadName},
      {"another name", "Alicia", LoginResult_Success},
  };
  for (const Case& c : cases) EXPECT_EQ(Create(c.name), c.expected) << c.what;
  // A guest login under another case of the name is that account: a wrong secret is refused.
  RawClient c(s.game());
  // "ALICE" folds to "alice", the account Create made with its own password. Were the name matched
  // byte for byte, it would be unknown, and this login would make a new guest account and succeed.
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
         C2LGuestLogin{.szName = "ALICE", .szPassword = kSecret, .uiServerId = 1});
  EXPECT_EQ(c.Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT)->uiResult,
            LoginResult_WrongPassword);
}

}  // namespace
}  // namespace orbit::testing
