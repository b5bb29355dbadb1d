/*
 * Checks that the message table, the codec definitions, the identifier names and the protocol
 * document agree with one another. Fixed numbers are compared with a literal list, while the other
 * tests walk the live table, so a new row is checked without editing them. Small helpers read
 * meaning out of names: the second character marks a definition as a message, the letters around
 * it name the two ends, and RouteOf does the same for identifier names.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "orbit/protocol/Definitions.hpp"
#include "orbit/protocol/MessageTable.hpp"

namespace orbit {
namespace {

// An expected row. When definition is null, the number must be listed among the identifiers
// without a codec entry and must have no row in the table.
struct GivenIdentifier {
  uint16_t id;
  const char* name;
  const char* definition;  // null: no codec entry
};

// The numbers fixed before the rest; they must never move.
const GivenIdentifier kGiven[] = {
    {1001, "CLIENT_AND_LOGIN_HEART_BEAT", "NullStruct"},
    {1002, "LOGIN_ACK_CLIENT_HEART_BEAT", "NullStruct"},
    {1003, "CLIENT_REQUEST_LOGIN_GAME_LIST", nullptr},
    {1004, "LOGIN_ACK_CLIENT_GAME_LIST", nullptr},
    {1005, "CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT", "C2LAccountCreate"},
    {1006, "LOGIN_ACK_CLIENT_CREATE_ACCOUNT", "L2CAccountCreateResult"},
    {1007, "CLIENT_REQUEST_LOGIN_GUEST_LOGIN", "C2LGuestLogin"},
    {1008, "LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT", "L2CGuestLoginResult"},
    {1009, "CLIENT_NOTIFY_LOGIN_VERSION_ID", nullptr},
    {1010, "LOGIN_ACK_CLIENT_CHECK_VERSION_RESULT", nullptr},
    {1011, "CLIENT_REQUEST_LOGIN_QVSDK_LOGIN", "C2LQvSdkLogin"},
    {1012, "LOGIN_ACK_CLIENT_GUEST_QVSDK_RESULT", "L2CQvSdkLoginResult"},
    {1013, "CLIENT_REQUEST_LOGIN_ENTER", "C2LRequestEnter"},
    {1014, "LOGIN_ACK_CLIENT_ENTER_RESULT", "L2CAckEnterResult"},
    {1015, "LOGIN_SEND_CLIENT_AVATAR_INFO", "L2CSendAvatarInfo"},
    {1016, "LOGIN_NOTIFY_CLIENT_AVATAR_INFO", "L2CUpdateAvatarInfo"},
    {1017, "CLIENT_REQUEST_LOGIN_SET_NAME", "C2LRequestSetName"},
    {1018, "LOGIN_ACK_CLIENT_SET_NAME_RESULT", "L2CAckSetNameResult"},
    {1019, "CLIENT_REQUEST_LOGIN_HANDLE_ROOM", "C2LRequestHandleRoom"},
    {1020, "LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT", "L2CAckHandleRoomResult"},
    {1021, "LOGIN_NOTIFY_CLIENT_ENTER_ROOM", "L2CNotifyEnterRoom"},
    {1022, "CLIENT_REQUEST_LOGIN_RANKLIST", "C2LRequestRankList"},
    {1023, "LOGIN_ACK_CLIENT_RANKLIST_RESULT", "L2CAckRankListResult"},
    {1024, "LOGIN_SEND_CLIENT_ITEM_INFO", "L2CSendItemInfo"},
    {1025, "LOGIN_NOTIFY_CLIENT_UPDATE_ITEM", "L2CNotifyUpdateItem"},
    {1026, "CLIENT_REQUEST_LOGIN_MOVE_ITEM", "C2LRequestMoveItem"},
    {20028, "RELATION_ACK_CLIENT_RELATION_PAGE_RESULT", "R2CAckRelationPageResult"},
};

// A linear search that returns null when the number is absent. The result points into the list
// returned by IdentifiersWithoutCodecEntry, so that list has to outlive the call.
const UncodedIdentifier* FindUncoded(uint16_t id) {
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    if (ToWire(u.id) == id) return &u;
  }
  return nullptr;
}

// The length test comes first, so reading index 1 is valid even for an empty name. "C2LGuestLogin"
// passes, while "NullStruct" and "stItemInfo" have another second character and count as plain
// records.
bool IsMessage(std::string_view definition) {
  return definition.size() > 3 && definition[1] == '2';  // C2L, L2C, C2G, G2C, C2R, R2C
}

// An unknown letter gives an empty string, which equals none of the server names.
std::string_view ServerOfPrefix(char letter) {
  return letter == 'L' ? "login" : letter == 'G' ? "game" : letter == 'R' ? "relation" : "";
}

// Gives "client to login" or "login to client". The document test searches for this wording, so
// changing it means changing the document too.
std::string DirectionText(const Route& route) {
  return route.fromClient ? "client to " + std::string(route.server)
                          : std::string(route.server) + " to client";
}

TEST(MessageTable, GivenNumbersAreUnchanged) {
  for (const GivenIdentifier& given : kGiven) {
    SCOPED_TRACE(given.name);
    const MessageTableRow* row = gMessageTable().FindRow(given.id);
    if (given.definition == nullptr) {
      EXPECT_EQ(row, nullptr);
      const UncodedIdentifier* uncoded = FindUncoded(given.id);
      // An assertion that ends the test, because the next line dereferences the pointer.
      ASSERT_NE(uncoded, nullptr);
      EXPECT_EQ(uncoded->name, given.name);
    } else {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->name, given.name);
      EXPECT_EQ(row->entry->name, given.definition);
    }
  }
}

TEST(MessageTable, EveryMessageDefinitionHasExactlyOneIdentifier) {
  for (const CodecEntry* entry : AllDefinitions()) {
    size_t rows = 0;
    // The comparison yields 0 or 1, so this counts the rows that point at this very entry, by
    // address and not by name.
    for (const MessageTableRow& row : gMessageTable().Rows()) rows += row.entry == entry;
    // A message belongs to one identifier, NullStruct serves the two heartbeat numbers 1001 and
    // 1002, and a record that is merely nested in messages must have no row.
    size_t expected = IsMessage(entry->name) ? 1 : entry->name == "NullStruct" ? 2 : 0;
    EXPECT_EQ(rows, expected) << entry->name;
  }
  // The opposite direction: looking up a row's definition by name must lead back to the same entry
  // object.
  for (const MessageTableRow& row : gMessageTable().Rows()) {
    EXPECT_EQ(FindDefinition(row.entry->name), row.entry) << row.name;
  }
}

// The name says who sends and to which server; the definition prefix, the channel and the
// number range must all agree with it.
TEST(MessageTable, NameDefinitionChannelAndRangeAgree) {
  for (const MessageTableRow& row : gMessageTable().Rows()) {
    SCOPED_TRACE(row.name);
    Route route = RouteOf(row.name);
    ASSERT_FALSE(route.server.empty());
    std::string_view def = row.entry->name;
    // NullStruct carries no direction or server in its name, so its rows skip this comparison and
    // are checked by channel and range alone.
    if (IsMessage(def)) {
      EXPECT_EQ(route.fromClient, def[0] == 'C');
      // The server's letter is third when the client sends and first otherwise: C2L and L2C both
      // give 'L', hence "login".
      EXPECT_EQ(route.server, ServerOfPrefix(route.fromClient ? def[2] : def[0]));
    }
    EXPECT_EQ(row.channel, route.server == "relation" ? Channel::IM : Channel::Game);
    uint16_t id = ToWire(row.id);
    // With the bound of 9000 below, the ranges are 1001 to 10000 for login, 10001 to 19000 for
    // game and 20001 to 29000 for relation.
    uint16_t first = route.server == "login" ? 1001 : route.server == "game" ? 10001 : 20001;
    EXPECT_GE(id, first);
    EXPECT_LT(id, first + 9000);
  }
}

TEST(MessageTable, FindsRowsByIdentifierAndByName) {
  const MessageTableRow* row = gMessageTable().FindRow(20016);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "CLIENT_REQUEST_RELATION_SEEKBYID");
  // FindByName accepts the definition's name as well as the identifier's, and both must return the
  // same row object.
  EXPECT_EQ(gMessageTable().FindByName("C2RRequestSeekByID"), row);
  EXPECT_EQ(gMessageTable().FindByName("CLIENT_REQUEST_RELATION_SEEKBYID"), row);
  EXPECT_EQ(gMessageTable().FindRow(1003), nullptr);
  EXPECT_EQ(gMessageTable().FindRow(20024), nullptr);
}

// The sender and the server are judged separately: "CLIENT" alone is from the client yet has an
// empty server, and an unrecognised name yields false and an empty server.
TEST(MessageTable, RoutesReadTheSenderFirst) {
  struct Case {
    const char* name;
    bool fromClient;
    const char* server;
  };
  const Case cases[] = {
      {"CLIENT_AND_LOGIN_HEART_BEAT", true, "login"},
      {"CLIENT_NOTIFY_LOGIN_GUIDE_OVER", true, "login"},
      {"CLIENT_REQUEST_GAME_ENTER_SERVER", true, "game"},
      {"GAME_ACK_CLIENT_DIE_INFO", false, "game"},
      {"RELATION_SEND_CLIENT_PLAYER_INFO", false, "relation"},
      {"SOMETHING_ELSE", false, ""},
      {"CLIENT", true, ""},
  };
  for (const Case& c : cases) {
    Route route = RouteOf(c.name);
    EXPECT_EQ(route.fromClient, c.fromClient) << c.name;
    EXPECT_EQ(route.server, c.server) << c.name;
  }
}

// docs/protocol.md carries the whole table; it must not drift from the code.
TEST(MessageTable, TheProtocolDocumentListsEveryIdentifier) {
  // The variable must be set in the test's environment. The assertion after it stops the test
  // before a null pointer could be turned into a string.
  const char* root = std::getenv("ORBIT_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  std::ifstream file(std::string(root) + "/docs/protocol.md");
  ASSERT_TRUE(file) << "docs/protocol.md is missing";
  std::stringstream text;
  text << file.rdbuf();
  std::string doc = text.str();

  for (const MessageTableRow& row : gMessageTable().Rows()) {
    std::ostringstream line;
    // The full row is rebuilt with its closing bar and line break, so spacing and column order in
    // the document count. Row order does not, because each search starts at the top of the text.
    line << "| " << ToWire(row.id) << " | `" << row.name << "` | "
         << DirectionText(RouteOf(row.name)) << " | `" << row.entry->name << "` | "
         << (row.channel == Channel::IM ? "IM" : "game") << " |\n";
    EXPECT_NE(doc.find(line.str()), std::string::npos) << "missing row: " << line.str();
  }
  // These rows name the definition planned in the list but say "no codec entry", and their channel
  // column is the fixed word "game".
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    std::ostringstream line;
    line << "| " << ToWire(u.id) << " | `" << u.name << "` | " << DirectionText(RouteOf(u.name))
         << " | `" << u.definition << "`, no codec entry | game |\n";
    EXPECT_NE(doc.find(line.str()), std::string::npos) << "missing row: " << line.str();
  }
}

}  // namespace
}  // namespace orbit
