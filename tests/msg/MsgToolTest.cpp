/*
 * Runs the orbit-msg command inside the test process by calling RunMsgTool with string streams,
 * then checks the exit code, the output text and the error text. Wire data is mostly written as
 * hex, so expected bytes can be read against the JSON they decode to, and several tests feed
 * decoded output back into encode to prove that no byte changes. Body tests come first, then whole
 * frames from hex, raw bytes or a recording, then the explain, fields and schema views. Tests that
 * need real files use a fixture whose directory goes away with it; the others keep everything in
 * memory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FieldFiller.hpp"
#include "Hex.hpp"
#include "JsonRecord.hpp"
#include "MsgTool.hpp"
#include "orbit/protocol/Definitions.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/MessageTable.hpp"
#include "orbit/util/BinaryWriter.hpp"

namespace orbit::msg {
namespace {

// What one run left behind. The tests expect code 0 for success, 1 for input that cannot be
// processed and 2 for a misused command line. A successful run may still put a note in err, so an
// empty err is checked separately where it matters.
struct Result {
  int code;
  std::string out;
  std::string err;
};

// The arguments are views, so the strings behind them must outlive the call; results such as
// decoded.out are therefore kept in named variables before being passed on. The input stands for
// standard input, which the cases select with "-".
Result RunTool(std::vector<std::string_view> args, const std::string& input = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  // The run must finish before the streams are read, so the code is stored first and the texts are
  // collected afterwards.
  int code = RunMsgTool(args, in, out, err);
  return {code, out.str(), err.str()};
}

// Rebuilds a command line for failure messages, so that a failing row of a table can be told from
// its neighbours. Arguments are joined with plain spaces and no quoting, so JSON or spaced hex
// would need quotes before being pasted into a shell.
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
  // The finished array holds 40001 ones, over 80000 characters, while the expected message quotes
  // just its start.
  std::string longArray = R"({"szUserName":[)";
  for (int i = 0; i < 40000; ++i) longArray += "1,";
  longArray += "1]}";
  // Range cases sit one step past a limit: 256 for u8, 32768 for s16, 18446744073709551616 (2 to
  // the 64th) for u64. In "01 0g" the bad digit is at position 5 because positions count from one
  // and include the space. Short bodies fail at different depths: "0100" ends inside the first
  // number, "ffff" announces 65535 rows with none following, and "0500 6162" announces five bytes
  // of text and gives two.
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
  // Output must stay empty on failure, so a script never takes half a result for a whole one. The
  // message is looked for as a substring because the prefix, and sometimes more detail, surrounds
  // it.
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    SCOPED_TRACE(Joined(c.args));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    // Calling rfind with start position 0 can match only at the very beginning, so this is a test
    // for the prefix.
    EXPECT_EQ(r.err.rfind("orbit-msg: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The first newline must also be the last character, which rules out both a second line and a
    // missing line end.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
    EXPECT_LT(r.err.size(), 400u) << "an error line echoes too much";
  }
}

// A text whose bytes are not UTF-8 cannot be a JSON string: it is written as hex, said so,
// and read back to the same bytes.
TEST(MsgTool, TextThatIsNotUtf8IsNotedAndSurvivesBothWays) {
  // The text length 0500 is 5 in little-endian order, followed by ff fe 41 c3 28. The byte ff
  // never occurs in UTF-8, and c3 opens a two-byte sequence that 28 cannot complete.
  const std::string hex = "0500fffe41c328";
  Result decoded = RunTool({"decode", "C2LRequestSetName", hex});
  ASSERT_EQ(decoded.code, 0) << decoded.err;
  EXPECT_NE(decoded.out.find(R"("hex": "fffe41c328")"), std::string::npos) << decoded.out;
  EXPECT_EQ(decoded.err,
            "orbit-msg: note: field szUserName is not valid UTF-8: written as {\"hex\": ...}\n");
  // The JSON from decode goes back in unedited, so encode has to accept the {"hex": ...} form
  // wherever it takes a text.
  Result encoded = RunTool({"encode", "C2LRequestSetName", decoded.out});
  ASSERT_EQ(encoded.code, 0) << encoded.err;
  EXPECT_EQ(encoded.out, hex + "\n");
}

// A NaN keeps its bits through JSON; the everyday quiet NaN stays "nan"; a number prints as
// the shortest text of the float, as the codec's own JSON does (0.1f as 0.1).
TEST(MsgTool, NanPayloadsSurviveBothWays) {
  // Encoding a known value is a way to find the field: 1.5 as a float is 0x3fc00000, which appears
  // as 0000c03f on the wire. The other fields keep their defaults, so the test needs no fixed
  // offset.
  Result plain = RunTool({"encode", "C2RRequestNeighbour", R"({"fLongitude":1.5})"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  size_t at = plain.out.find("0000c03f");
  ASSERT_NE(at, std::string::npos) << plain.out;
  struct Case {
    const char* bits;  // little-endian, as on the wire
    const char* json;
  };
  // Read backwards by bytes, the patterns are 0x7fc00000, 0x7fa00001, 0xffc00000 and 0x3dcccccd.
  // The second has its quiet bit clear and a payload, the third has its sign bit set, so neither
  // may shrink to plain "nan". The comma in "0.1," proves that the number stops there and does not
  // run on as 0.10000000149.
  for (const Case& c : {Case{"0000c07f", R"("nan")"}, Case{"0100a07f", R"("nan:0x7fa00001")"},
                        Case{"0000c0ff", R"("nan:0xffc00000")"}, Case{"cdcccc3d", "0.1,"}}) {
    SCOPED_TRACE(c.json);
    // Drops the newline that encode prints, then overwrites eight hex digits, which are the four
    // bytes of the float. The rest of the body stays as encoded, so the later comparison covers
    // the whole record.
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
  // Each row is wrong in its shape, before any message content matters: a missing or surplus
  // argument, an unknown word or option, or options that do not fit together. For example, "-"
  // needs --hex or --binary to say how standard input is to be read, --recording needs --frames,
  // and --hex excludes --binary. The first row is an empty command line.
  const std::vector<std::string_view> cases[] = {
      {},
      {"frobnicate"},
      {"decode", "1023"},
      {"list", "extra"},
      {"encode"},
      {"encode", "1022", "{}", "extra"},
      {"decode", "1023", "-"},
      {"decode", "--frames", "-"},
      {"decode", "--recording", "1023", "-"},
      {"decode", "--hex", "--binary", "1023", "-"},
      {"decode", "--frames", "--hex"},
      {"decode", "--bogus", "1023", "00"},
      {"fields"},
      {"schema", "extra"},
      {"dissector", "a.lua", "extra"},
  };
  for (const auto& args : cases) {
    Result r = RunTool(args);
    EXPECT_EQ(r.code, 2) << Joined(args);
    EXPECT_NE(r.err.find("usage: orbit-msg list"), std::string::npos) << Joined(args);
  }
  // Asking for help is a success, so the text is expected on standard output with code 0, unlike
  // the usage shown after a mistake.
  Result help = RunTool({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("orbit-msg decode ID|NAME HEX"), std::string::npos);
}

TEST(MsgTool, EncodeMergesTheJsonOverTheDefaults) {
  struct Case {
    std::vector<std::string_view> args;
    std::string hex;
  };
  // Fields left out of the JSON keep their defaults, and with no JSON at all the whole record is
  // default. In the 1015 row the level 7 lands after 10 zero bytes, and 98 more follow it.
  // 12345678901234567890 is above 2 to the 63rd, so it would not fit a signed 64-bit number;
  // quoted or bare, it must give the same bytes. In the members row, 0200 is the element count
  // ahead of two u64 values.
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
  // One ranking row, shared by two messages: player id 9, the two-byte name "ab", zeros, then
  // 0e060000 for 1550, fdffffff for -3 and rank 1. Spaces are there for the reader; the hex parser
  // skips them.
  const std::string row =
      "0900000000000000 02006162 0000 00 00 00000000 00000000 00000000 0e060000 fdffffff 0100";
  // The login message puts its two numbers before the list, the game message puts them after it.
  // The same row therefore has to be found at different offsets.
  Result login = RunTool({"decode", "1023", "01000000 c8000000 0100 " + row});
  ASSERT_EQ(login.code, 0) << login.err;
  Result game =
      RunTool({"decode", "GAME_ACK_CLIENT_ALL_RANKLIST", "0100 " + row + " 01000000 c8000000"});
  ASSERT_EQ(game.code, 0) << game.err;
  for (const Result* r : {&login, &game}) {
    // The id is expected in quotes, since many JSON readers hold numbers as doubles and lose
    // digits above 2 to the 53rd. Narrower integers stay plain numbers, as the next check shows.
    EXPECT_NE(r->out.find(R"("uiPlayerId": "9")"), std::string::npos) << r->out;
    EXPECT_NE(r->out.find(R"("nTowerWeekNum": -3)"), std::string::npos) << r->out;
    EXPECT_LT(r->out.find("uiRankType"), r->out.find("uiSelfRank"));
  }
  // Position in the printed text stands for order on the wire: the list comes last in one message
  // and first in the other, so printing in one fixed or sorted order would fail one of these
  // checks.
  EXPECT_LT(login.out.find("uiSelfRank"), login.out.find("sRankList"));
  EXPECT_LT(game.out.find("sRankList"), game.out.find("uiRankType"));
}

TEST(MsgTool, DecodeNotesBytesAfterTheLastField) {
  // 70110100 is 0x00011170, which is 70000. The two bytes aabb lie beyond the last field; they
  // earn a note on the error stream but leave the exit code at 0.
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
    // The expected bytes come straight from the codec entry and not from the tool, so an encode
    // and a decode that were wrong in matching ways would still be caught against them.
    RecordBox record = testing::FilledRecord(*entry, 7);
    BinaryWriter writer;
    entry->encode(writer, record.Get());
    std::string hex = ToHex(writer.Bytes());

    // The definition's name serves as the message argument, so definitions can be tested without
    // having a message id.
    Result decoded = RunTool({"decode", entry->name, hex});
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
  // The list draws on three sources: the game's message table, the host's own messages, and
  // identifiers that have no codec entry. A new source of rows in the tool has to be added to this
  // sum too.
  size_t expected = gMessageTable().Rows().size() + HostMessageRows().size() +
                    IdentifiersWithoutCodecEntry().size();
  ASSERT_EQ(rows.size(), 1 + expected);  // a heading, then one line per identifier
  for (const MessageTableRow& row : gMessageTable().Rows()) {
    std::string start = std::to_string(ToWire(row.id));
    // Pads the number to a column of seven characters, so 10900 is followed by two spaces before
    // its name. A change to the column width in the tool breaks this check and the two literal
    // rows below.
    start.resize(7, ' ');
    start += row.name;
    bool found = false;
    for (const std::string& line : rows) found |= line.rfind(start, 0) == 0;
    EXPECT_TRUE(found) << row.name;
  }
  EXPECT_NE(r.out.find("CLIENT_NOTIFY_LOGIN_VERSION_ID"), std::string::npos);
  EXPECT_NE(r.out.find("client to relation"), std::string::npos);
  EXPECT_NE(r.out.find("10900  G2HMatchSummary"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("10901  G2HClosing"), std::string::npos) << r.out;
}

// The host's closing message, kicked with the reason "kicked": what the input forms carry.
constexpr std::string_view kClosingHex = "0100000006006b69636b6564";
// Compared character for character with the tool's output, so the two-space indent and the final
// newline are part of the expectation. In the hex, 01000000 is the reason, 0600 the text length,
// and the last six bytes spell "kicked".
constexpr std::string_view kClosingJson = R"({
  "reason": 1,
  "text": "kicked"
}
)";

// Turns hex into raw bytes held in a string, ready for standard input or a file. Building from
// iterators keeps zero bytes, which a C string constructor would take as the end.
std::string Bytes(std::string_view hex) {
  std::vector<uint8_t> bytes = ParseHex(hex);
  return std::string(bytes.begin(), bytes.end());
}

// Puts the six-byte header, a u16 id and a u32 body length, before the body. FrameHex(1002,
// "0700") gives ea03 02000000 0700, eight bytes in all; the offsets expected in the stream tests
// follow from such sums.
std::string FrameHex(uint16_t id, std::string_view bodyHex) {
  return ToHex(MakeFrame(id, ParseHex(bodyHex)));
}

// A file of the test's own, removed with the fixture.
struct InputFiles : ::testing::Test {
  // Creates the directory on first use and replaces a file of the same name. Binary mode keeps
  // bytes such as 0a unchanged on every platform. The stream is a temporary, closed at the end of
  // its statement, so the content is on disk before the path is handed to the tool.
  std::string Write(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(dir);
    std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  // GoogleTest builds a new fixture for each test, so the directory is cleared after each one.
  // Removing a directory that was never created is not an error for remove_all.
  ~InputFiles() override { std::filesystem::remove_all(dir); }
  // The process id keeps test processes running at the same time out of each other's files. Tests
  // within one process share the path, which works because they run one after another.
  std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("orbit-msg-" + std::to_string(::getpid()));
};

// One body, each way it can be given: the same JSON from each.
TEST_F(InputFiles, EveryInputFormOfABodyDecodesAlike) {
  // Mixes spaces, a tab, a newline in the middle and one at the end, so the hex reader has to skip
  // all of these between digits.
  std::string spaced = "01 00 00 00\n06 00 6b 69\t63 6b 65 64\n";
  std::string hexFile = Write("body.hex", spaced);
  std::string binFile = Write("body.bin", Bytes(kClosingHex));
  struct Case {
    std::vector<std::string_view> args;
    std::string input;
  };
  // The rows also vary where the option stands, before or after the message id, and name the
  // message by number or by definition.
  const Case cases[] = {
      {{"decode", "10901", kClosingHex}, ""},
      {{"decode", "G2HClosing", kClosingHex}, ""},
      {{"decode", "--hex", "10901", "-"}, spaced},
      {{"decode", "10901", "--binary", "-"}, Bytes(kClosingHex)},
      {{"decode", "--hex", "10901", hexFile}, ""},
      {{"decode", "--binary", "10901", binFile}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    Result r = RunTool(c.args, c.input);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, kClosingJson);
    EXPECT_EQ(r.err, "");
  }
  // Raw bytes are not hex text, and a file that is not there is named.
  Result binaryAsHex = RunTool({"decode", "--hex", "10901", binFile});
  EXPECT_EQ(binaryAsHex.code, 1);
  EXPECT_NE(binaryAsHex.err.find("bad hex string"), std::string::npos) << binaryAsHex.err;
  std::string missing = (dir / "missing.bin").string();
  Result absent = RunTool({"decode", "--binary", "10901", missing});
  EXPECT_EQ(absent.code, 1);
  EXPECT_EQ(absent.err, "orbit-msg: cannot read " + missing + ": No such file or directory\n");
}

// Whole frames, one or a stream, from hex, raw bytes or a recording: each headed by its place
// and its message, the host's included, then its JSON.
TEST_F(InputFiles, FramesAreReadOneOrManyFromEachInputForm) {
  const std::string heartbeat = FrameHex(1002, "0700");
  const std::string closing = FrameHex(10901, kClosingHex);
  const std::string stream = heartbeat + closing;
  // The second frame starts at byte 8 because the first takes 6 bytes of header and 2 of body. The
  // body sizes in the headings leave the header out.
  const std::string expected =
      "frame 1 at byte 0: 1002 LOGIN_ACK_CLIENT_HEART_BEAT (NullStruct), 2 bytes of body\n"
      "{\n  \"uiToken\": 7\n}\n"
      "frame 2 at byte 8: 10901 G2HClosing, 12 bytes of body\n" +
      std::string(kClosingJson);
  const std::string recording =
      R"({"orbit-lobby":"recording","version":1,"language":"English","online":true,"startMs":5})"
      "\n"
      R"({"t":5,"command":"msgs"})"
      "\n"
      R"({"t":6,"inbound":{"channel":"game","id":1002,"body":"0700"}})"
      "\n"
      R"({"t":6,"frame":true})"
      "\n"
      R"({"t":9,"inbound":{"channel":"im","id":10901,"body":")" +
      std::string(kClosingHex) + "\"}}\n";
  std::string hexFile = Write("stream.hex", stream);
  std::string binFile = Write("stream.bin", Bytes(stream));
  std::string recFile = Write("run.jsonl", recording);
  struct Case {
    std::vector<std::string_view> args;
    std::string input;
    std::string out;
  };
  const Case cases[] = {
      {{"decode", "--frames", "--hex", "-"},
       closing,
       "frame 1 at byte 0: 10901 G2HClosing, 12 bytes of body\n" + std::string(kClosingJson)},
      {{"decode", "--frames", "--hex", "-"}, stream, expected},
      {{"decode", "--frames", "--binary", "-"}, Bytes(stream), expected},
      {{"decode", "--frames", "--hex", hexFile}, "", expected},
      {{"decode", "--frames", "--binary", binFile}, "", expected},
      {{"decode", "--frames", "--recording", recFile},
       "",
       "frame 1 at line 3 (t=6, game, in): 1002 LOGIN_ACK_CLIENT_HEART_BEAT (NullStruct), 2 bytes "
       "of body\n{\n  \"uiToken\": 7\n}\n"
       "frame 2 at line 5 (t=9, im, in): 10901 G2HClosing, 12 bytes of body\n" +
           std::string(kClosingJson)},
  };
  // Output and error text are compared whole, so a stray note or a missing line end fails the
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    Result r = RunTool(c.args, c.input);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

// A stream that goes wrong: the frames before the fault are decoded, a frame that cannot be
// is reported and the stream goes on, and an end inside a frame is said; the status is 1.
TEST(MsgTool, AFaultyStreamIsDecodedUpToItsFaultAndSaysWhere) {
  const std::string heartbeat = FrameHex(1002, "0700");
  struct Case {
    std::string stream;
    std::vector<std::string> decoded;  // the headings printed
    std::string err;
  };
  // Three extra bytes cannot hold a header, and a header announcing 2 bytes with 1 following is
  // cut short; both end the stream. An unknown id or a body too short for its message costs only
  // that frame, because its length still tells where the next one starts, and it keeps its number,
  // so the heartbeat after it is frame 2. In the last row 01001000 is 0x00100001, or 1048577, one
  // byte over the limit.
  const Case cases[] = {
      {heartbeat + heartbeat.substr(0, 6),
       {"frame 1 at byte 0"},
       "orbit-msg: 3 bytes at byte 8: a frame header cut short (a header is 6 bytes)\n"},
      {heartbeat + FrameHex(1002, "0700").substr(0, 12) + "07",
       {"frame 1 at byte 0"},
       "orbit-msg: the frame at byte 8 (id 1002) announces 2 bytes and 1 follow: cut short\n"},
      {FrameHex(9999, "00") + heartbeat,
       {"frame 2 at byte 7"},
       "orbit-msg: frame 1 at byte 0: unknown message id 9999, 1 byte of body\n"},
      {FrameHex(10901, "0100") + heartbeat,
       {"frame 2 at byte 8"},
       "orbit-msg: frame 1 at byte 0: body too short for 10901 G2HClosing: its 2 bytes end "
       "before the last field\n"},
      {heartbeat + "ea03" + "01001000",
       {"frame 1 at byte 0"},
       "orbit-msg: the frame at byte 8 (id 1002) announces 1048577 bytes, beyond the "
       "1048576-byte limit: the rest is not read\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stream);
    Result r = RunTool({"decode", "--frames", "--hex", "-"}, c.stream);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, c.err);
    // Every row holds one good heartbeat, before or after the fault, and its heading must still be
    // printed although the status is 1.
    for (const std::string& heading : c.decoded) {
      EXPECT_NE(r.out.find(heading + ": 1002 LOGIN_ACK_CLIENT_HEART_BEAT"), std::string::npos)
          << r.out;
    }
  }
  // An empty stream is valid and earns just a note with status 0. A recording whose first line is
  // not the expected heading is refused, even though that line is valid JSON.
  Result empty = RunTool({"decode", "--frames", "--binary", "-"}, "");
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.err, "orbit-msg: note: no frames\n");
  Result notRecording = RunTool({"decode", "--frames", "--recording", "-"}, "{\"t\":1}\n");
  EXPECT_EQ(notRecording.code, 1);
  EXPECT_EQ(notRecording.err, "orbit-msg: line 1: not an orbit-lobby recording (version 1)\n");
}

// --explain on the golden ranking row (tests/protocol/CommonRecordsTest.cpp) inside a frame:
// the header's two numbers, then each field's offset in the stream, type, bytes and value.
TEST(MsgTool, ExplainShowsOffsetTypeAndBytesBesideEachValue) {
  const std::string row =
      "88 77 66 55 44 33 22 11  02 00 61 62  07 00  01  02  03 00 00 00  04 00 00 00"
      "05 00 00 00  0e 06 00 00  fd ff ff ff  01 00";
  // The body is 4 + 4 + 2 bytes ahead of the row, 38 for the row and 2 left over, which makes the
  // 50 in the frame length.
  const std::string body = "01000000 c8000000 0100" + row + "aabb";
  Result r = RunTool({"decode", "--frames", "--explain", "--hex", "-"}, FrameHex(1023, body));
  ASSERT_EQ(r.code, 0) << r.err;
  // Offsets count from the start of the stream, so the first field stands at 6, after the header.
  // The row begins at 16 and ends 38 bytes later at 54, where the leftover bytes are shown. The
  // record line has no bytes of its own and shares its offset with its first field.
  EXPECT_EQ(r.out,
            "frame 1 at byte 0: 1023 LOGIN_ACK_CLIENT_RANKLIST_RESULT (L2CAckRankListResult), "
            "50 bytes of body\n"
            "offset  wire    bytes                     field\n"
            "     0  u16     ff 03                     frame id = 1023\n"
            "     2  u32     32 00 00 00               frame length = 50\n"
            "     6  u32     01 00 00 00               uiRankType = 1\n"
            "    10  u32     c8 00 00 00               uiSelfRank = 200\n"
            "    14  array   01 00                     sRankList: 1 × stRankAvatarInfo\n"
            "    16  record                              sRankList[0] (stRankAvatarInfo)\n"
            "    16  u64     88 77 66 55 44 33 22 11       uiPlayerId = 1234605616436508552\n"
            "    24  text    02 00 61 62                   szName = \"ab\"\n"
            "    28  u16     07 00                         uiLevel = 7\n"
            "    30  u8      01                            uiSex = 1\n"
            "    31  u8      02                            uiVIPLevel = 2\n"
            "    32  u32     03 00 00 00                   uiWeaponId = 3\n"
            "    36  u32     04 00 00 00                   uiClothesId = 4\n"
            "    40  u32     05 00 00 00                   uiHeadId = 5\n"
            "    44  u32     0e 06 00 00                   uiParam = 1550\n"
            "    48  s32     fd ff ff ff                   nTowerWeekNum = -3\n"
            "    52  u16     01 00                         uiRank = 1\n"
            "    54  rest    aa bb                     2 bytes after the last field, ignored as "
            "the client does\n");
}

// Long texts and arrays of numbers: the bytes column is cut, the value is whole; a text that
// is not UTF-8 shows its bytes.
TEST(MsgTool, ExplainCutsLongBytesAndShowsTextThatIsNotUtf8) {
  // Without a frame the offsets start at the body: 8 + 4 bytes come before the count at 12, and
  // the elements follow at 14 and 22. Eight bytes still fit the column uncut, and the largest u64
  // must print in full.
  Result members = RunTool({"decode", "--explain", "C2RRequestAddRoomMembers",
                            "0500000000000000 00000000 0200 0100000000000000 ffffffffffffffff"});
  ASSERT_EQ(members.code, 0) << members.err;
  EXPECT_NE(members.out.find("    12  array   02 00                     members: 2 × u64\n"
                             "    14  u64     01 00 00 00 00 00 00 00     members[0] = 1\n"
                             "    22  u64     ff ff ff ff ff ff ff ff     members[1] = "
                             "18446744073709551615\n"),
            std::string::npos)
      << members.out;
  // The length 0a00 is 10, so the field takes 12 bytes with its prefix. The column shows the first
  // seven and then the total in brackets, while the value gives all ten bytes as hex because ff is
  // not valid UTF-8.
  Result name = RunTool({"decode", "--explain", "C2LRequestSetName", "0a00 6162636465666768 ff41"});
  ASSERT_EQ(name.code, 0) << name.err;
  EXPECT_NE(name.out.find("     0  text    0a 00 61 62 63 64 65 .. (12) szUserName = hex "
                          "6162636465666768ff41 (not valid UTF-8)\n"),
            std::string::npos)
      << name.out;
}

TEST(MsgTool, FieldsListsAMessagesFieldsWithTheirTypes) {
  Result summary = RunTool({"fields", "10900"});
  ASSERT_EQ(summary.code, 0) << summary.err;
  // Only the first line is compared here, up to its newline; the field lines are looked up
  // separately below, so fields between them may change without touching this check.
  EXPECT_EQ(summary.out.substr(0, summary.out.find('\n')),
            "10900 G2HMatchSummary: game channel, server to host, at least 54 bytes");
  EXPECT_NE(summary.out.find("  rankList                           array of record MatchRankEntry\n"
                             "    uiOwnerId                        u64\n"
                             "    name                             text\n"),
            std::string::npos)
      << summary.out;
  EXPECT_NE(summary.out.find("  own                                record MatchSummary\n"
                             "    resultFlag                       s32\n"),
            std::string::npos)
      << summary.out;
  EXPECT_NE(summary.out.find("  livedNum                           s32\n"), std::string::npos);

  struct Case {
    std::string_view arg;
    std::string first;
  };
  // A size is exact when no field varies in length, as with the 12 bytes of stItemInfo. Otherwise
  // it is a minimum in which an array counts just its two-byte length: 8 + 4 + 2 gives the 14 of
  // the room members message.
  for (const Case& c : {
           Case{"stItemInfo", "stItemInfo: a record, 12 bytes"},
           Case{"C2LNotifyGuideOver",
                "1037 CLIENT_NOTIFY_LOGIN_GUIDE_OVER (C2LNotifyGuideOver): game channel, client "
                "to login, 0 bytes\n  (no fields)"},
           Case{"CLIENT_REQUEST_RELATION_ADD_ROOM_MEMBERS",
                "20033 CLIENT_REQUEST_RELATION_ADD_ROOM_MEMBERS (C2RRequestAddRoomMembers): IM "
                "channel, client to relation, at least 14 bytes"},
       }) {
    Result r = RunTool({"fields", c.arg});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind(c.first, 0), 0u) << r.out;
  }
  Result uncoded = RunTool({"fields", "1003"});
  EXPECT_EQ(uncoded.code, 1);
  EXPECT_NE(uncoded.err.find("has no codec entry"), std::string::npos);
}

// The schema names every message and definition, the host's among them, with the framing, and
// lists a record's fields in wire order with their types.
TEST(MsgTool, SchemaDescribesEveryMessageAndRecord) {
  Result r = RunTool({"schema"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Parsing the output first proves that it is valid JSON; the checks then go by key and do not
  // depend on its layout.
  Json schema = ParseJsonText(r.out);
  EXPECT_EQ(schema["byteOrder"], "little");
  EXPECT_EQ(schema["framing"]["header"].dump(),
            R"([{"name":"id","type":"u16"},{"name":"length","type":"u32"}])");
  EXPECT_EQ(schema["framing"]["maxBody"], kMaxFrameBody);
  size_t rows = gMessageTable().Rows().size() + HostMessageRows().size();
  ASSERT_EQ(schema["messages"].size(), rows);
  // Searches by id because the place of a message in the list is not part of what is promised. The
  // result must be checked against the end before it is used.
  auto closing = std::find_if(schema["messages"].begin(), schema["messages"].end(),
                              [](const Json& m) { return m["id"] == kHostClosingId; });
  ASSERT_NE(closing, schema["messages"].end());
  // Comparing the dumped text makes the order of keys part of the expectation, not just their
  // values.
  EXPECT_EQ(closing->dump(),
            R"({"id":10901,"name":"G2HClosing","definition":"G2HClosing","channel":"game",)"
            R"("from":"server","to":"host"})");
  EXPECT_EQ(schema["reserved"].size(), IdentifiersWithoutCodecEntry().size());
  std::vector<std::string> names;
  for (const Json& record : schema["records"]) names.push_back(record["name"]);
  for (const CodecEntry* entry : AllDefinitions()) {
    EXPECT_NE(std::find(names.begin(), names.end(), entry->name), names.end()) << entry->name;
  }
  for (std::string_view host :
       {"G2HMatchSummary", "MatchRankEntry", "MatchSummary", "G2HClosing"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), host), names.end()) << host;
  }
  // A loop that finds no match would check nothing, so it relies on the name checks above to prove
  // that this record is present. The array's element type is nested, while a plain record field
  // names its record directly.
  for (const Json& record : schema["records"]) {
    if (record["name"] != "G2HMatchSummary") continue;
    EXPECT_EQ(
        record["fields"].dump(),
        R"([{"name":"uiRoomId","type":"u64"},)"
        R"({"name":"rankList","type":"array","element":{"type":"record","record":"MatchRankEntry"}},)"
        R"({"name":"own","type":"record","record":"MatchSummary"},)"
        R"({"name":"ownRank","type":"s32"},{"name":"remainSecs","type":"u32"},)"
        R"({"name":"mode","type":"text"},{"name":"livedNum","type":"s32"}])");
  }
}

}  // namespace
}  // namespace orbit::msg
