/*
 * Hashes passwords and guest secrets, and makes and checks the time-limited MACs that prove a
 * login or a room. Login and room signatures differ only in the bytes they cover: both are made by
 * Mac and checked by CheckMac under the same key. Verify and VerifyRoom leave no trace, while
 * Enter also records the signature as spent, so a service that must admit a login once has to call
 * Enter.
 */
#include "server/services/Trust.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace orbit::server {

namespace {

void StartSodium() {
  // sodium_init returns 1 when the library is already running, so repeated calls are harmless and
  // only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

// Shifting byte by byte gives the same message on any host byte order: account 258 begins with 02
// 01. Signing and checking must both build it here.
std::array<uint8_t, 12> SignedBytes(uint64_t accountId, uint32_t time) {
  std::array<uint8_t, 12> m{};
  for (int i = 0; i < 8; ++i) m[i] = static_cast<uint8_t>(accountId >> (8 * i));
  for (int i = 0; i < 4; ++i) m[8 + i] = static_cast<uint8_t>(time >> (8 * i));
  return m;
}

// The layout is 4 + 8 + 8 + 1 + 4 = 25 bytes. The prefix and the length set it apart from the
// 12-byte login message, so neither kind of signature passes for the other under the shared key.
std::array<uint8_t, 25> RoomBytes(uint64_t accountId, uint64_t roomId, uint8_t action,
                                  uint32_t time) {
  std::array<uint8_t, 25> m{'r', 'o', 'o', 'm'};
  for (int i = 0; i < 8; ++i) m[4 + i] = static_cast<uint8_t>(accountId >> (8 * i));
  for (int i = 0; i < 8; ++i) m[12 + i] = static_cast<uint8_t>(roomId >> (8 * i));
  m[20] = action;
  for (int i = 0; i < 4; ++i) m[21 + i] = static_cast<uint8_t>(time >> (8 * i));
  return m;
}

}  // namespace

size_t Trust::SecretSize() {
  return crypto_auth_KEYBYTES;
}

// Static and callable before any Trust exists, hence its own library start before drawing random
// bytes.
std::vector<uint8_t> Trust::FreshSecret() {
  StartSodium();
  std::vector<uint8_t> secret(crypto_auth_KEYBYTES);
  crypto_auth_keygen(secret.data());
  return secret;
}

Trust::Trust(std::vector<uint8_t> secret, std::vector<uint8_t> guestKey)
    : secret_(std::move(secret)), guestKey_(std::move(guestKey)) {
  StartSodium();
  // FreshSecret makes both keys with the one size, which holds only while these constants agree.
  static_assert(crypto_auth_KEYBYTES == crypto_generichash_KEYBYTES);
  if (secret_.size() != crypto_auth_KEYBYTES) throw std::runtime_error("bad login secret size");
  if (guestKey_.size() != crypto_generichash_KEYBYTES) {
    throw std::runtime_error("bad guest key size");
  }
}

Trust::~Trust() {
  sodium_memzero(secret_.data(), secret_.size());
  sodium_memzero(guestKey_.data(), guestKey_.size());
}

namespace {
constexpr size_t kGuestHashBytes = 32;
}

std::string Trust::GuestHash(std::string_view secret) const {
  std::array<uint8_t, kGuestHashBytes> out{};
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const uint8_t*>(secret.data()),
                     secret.size(), guestKey_.data(), guestKey_.size());
  // The extra byte is for the terminator that sodium_bin2hex writes; the returned string leaves it
  // out.
  std::array<char, kGuestHashBytes * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), out.data(), out.size());
  sodium_memzero(out.data(), out.size());
  return std::string(hex.data(), kGuestHashBytes * 2);
}

bool Trust::VerifyGuest(std::string_view hash, std::string_view secret) const {
  std::string expected = GuestHash(secret);
  // The length is compared first because sodium_memcmp reads the same number of bytes from both
  // sides.
  return hash.size() == expected.size() &&
         sodium_memcmp(hash.data(), expected.data(), expected.size()) == 0;
}

std::optional<std::string> Trust::HashPassword(std::string_view password) {
  StartSodium();
  std::array<char, crypto_pwhash_STRBYTES> out{};
  if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  // The buffer is zero-padded, so the string is built up to its terminator and not from the full
  // array.
  return std::string(out.data());
}

bool Trust::VerifyPassword(std::string_view hash, std::string_view password) {
  StartSodium();
  std::string text(hash);  // crypto_pwhash_str_verify reads a terminated string
  return crypto_pwhash_str_verify(text.c_str(), password.data(), password.size()) == 0;
}

