/*
 * Plays a lobby session against an embedded server, copies its traffic history and rebuilds it as
 * TCP segments in a capture that tshark decodes with the Lua script. The output is cut into one
 * list of fields per frame, while each body is decoded again by the codec and walked by a visitor
 * that makes the same kind of list. The lists are compared by position, so order counts as much as
 * values. The history must be copied before the lobby ends, and the writer must be gone, its file
 * closed, before tshark starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Catalog.hpp"
#include "GuestAccount.hpp"
#include "Lobby.hpp"
#include "ServerLinks.hpp"
#include "orbit/protocol/FieldVisitor.hpp"
#include "orbit/protocol/Framing.hpp"

// The generated Lua dissector read by tshark: a lobby session against orbit-server, its frames
// in both directions and on both channels as the host session's traffic tap holds them, is
// written into a capture (one frame split across two segments, two frames in one segment) and
// every field tshark names must be the field the codec reads.

namespace orbit::msg {
namespace {

namespace fs = std::filesystem;

constexpr uint16_t kGamePort = 7001;  // the dissector's default ports
constexpr uint16_t kImPort = 7002;

// A classic pcap of Ethernet, IPv4 and TCP: one connection per channel, opened with a
// handshake, each direction's bytes numbered on.
class CaptureWriter {
 public:
  explicit CaptureWriter(const fs::path& path) : out_(path, std::ios::binary) {
    // The file and packet headers go out in the host's byte order, and a reader learns that order
    // from this magic number. Version 2.4 follows.
    Put32(0xa1b2c3d4);
    Put16(2);
    Put16(4);
    Put32(0);
    Put32(0);
    Put32(65535);
    Put32(1);  // Ethernet
    for (Connection& c : connections_) {
      // The handshake lets tshark follow each stream from its first byte. It uses up one number on
      // each side: the game client starts at 1000, and its first data byte is 1001.
      Packet(c, true, 0x02, {});   // SYN
      Packet(c, false, 0x12, {});  // SYN, ACK
      Packet(c, true, 0x10, {});   // ACK
    }
  }

  // One segment of a channel's stream, from the client (toServer) or to it.
  void Segment(Channel channel, bool toServer, std::span<const uint8_t> bytes) {
    Packet(connections_[channel == Channel::IM ? 1 : 0], toServer, 0x18, bytes);
  }

 private:
  struct Connection {
    uint16_t clientPort;
    uint16_t serverPort;
    uint32_t clientSeq;
    uint32_t serverSeq;
  };

  // Builds 54 bytes of headers and the payload in one zeroed buffer, so what is not set below is
  // zero. Packets of a connection must be made in the order they are sent, because each one moves
  // its sender's sequence number on.
  void Packet(Connection& c, bool toServer, uint8_t flags, std::span<const uint8_t> payload) {
    std::vector<uint8_t> p(14 + 20 + 20 + payload.size(), 0);
    p[11] = 1;  // source MAC 00:00:00:00:00:01
    p[12] = 0x08;
    uint8_t* ip = &p[14];
    // Both 20-byte headers count, the 14 Ethernet bytes do not. The total has to fit 16 bits; 9
    // payload bytes make 49.
    size_t ipLength = 20 + 20 + payload.size();
    ip[0] = 0x45;
    ip[2] = static_cast<uint8_t>(ipLength >> 8);
    ip[3] = static_cast<uint8_t>(ipLength);
    ip[8] = 64;
    ip[9] = 6;  // TCP
    uint8_t client[4] = {127, 0, 0, 1};
    uint8_t server[4] = {127, 0, 0, 2};
    std::memcpy(ip + 12, toServer ? client : server, 4);
    std::memcpy(ip + 16, toServer ? server : client, 4);
    // The checksum field is still zero while its header is summed as ten 16-bit words. Carries are
    // folded back in and the complement is stored: with 9 payload bytes the sum is 0x1833A, folded
    // 0x833B, stored 0x7CC4.
    uint32_t sum = 0;
    for (int i = 0; i < 20; i += 2) sum += (ip[i] << 8) | ip[i + 1];
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    ip[10] = static_cast<uint8_t>(~sum >> 8);
    ip[11] = static_cast<uint8_t>(~sum);
    uint8_t* tcp = ip + 20;
    uint16_t from = toServer ? c.clientPort : c.serverPort;
    uint16_t to = toServer ? c.serverPort : c.clientPort;
    uint32_t& seq = toServer ? c.clientSeq : c.serverSeq;
    uint32_t ack = (flags & 0x10) ? (toServer ? c.serverSeq : c.clientSeq) : 0;
    Big16(tcp, from);
    Big16(tcp + 2, to);
    Big32(tcp + 4, seq);
    Big32(tcp + 8, ack);
    tcp[12] = 5 << 4;
    tcp[13] = flags;
    Big16(tcp + 14, 65535);
    if (!payload.empty()) std::memcpy(tcp + 20, payload.data(), payload.size());
    // A SYN counts as one byte. Any gap or overlap here would look to tshark like lost or repeated
    // data and spoil the reassembly of a split frame.
    seq += static_cast<uint32_t>(payload.size()) + ((flags & 0x02) ? 1 : 0);

    ++time_;
    Put32(time_);
    Put32(0);
    Put32(static_cast<uint32_t>(p.size()));
    Put32(static_cast<uint32_t>(p.size()));
    out_.write(reinterpret_cast<const char*>(p.data()), static_cast<std::streamsize>(p.size()));
  }

  static void Big16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v >> 8);
    at[1] = static_cast<uint8_t>(v);
  }
  static void Big32(uint8_t* at, uint32_t v) {
    Big16(at, static_cast<uint16_t>(v >> 16));
    Big16(at + 2, static_cast<uint16_t>(v));
  }
  void Put16(uint16_t v) { out_.write(reinterpret_cast<const char*>(&v), 2); }
  void Put32(uint32_t v) { out_.write(reinterpret_cast<const char*>(&v), 4); }

  std::ofstream out_;
  uint32_t time_ = 0;
  Connection connections_[2] = {{50001, kGamePort, 1000, 5000}, {50002, kImPort, 2000, 7000}};
};

// A field as tshark names it, and its value as tshark shows it.
struct Field {
  std::string name;
  std::string show;
  bool isFloat = false;
};

// The fields the dissector must show for a decoded record, in wire order and named as it
// names them (orbit.<Record>.<field>, an array's count as <field>.count).
class ExpectedFields final : public FieldVisitor {
 public:
  // The list is shared by reference: visitors for nested records and arrays append to the same
  // one, which keeps everything in wire order.
  ExpectedFields(std::vector<Field>& fields, std::string record)
      : fields_(fields), record_(std::move(record)) {}

  void U8(std::string_view n, uint8_t& v) override { Add(n, std::to_string(v)); }
  void S16(std::string_view n, int16_t& v) override { Add(n, std::to_string(v)); }
  void U16(std::string_view n, uint16_t& v) override { Add(n, std::to_string(v)); }
  void S32(std::string_view n, int32_t& v) override { Add(n, std::to_string(v)); }
  void U32(std::string_view n, uint32_t& v) override { Add(n, std::to_string(v)); }
  void U64(std::string_view n, uint64_t& v) override { Add(n, std::to_string(v)); }
  void F32(std::string_view n, float& v) override {
    // std::to_string gives six decimals, which tshark's text need not match, so the field just
    // added is marked for comparison as a number.
    Add(n, std::to_string(v));
    fields_.back().isFloat = true;
  }
  void Text(std::string_view n, std::string& v) override { Add(n, v); }
  void Record(std::string_view n, RecordRef r) override {
    Add(n, "");
    ExpectedFields inner(fields_, std::string(r.type));
    r.Visit(inner);
  }
  void Array(std::string_view n, ArrayRef a) override {
    std::string name = NameOf(n);
    // The count is listed even for an empty array. Elements visited with no name get the array's:
    // two numbers in `x` of record `R` give orbit.R.x.count 2, then orbit.R.x twice.
    fields_.push_back({name + ".count", std::to_string(a.Size())});
    ExpectedFields elements(fields_, record_);
    elements.element_ = name;
    for (size_t i = 0; i < a.Size(); ++i) a.VisitElement(i, elements);
  }

 private:
  std::string NameOf(std::string_view n) const {
    return n.empty() ? element_ : "orbit." + record_ + "." + std::string(n);
  }
  void Add(std::string_view n, std::string show) { fields_.push_back({NameOf(n), show}); }

  std::vector<Field>& fields_;
  std::string record_;
  std::string element_;  // the array's field name, for its elements
};

// Expects each & to begin an entity that a semicolon ends, as XML has it. From "a&amp;b" it takes
// a, turns the entity into &, jumps to the semicolon and goes on with b.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    size_t end = text.find(';', i);
    std::string_view entity = text.substr(i + 1, end - i - 1);
    if (entity == "quot") out += '"';
    if (entity == "amp") out += '&';
    if (entity == "lt") out += '<';
    if (entity == "gt") out += '>';
    if (entity == "apos") out += '\'';
    if (entity.size() > 2 && entity.substr(0, 2) == "#x") {
      out += static_cast<char>(std::stoi(std::string(entity.substr(2)), nullptr, 16));
    }
    i = end;
  }
  return out;
}

std::string Attribute(const std::string& line, std::string_view name) {
  // The leading space keeps `name` from being found inside `showname`. A value ends at the next
  // quote mark, as quotes within it are escaped, and an absent attribute gives an empty string.
  std::string key = " " + std::string(name) + "=\"";
  size_t at = line.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  return Unescape(std::string_view(line).substr(at, line.find('"', at) - at));
}

// The orbit frames tshark found, in order: each the fields it named.
std::vector<std::vector<Field>> OrbitFrames(const std::string& pdml) {
  std::vector<std::vector<Field>> frames;
  size_t from = 0;
  while (from < pdml.size()) {
    size_t end = pdml.find('\n', from);
    if (end == std::string::npos) end = pdml.size();
    std::string line = pdml.substr(from, end - from);
    from = end + 1;
    // Works line by line because tshark writes one element a line. Each orbit element opens a new
    // list, so two frames in one segment become two.
    if (line.find("<proto name=\"orbit\"") != std::string::npos) frames.emplace_back();
    std::string name = Attribute(line, "name");
    if (line.find("<field ") != std::string::npos && name.rfind("orbit.", 0) == 0) {
      if (frames.empty()) frames.emplace_back();
      frames.back().push_back({name, Attribute(line, "show")});
    }
  }
  return frames;
}

// Runs the command in a shell and returns its standard output. The status is what pclose reports,
// 0 for a normal exit with code 0, or -1 when the pipe could not be opened.
std::string RunCommand(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return output;
  }
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  status = ::pclose(pipe);
  return output;
}

struct Traffic {
  Channel channel;
  bool toServer;
  uint16_t id;
  std::vector<uint8_t> body;
};

TEST(Dissector, TsharkReadsEveryFieldOfALobbySessionAsTheCodecDoes) {
  const std::string tshark = ORBIT_TSHARK;
  // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing. Under CI that is
  // a failure, so the test cannot drop out unnoticed; elsewhere it is a skip.
  if (tshark.empty() || tshark.find("NOTFOUND") != std::string::npos) {
    if (std::getenv("CI") != nullptr) FAIL() << "tshark is not installed (scripts/install-deps.sh)";
    GTEST_SKIP() << "tshark is not installed (scripts/install-deps.sh installs it)";
  }
  fs::path dir = fs::path(::testing::TempDir()) / ("orbit-dissector-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);

  // A session: login, enter, the relation channel's entry, a match to its summary.
  std::vector<Traffic> traffic;
  {
    lobby::LobbyOptions options;
    std::string error;
    ASSERT_TRUE(lobby::LoadOrCreateGuest(dir / "guest", options.guest, error)) << error;
    lobby::Lobby lobby(options, lobby::StartEmbeddedServer(dir / "server.db", dir / "server.log"));
    ASSERT_TRUE(lobby.Start(error)) << error;
    for (const char* line : {"match", "wait G2HMatchSummary"}) {
      lobby::Outcome outcome = lobby.Execute(line);
      ASSERT_TRUE(outcome.ok) << line << ": " << outcome.error;
    }
    const host::TrafficHistory& history = lobby.Session().Traffic();
    for (size_t i = 0; i < history.Size(); ++i) {
      const host::TrafficEntry& e = history[i];
      traffic.push_back({e.channel, e.direction == host::Direction::Out, e.id,
                         std::vector<uint8_t>(e.body.begin(), e.body.end())});
    }
  }
  // A bool indexes as 0 or 1: kinds[1][0] is the relation channel towards the client. All four
  // must occur, or part of the dissector would go unchecked.
  size_t kinds[2][2] = {};  // channel, direction
  for (const Traffic& t : traffic) ++kinds[t.channel == Channel::IM][t.toServer];
  ASSERT_GT(kinds[0][0], 0u);
  ASSERT_GT(kinds[0][1], 0u);
  ASSERT_GT(kinds[1][0], 0u);
  ASSERT_GT(kinds[1][1], 0u);

  // The capture: a frame a segment, except the first frame of 20 bytes or more, split across
  // two segments, and the first two frames in a row of one channel and direction, sent in one.
  fs::path capture = dir / "session.pcap";
  bool split = false;
  bool joined = false;
  {
    CaptureWriter writer(capture);
    for (size_t i = 0; i < traffic.size(); ++i) {
      const Traffic& t = traffic[i];
      std::vector<uint8_t> frame = MakeFrame(t.id, t.body);
      if (!joined && i + 1 < traffic.size() && traffic[i + 1].channel == t.channel &&
          traffic[i + 1].toServer == t.toServer) {
        AppendFrame(frame, traffic[i + 1].id, traffic[i + 1].body);
        writer.Segment(t.channel, t.toServer, frame);
        joined = true;
        ++i;
      } else if (!split && frame.size() >= 20) {
        std::span<const uint8_t> bytes(frame);
        // MakeFrame's header is 6 bytes, so the first segment ends 3 bytes into the body. At 20
        // bytes or more the second piece holds at least 11.
        writer.Segment(t.channel, t.toServer, bytes.first(9));  // inside the first field
        writer.Segment(t.channel, t.toServer, bytes.subspan(9));
        split = true;
      } else {
        writer.Segment(t.channel, t.toServer, frame);
      }
    }
  }
  ASSERT_TRUE(split && joined);

  int status = 0;
  // Desegmentation has to be on for tshark to put the split frame together. Error output goes to a
  // file because the pipe carries only standard output.
  std::string pdml = RunCommand(
      tshark + " -n -r " + capture.string() + " -X lua_script:" + ORBIT_DISSECTOR +
          " -o tcp.desegment_tcp_streams:TRUE" + " -T pdml 2>" + (dir / "tshark.err").string(),
      status);
  std::ifstream errFile(dir / "tshark.err");
  std::string errors(std::istreambuf_iterator<char>(errFile), {});
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(errors.find("Lua"), std::string::npos) << errors;

  std::vector<std::vector<Field>> frames = OrbitFrames(pdml);
  ASSERT_EQ(frames.size(), traffic.size()) << "tshark found other frames than were sent";
  size_t checked = 0;
  for (size_t i = 0; i < traffic.size(); ++i) {
    const Traffic& t = traffic[i];
    const MessageTableRow* row = FindAnyRow(t.id);
    ASSERT_NE(row, nullptr) << t.id;
    SCOPED_TRACE("frame " + std::to_string(i + 1) + ": " + std::string(row->name));
    std::vector<Field> expected = {
        {"orbit.channel", t.channel == Channel::IM ? "im" : "game"},
        {"orbit.direction", t.toServer ? "to server" : "to client"},
        {"orbit.id", std::to_string(t.id)},
        {"orbit.length", std::to_string(t.body.size())},
        {"orbit.name", std::string(row->name)},
        {"orbit.definition", std::string(row->entry->name)},
    };
    RecordBox record(*row->entry);
    DecodeEnd read = row->entry->decode(t.body.data(), t.body.data() + t.body.size(), record.Get());
    ASSERT_TRUE(read.ok);
    ExpectedFields fields(expected, std::string(row->entry->name));
    row->entry->visit(record.Get(), fields);

    const std::vector<Field>& shown = frames[i];
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t f = 0; f < expected.size(); ++f) {
      EXPECT_EQ(shown[f].name, expected[f].name);
      if (expected[f].isFloat) {
        // The tolerance is one millionth of the value, but at least 1e-6: 250 may differ by
        // 0.00025, 0.5 by 0.000001.
        EXPECT_NEAR(std::stod(shown[f].show), std::stod(expected[f].show),
                    1e-6 * std::max(1.0, std::fabs(std::stod(expected[f].show))))
            << expected[f].name;
      } else {
        EXPECT_EQ(shown[f].show, expected[f].show) << expected[f].name;
      }
      ++checked;
    }
  }
  // Each frame accounts for six fields of its own, so more than that proves record fields were
  // compared too.
  EXPECT_GT(checked, traffic.size() * 6);
  std::printf("%zu frames (game %zu in, %zu out; im %zu in, %zu out), %zu fields checked\n",
              traffic.size(), kinds[0][0], kinds[0][1], kinds[1][0], kinds[1][1], checked);
  // An ASSERT that fails returns before this and leaves the capture and tshark's messages to look
  // at.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace orbit::msg
