#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orbit::server {

// The signatures that have entered a service, each remembered until it expires (its time plus
// the lifetime): after that Verify refuses it anyway. What it holds is bounded by the logins of
// one lifetime, which the login rates bound.
class SpentSignatures {
 public:
  // True the first time this key is spent; `expires` is when it may be forgotten.
  bool Spend(std::string key, int64_t expires, int64_t nowSeconds);
  size_t Size() const { return spent_.size(); }

 private:
  std::unordered_set<std::string> spent_;
  using Expiry = std::pair<int64_t, std::string>;
  std::priority_queue<Expiry, std::vector<Expiry>, std::greater<>> expiries_;
};

// Passwords and login signatures, through libsodium only.
//
// Chosen passwords are stored as crypto_pwhash_str strings (Argon2id, interactive limits: salt
// and parameters inside the string); guests' secrets as a keyed hash (GuestHash). A login signature
// is crypto_auth (HMAC-SHA-512-256) over the account id (8 bytes, little-endian) and the login time
// (4 bytes, little-endian, Unix seconds) under a 32-byte server secret made at the first start and
// kept in the store; it travels as 64 lowercase hex digits. It is good for kSignatureLifetime
// seconds after its time (and not before it, beyond kClockSkew), and enters each service once
// (Enter).
class Trust {
 public:
  static constexpr int64_t kSignatureLifetime = 600;  // ten minutes from login to enter
  static constexpr int64_t kClockSkew = 30;
  static constexpr size_t kMinGuestSecret = 32;  // bytes: a host makes 32 random bytes
  static size_t SecretSize();
  static std::vector<uint8_t> FreshSecret();  // also the guest key's size

  // secret: the login-signature key; guestKey: the key of the guests' hashes. Throws when
  // libsodium cannot start or a key has the wrong size.
  Trust(std::vector<uint8_t> secret, std::vector<uint8_t> guestKey);
  ~Trust();
  Trust(const Trust&) = delete;
  Trust& operator=(const Trust&) = delete;

  // Empty when hashing fails (out of memory).
  static std::optional<std::string> HashPassword(std::string_view password);
  static bool VerifyPassword(std::string_view hash, std::string_view password);

  // A guest's secret (random, at least kMinGuestSecret bytes, so a fast hash is enough): BLAKE2b
  // (crypto_generichash, 32 bytes) keyed with the guest key, as 64 lowercase hex digits.
  std::string GuestHash(std::string_view secret) const;
  bool VerifyGuest(std::string_view hash, std::string_view secret) const;  // constant time

  std::string Sign(uint64_t accountId, uint32_t time) const;
  // The time of a new login signature of the account: now, or a second after the last one
  // given to it when that is not earlier, so that two logins never share a signature (each is
  // spent on its own). Logins are rate-limited per account, so this stays within kClockSkew.
  uint32_t LoginTime(uint64_t accountId, int64_t nowSeconds);
  enum class Check { Good, Bad, Expired, Spent };
  Check Verify(uint64_t accountId, uint32_t time, std::string_view sign, int64_t nowSeconds) const;

  // The services a login signature enters, each once.
  enum class Service : uint8_t { Login, Relation };
  // Verify, then spends the signature for that service: Spent when it has entered it before
  // (a replay on another connection, which leaves the connection that entered with it alone).
  Check Enter(Service service, uint64_t accountId, uint32_t time, std::string_view sign,
              int64_t nowSeconds);

  // A room signature (the match room a login service announces to the game service): the same
  // MAC and key over "room", the account id and room id (8 bytes each), the action (1 byte)
  // and the time (4 bytes), little-endian; good for the same lifetime.
  std::string SignRoom(uint64_t accountId, uint64_t roomId, uint8_t action, uint32_t time) const;
  Check VerifyRoom(uint64_t accountId, uint64_t roomId, uint8_t action, uint32_t time,
                   std::string_view sign, int64_t nowSeconds) const;

 private:
  std::string Mac(std::span<const uint8_t> message) const;
  Check CheckMac(std::span<const uint8_t> message, uint32_t time, std::string_view sign,
                 int64_t nowSeconds) const;
  std::vector<uint8_t> secret_;
  std::vector<uint8_t> guestKey_;
  SpentSignatures spent_;
  std::unordered_map<uint64_t, int64_t> lastLoginTime_;  // pruned of past times now and then
  size_t pruneAt_ = 1024;
};

}  // namespace orbit::server