std::string Trust::Mac(std::span<const uint8_t> m) const {
  std::array<uint8_t, crypto_auth_BYTES> tag{};
  crypto_auth(tag.data(), m.data(), m.size(), secret_.data());
  std::array<char, crypto_auth_BYTES * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), tag.data(), tag.size());
  return std::string(hex.data(), crypto_auth_BYTES * 2);
}

Trust::Check Trust::CheckMac(std::span<const uint8_t> m, uint32_t time, std::string_view sign,
                             int64_t nowSeconds) const {
  std::array<uint8_t, crypto_auth_BYTES> tag{};
  size_t length = 0;
  const char* end = nullptr;
  // The whole text must be hex and fill the tag exactly; the end pointer shows whether parsing
  // stopped early at a foreign character.
  if (sign.size() != crypto_auth_BYTES * 2 ||
      sodium_hex2bin(tag.data(), tag.size(), sign.data(), sign.size(), nullptr, &length, &end) !=
          0 ||
      length != tag.size() || end != sign.data() + sign.size()) {
    return Check::Bad;
  }
  // The MAC is checked before the time, so Expired is reported only for a signature this server
  // really made.
  if (crypto_auth_verify(tag.data(), m.data(), m.size(), secret_.data()) != 0) return Check::Bad;
  int64_t t = time;
  // A signature of time 1000 is good from 970 to 1600, both included. The 64-bit copy keeps the
  // comparison free of 32-bit wraparound.
  if (nowSeconds > t + kSignatureLifetime || t > nowSeconds + kClockSkew) return Check::Expired;
  return Check::Good;
}

std::string Trust::Sign(uint64_t accountId, uint32_t time) const {
  return Mac(SignedBytes(accountId, time));
}

Trust::Check Trust::Verify(uint64_t accountId, uint32_t time, std::string_view sign,
                           int64_t nowSeconds) const {
  return CheckMac(SignedBytes(accountId, time), time, sign, nowSeconds);
}

uint32_t Trust::LoginTime(uint64_t accountId, int64_t nowSeconds) {
  if (lastLoginTime_.size() > pruneAt_) {
    // Dropping entries before now changes no answer: their last time plus one is at most now,
    // which is what a missing entry yields too.
    std::erase_if(lastLoginTime_, [&](const auto& entry) { return entry.second < nowSeconds; });
    pruneAt_ = std::max<size_t>(1024, 2 * lastLoginTime_.size());
  }
  // A new account starts at 0, so now wins. Two logins in second 1000 get 1000 and 1001.
  int64_t& last = lastLoginTime_[accountId];
  last = std::max(nowSeconds, last + 1);
  return static_cast<uint32_t>(last);
}

bool SpentSignatures::Spend(std::string key, int64_t expires, int64_t nowSeconds) {
  // Strictly less, because CheckMac still accepts a signature in its last second and it must still
  // count as spent then.
  while (!expiries_.empty() && expiries_.top().first < nowSeconds) {
    spent_.erase(expiries_.top().second);
    expiries_.pop();
  }
  // The key is copied into the set here, since the queue takes the original by move below.
  if (!spent_.insert(key).second) return false;
  expiries_.emplace(expires, std::move(key));
  return true;
}

Trust::Check Trust::Enter(Service service, uint64_t accountId, uint32_t time, std::string_view sign,
                          int64_t nowSeconds) {
  // Only a verified signature goes on to be recorded, so forged ones neither take up memory nor
  // use up a real one.
  Check check = Verify(accountId, time, sign, nowSeconds);
  if (check != Check::Good) return check;
  // A good signature is 64 hex digits, which hex2bin reads in either case: the service and the
  // digits in lower case name it, so the same tag spelt otherwise is the same signature.
  std::string key(1, static_cast<char>(service));
  for (char ch : sign) key += (ch >= 'A' && ch <= 'F') ? static_cast<char>(ch - 'A' + 'a') : ch;
  return spent_.Spend(std::move(key), int64_t{time} + kSignatureLifetime, nowSeconds)
             ? Check::Good
             : Check::Spent;
}

std::string Trust::SignRoom(uint64_t accountId, uint64_t roomId, uint8_t action,
                            uint32_t time) const {
  return Mac(RoomBytes(accountId, roomId, action, time));
}

Trust::Check Trust::VerifyRoom(uint64_t accountId, uint64_t roomId, uint8_t action, uint32_t time,
                               std::string_view sign, int64_t nowSeconds) const {
  // Nothing is spent here, so the same room signature verifies repeatedly within its lifetime.
  return CheckMac(RoomBytes(accountId, roomId, action, time), time, sign, nowSeconds);
}

}  // namespace orbit::server
