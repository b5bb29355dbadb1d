#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "orbit/Runtime.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/reflect/FieldList.hpp"
#include "orbit/util/BinaryWriter.hpp"
#include "orbit/util/TypeTag.hpp"

namespace orbit::testing {

// Encodes a record of the protocol (a definition of gMessageTable's or the host's) through its
// codec entry, found by type, so that a test that only sends records compiles without the codec
// templates. Throws std::logic_error for a type without an entry (encode it with Encode).
void EncodeThroughEntry(BinaryWriter& writer, TypeTag type, const void* record);

// A fresh runtime on a headless host, wired to the in-memory transport.
struct TestRuntime {
  TestRuntime() : runtime(host.Services()) { host.transport.Connect(&runtime); }
  // The next start on the preference store an earlier run used (its settings and language).
  explicit TestRuntime(std::shared_ptr<PreferenceStore> store)
      : host(std::move(store)), runtime(host.Services()) {
    host.transport.Connect(&runtime);
  }

  // Encodes a record as the server would and delivers it through NetworkDispatch.
  template <Record T>
  void Deliver(MsgEnum id, const T& record, Channel channel = Channel::Game) {
    BinaryWriter w;
    EncodeThroughEntry(w, TypeTagOf<T>(), &record);
    host.transport.PeerSend(channel, ToWire(id), w.Bytes());
    host.transport.Pump();
  }
  void DeliverBytes(uint16_t id, const std::vector<uint8_t>& body) {
    host.transport.PeerSend(Channel::Game, id, body);
    host.transport.Pump();
  }

  HeadlessHost host;
  Runtime runtime;
};

// The headless host's services with another transport in place of the in-memory one (the TCP
// transport, for tests against a real server).
Host HostWith(HeadlessHost& headless, HostTransport& transport);

// "01 02 ff" -> bytes; spaces are ignored.
std::vector<uint8_t> Hex(std::string_view text);
std::string ToHex(std::span<const uint8_t> bytes);

template <Record T>
std::vector<uint8_t> EncodeToBytes(const T& record) {
  BinaryWriter w;
  EncodeThroughEntry(w, TypeTagOf<T>(), &record);
  return {w.Bytes().begin(), w.Bytes().end()};
}

}  // namespace orbit::testing
