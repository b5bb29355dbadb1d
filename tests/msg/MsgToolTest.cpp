/*
 * Runs the command-line message tool in process: a list of arguments goes in, and the exit code
 * and the text of two string streams come back for checking. Bad input is expected to give code 1
 * with one line on the error stream, wrong usage code 2, and success code 0 with the result on the
 * output stream. The round-trip tests pass the JSON printed by decode straight back to encode and
 * compare hex with hex.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FieldFiller.hpp"
#include "Hex.hpp"
#include "MsgTool.hpp"
#include "orbit/protocol/Definitions.hpp"
#include "orbit/protocol/MessageTable.hpp"

namespace orbit::msg {
namespace {

struct Result {
  int code;
  std::string out;
  std::string err;
};

// The arguments are views, so the strings behind them must live until the call returns. They start
// at the subcommand; the program name is not among them.
Result RunTool(std::vector<std::string_view> args) {
  std::ostringstream out;
  std::ostringstream err;
  int code = RunMsgTool(args, out, err);
  return {code, out.str(), err.str()};
}

std::string Joined(const std::vector<std::string_view>& args) {
  std::string text = "orbit-msg";
  for (std::string_view a : args) text.append(" ").append(a);
  return text;
}

TEST(MsgTool, BadInputGivesOneLineNamingTheProblem) {
  struct Case {
    std::vector<std::string_view> args;
    const char* message;
  };
  // Nested far beyond any record (before the bound, deep enough to overflow the stack), and
  // a value far longer than an error line may echo.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Builds an array of 40001 ones, about 80 KB of JSON, for a field that takes a string. The error
  // line has to cut it short.
  std::string longArray = R"({"szUserName":[)";
  for (int i = 0; i < 40000; ++i) longArray += "1,";
  longArray += "1]}";
  // message is a part of the expected error line. The arguments are views into deep and longArray,
  // so those must outlive this table. Several range cases sit one step outside the type: 256 for
  // u8, 32768 for s16, 4294967296 (2^32) for u32. In "01 0g" the position counts from one and
  // includes the space, so g is at 5. In the 1013 case the length prefix 0500 promises five bytes
  // and two follow.
  const Case cases[] = {
      {{"encode", "C2LRequestRankList", deep}, "bad JSON: nested deeper than 64 levels"},
      {{"encode", "C2LRequestSetName", longArray},
       "field szUserName: expected a string, got array [1,1,1,"},
      {{"encode", "C2LRequestRankList", R"({"uiStart":1e99999})"},
       "bad JSON: number overflow parsing '1e99999'"},
      {{"encode", "C2LRequestRankList", R"({"uiStart":1,"uiStart":2})"},
       R"(bad JSON: key "uiStart" appears twice in one object)"},
      {{"encode", "1015", R"({"AvatarInfo":{"uiExp":1,"uiExp":1}})"},
       R"(bad JSON: key "uiExp" appears twice in one object)"},
      {{"decode", "9999", "00"}, "unknown message id 9999"},
      {{"decode", "70000", "00"}, "unknown message id 70000"},
      {{"decode", "1003", "00"}, "message id 1003 (CLIENT_REQUEST_LOGIN_GAME_LIST) has no codec"},
      {{"encode", "C2LVersionId"}, "C2LVersionId has no codec entry"},
      {{"encode", "NoSuchThing"}, "unknown message or definition 'NoSuchThing'"},
      {{"decode", "1023", "01 0g"}, "bad hex string: 'g' at position 5 is not a hex digit"},
      {{"decode", "1023", "012"}, "bad hex string: odd number of hex digits"},
      {{"decode", "1023", "0100"},
       "body too short for 1023 LOGIN_ACK_CLIENT_RANKLIST_RESULT (L2CAckRankListResult)"},
      {{"decode", "L2CAckRankListResult", "00000000 00000000 ffff"},
       "body too short for L2CAckRankListResult"},
      {{"decode", "1013", "0000000000000000 00000000 0500 6162"},
       "body too short for 1013 CLIENT_REQUEST_LOGIN_ENTER (C2LRequestEnter)"},
      {{"encode", "C2LRequestRankList", R"({"uiStart":1,"uiBogus":2})"},
       R"(C2LRequestRankList has no field "uiBogus")"},
      {{"encode", "1015", R"({"AvatarInfo":{"bogus":1}})"},
       R"(AvatarInfo (stAvatarInfo) has no field "bogus")"},
      {{"encode", "1023", R"({"sRankList":[{},{"rank":1}]})"},
       R"(sRankList[1] (stRankAvatarInfo) has no field "rank")"},
      {{"encode", "1015", R"({"uiTimeZone":256})"},
       "field uiTimeZone: 256 is out of range for u8 (0 to 255)"},
      {{"encode", "L2CGuestLoginResult", R"({"uiResult":32768})"},
       "field uiResult: 32768 is out of range for s16 (-32768 to 32767)"},
      {{"encode", "L2CQvSdkLoginResult", R"({"uiResult":-1})"},
       "field uiResult: -1 is out of range for u16 (0 to 65535)"},
      {{"encode", "G2CAckClientEliminate", R"({"cupChange":2147483648})"},
       "field cupChange: 2147483648 is out of range for s32"},
      {{"encode", "C2GEnterServerInfo", R"({"accountId":4294967296})"},
       "field accountId: 4294967296 is out of range for u32"},
      {{"encode", "C2RRequestSeekByID", R"({"uiPlayerId":"18446744073709551616"})"},
       R"(field uiPlayerId: "18446744073709551616" is out of range for u64)"},
      {{"encode", "C2RRequestSeekByID", R"({"uiPlayerId":18446744073709551616})"},
       "is out of range for u64"},
      {{"encode", "C2RRequestAddRoomMembers", R"({"members":["1",-2]})"},
       "field members[1]: -2 is out of range for u64"},
      {{"encode", "C2RRequestNeighbour", R"({"fLongitude":1e39})"},
       "field fLongitude: 1e+39 is out of range for float"},
      {{"encode", "C2LRequestRankList", R"({"uiStart":"1"})"},
       R"(field uiStart: expected a number, got string "1")"},
      {{"encode", "C2LRequestRankList", R"({"uiStart":1.5})"},
       "field uiStart: expected a whole number"},
      {{"encode", "C2RRequestSeekByID", R"({"uiPlayerId":"12a"})"},
       "field uiPlayerId: expected a number or a string of decimal digits"},
      {{"encode", "C2LRequestSetName", R"({"szUserName":7})"},
       "field szUserName: expected a string, got number 7"},
      {{"encode", "1015", R"({"AvatarInfo":[]})"}, "field AvatarInfo: expected an object"},
      {{"encode", "1024", R"({"sItemInfoVec":{}})"}, "field sItemInfoVec: expected an array"},
      {{"encode", "C2LRequestRankList", "[1]"}, "C2LRequestRankList: expected an object"},
      {{"encode", "C2LRequestRankList", "{"}, "bad JSON: parse error at line 1, column 2"},
  };
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    SCOPED_TRACE(Joined(c.args));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("orbit-msg: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The first newline must be the last character, which means one line, properly ended. For an
    // empty err both sides would be npos and match; the prefix check above excludes that case.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
    EXPECT_LT(r.err.size(), 400u) << "an error line echoes too much";
  }
}

// A text whose bytes are not UTF-8 cannot be a JSON string: it is written as hex, said so,
// and read back to the same bytes.
TEST(MsgTool, TextThatIsNotUtf8IsNotedAndSurvivesBothWays) {
  // Length 5 as a little-endian u16, then ff fe 41 c3 28. The bytes ff and fe occur nowhere in
  // UTF-8, and c3 needs a continuation byte after it, which 28 is not.
  const std::string hex = "0500fffe41c328";
  Result decoded = RunTool({"decode", "C2LRequestSetName", hex});
  ASSERT_EQ(decoded.code, 0) << decoded.err;
  EXPECT_NE(decoded.out.find(R"("hex": "fffe41c328")"), std::string::npos) << decoded.out;
  // The note goes to the error stream and the code stays 0, so the output remains pure JSON that
  // encode can take as it is.
  EXPECT_EQ(decoded.err,
            "orbit-msg: note: field szUserName is not valid UTF-8: written as {\"hex\": ...}\n");
  Result encoded = RunTool({"encode", "C2LRequestSetName", decoded.out});
  ASSERT_EQ(encoded.code, 0) << encoded.err;
  EXPECT_EQ(encoded.out, hex + "\n");
}

// A NaN keeps its bits through JSON; the everyday quiet NaN stays "nan"; a number prints as
// the shortest text of the float, as the codec's own JSON does (0.1f as 0.1).
TEST(MsgTool, NanPayloadsSurviveBothWays) {
  Result plain = RunTool({"encode", "C2RRequestNeighbour", R"({"fLongitude":1.5})"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  // 1.5f is 0x3fc00000, so its four bytes appear as 0000c03f. Finding that pattern gives the
  // offset of fLongitude in the hex text without writing the record's layout into the test.
  size_t at = plain.out.find("0000c03f");
  ASSERT_NE(at, std::string::npos) << plain.out;
  struct Case {
    const char* bits;  // little-endian, as on the wire
    const char* json;
  };
  // 0x7fc00000 is the quiet NaN; 0x7fa00001 has the quiet bit clear and a payload, and 0xffc00000
  // differs from the first in the sign bit, so both need their bits spelled out. The comma in the
  // last case marks the end of the number: 0.10000000149 would not match.
  for (const Case& c : {Case{"0000c07f", R"("nan")"}, Case{"0100a07f", R"("nan:0x7fa00001")"},
                        Case{"0000c0ff", R"("nan:0xffc00000")"}, Case{"cdcccc3d", "0.1,"}}) {
    SCOPED_TRACE(c.json);
    // Drops the newline at the end and overwrites eight hex digits, the four bytes of the float,
    // in a fresh copy for each case.
    std::string hex = plain.out.substr(0, plain.out.size() - 1).replace(at, 8, c.bits);
    Result decoded = RunTool({"decode", "C2RRequestNeighbour", hex});
    ASSERT_EQ(decoded.code, 0) << decoded.err;
    EXPECT_NE(decoded.out.find(std::string(R"("fLongitude": )") + c.json), std::string::npos)
        << decoded.out;
    Result encoded = RunTool({"encode", "C2RRequestNeighbour", decoded.out});
    EXPECT_EQ(encoded.out, hex + "\n") << encoded.err;
  }
}

TEST(MsgTool, UsageErrorsExitWithTwoAndShowTheUsage) {
  // Too few or too many arguments and an unknown subcommand are usage errors. encode with a name
  // but no JSON is not one: it encodes the defaults, as the next test expects.
  const std::vector<std::string_view> cases[] = {
      {},
      {"frobnicate"},
      {"decode", "1023"},
      {"list", "extra"},
      {"encode"},
      {"encode", "1022", "{}", "extra"},
  };
  for (const auto& args : cases) {
    Result r = RunTool(args);
    EXPECT_EQ(r.code, 2) << Joined(args);
    EXPECT_NE(r.err.find("usage: orbit-msg list"), std::string::npos) << Joined(args);
  }
  Result help = RunTool({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("orbit-msg decode ID|NAME HEX"), std::string::npos);
}

TEST(MsgTool, EncodeMergesTheJsonOverTheDefaults) {
  struct Case {
    std::vector<std::string_view> args;
    std::string hex;
  };
  // Fields the JSON leaves out keep their defaults. For 1015 the level 7 becomes 0700 after 10
  // zero bytes, with 98 zero bytes behind it. 12345678901234567890 is above 2^63 and equals
  // 0xab54a98ceb1f0ad2; as text or as a number it has to yield the same eight bytes. The members
  // list is a u16 count, 0200, followed by two u64 values.
  const Case cases[] = {
      {{"encode", "C2LRequestRankList", R"({"uiStart":1})"}, "0100000000000000"},
      {{"encode", "1022", R"({"uiRankType":1})"}, "0000000001000000"},
      {{"encode", "CLIENT_REQUEST_LOGIN_RANKLIST"}, "0000000000000000"},
      {{"encode", "C2LNotifyGuideOver"}, ""},
      {{"encode", "1001", "{}"}, "0000"},
      {{"encode", "1015", R"({"AvatarInfo":{"uiPlayerLevel":7}})"},
       std::string(20, '0') + "0700" + std::string(196, '0')},
      {{"encode", "C2RRequestSeekByID", R"({"uiPlayerId":"12345678901234567890"})"},
       "d20a1feb8ca954ab"},
      {{"encode", "C2RRequestSeekByID", R"({"uiPlayerId":12345678901234567890})"},
       "d20a1feb8ca954ab"},
      {{"encode", "L2CGuestLoginResult", R"({"uiResult":-1,"uiTime":1})"},
       "ffff" + std::string(16, '0') + "000000000000" + "01000000"},
      {{"encode", "C2RRequestAddRoomMembers", R"({"members":["1",2]})"},
       std::string(16, '0') + "00000000" + "0200" + "0100000000000000" + "0200000000000000"},
      {{"encode", "stItemInfo", R"({"m_nGrid":1000})"}, "0000000000000000e8030000"},
  };
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    EXPECT_EQ(r.code, 0) << Joined(c.args) << ": " << r.err;
    EXPECT_EQ(r.out, c.hex + "\n") << Joined(c.args);
  }
}

TEST(MsgTool, DecodePrintsFieldsInWireOrderWithU64AsDecimalText) {
  // One list row: player id 9 as a u64, then the two-byte text 6162 ("ab") behind its length 0200.
  // Near the end, fdffffff is -3 as a little-endian s32.
  const std::string row =
      "0900000000000000 02006162 0000 00 00 00000000 00000000 00000000 0e060000 fdffffff 0100";
  // The count 0100 and the row come last in this message and first in the game one below, with the
  // same two values 1 and 200. The order of the printed keys therefore shows whether decode
  // follows the wire.
  Result login = RunTool({"decode", "1023", "01000000 c8000000 0100 " + row});
  ASSERT_EQ(login.code, 0) << login.err;
  Result game =
      RunTool({"decode", "GAME_ACK_CLIENT_ALL_RANKLIST", "0100 " + row + " 01000000 c8000000"});
  ASSERT_EQ(game.code, 0) << game.err;
  for (const Result* r : {&login, &game}) {
    EXPECT_NE(r->out.find(R"("uiPlayerId": "9")"), std::string::npos) << r->out;
    EXPECT_NE(r->out.find(R"("nTowerWeekNum": -3)"), std::string::npos) << r->out;
    EXPECT_LT(r->out.find("uiRankType"), r->out.find("uiSelfRank"));
  }
  EXPECT_LT(login.out.find("uiSelfRank"), login.out.find("sRankList"));
  EXPECT_LT(game.out.find("sRankList"), game.out.find("uiRankType"));
}

TEST(MsgTool, DecodeNotesBytesAfterTheLastField) {
  // 70110100 is 0x00011170, or 70000, and aabb is left over. Extra bytes give a note and code 0,
  // whereas a body that ends too early is an error with code 1.
  Result r = RunTool({"decode", "1016", "0300 70110100 aabb"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(R"("uiValue": 70000)"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("2 bytes after the last field ignored"), std::string::npos) << r.err;
}

// decode then encode gives the same bytes back, for every definition: nothing is lost on the
// way through JSON, floats and u64 values above 2^63 included.
TEST(MsgTool, EveryDefinitionSurvivesJsonBothWays) {
  for (const CodecEntry* entry : AllDefinitions()) {
    SCOPED_TRACE(entry->name);
    RecordBox record = testing::FilledRecord(*entry, 7);
    BinaryWriter writer;
    entry->encode(writer, record.Get());
    std::string hex = ToHex(writer.Bytes());

    Result decoded = RunTool({"decode", entry->name, hex});
    // ASSERT returns from the whole test, so the loop stops at the first definition that cannot be
    // decoded; the trace names it.
    ASSERT_EQ(decoded.code, 0) << decoded.err;
    Result encoded = RunTool({"encode", entry->name, decoded.out});
    ASSERT_EQ(encoded.code, 0) << encoded.err;
    EXPECT_EQ(encoded.out, hex + "\n");
  }
}

TEST(MsgTool, ListShowsEveryIdentifier) {
  Result r = RunTool({"list"});
  ASSERT_EQ(r.code, 0);
  std::istringstream lines(r.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  size_t expected = gMessageTable().Rows().size() + IdentifiersWithoutCodecEntry().size();
  ASSERT_EQ(rows.size(), 1 + expected);  // a heading, then one line per identifier
  for (const MessageTableRow& row : gMessageTable().Rows()) {
    // Builds the start of the expected line: resize pads the number with spaces to seven columns
    // and the name follows, so 1023 is followed by three spaces and its name.
    std::string start = std::to_string(ToWire(row.id));
    start.resize(7, ' ');
    start += row.name;
    bool found = false;
    for (const std::string& line : rows) found |= line.rfind(start, 0) == 0;
    EXPECT_TRUE(found) << row.name;
  }
  EXPECT_NE(r.out.find("CLIENT_NOTIFY_LOGIN_VERSION_ID"), std::string::npos);
  EXPECT_NE(r.out.find("client to relation"), std::string::npos);
}

}  // namespace
}  // namespace orbit::msg
