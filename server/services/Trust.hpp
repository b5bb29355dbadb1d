#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbit::server {

// Passwords and login signatures, through libsodium only.
//
// Passwords are stored as crypto_pwhash_str strings (Argon2id, interactive limits: salt and
// parameters inside the string). A login signature is crypto_auth (HMAC-SHA-512-256) over the
// account id (8 bytes, little-endian) and the login time (4 bytes, little-endian, Unix seconds)
// under a 32-byte server secret made at the first start and kept in the store; it travels as
// 64 lowercase hex digits. It is good for kSignatureLifetime seconds after its time (and not
// before it, beyond kClockSkew).
class Trust {
 public:
  static constexpr int64_t kSignatureLifetime = 600;  // ten minutes from login to enter
  static constexpr int64_t kClockSkew = 30;
  static size_t SecretSize();
  static std::vector<uint8_t> FreshSecret();

  explicit Trust(std::vector<uint8_t> secret);  // throws when libsodium cannot start
  ~Trust();
  Trust(const Trust&) = delete;
  Trust& operator=(const Trust&) = delete;

  // Empty when hashing fails (out of memory).
  static std::optional<std::string> HashPassword(std::string_view password);
  static bool VerifyPassword(std::string_view hash, std::string_view password);

  std::string Sign(uint64_t accountId, uint32_t time) const;
  enum class Check { Good, Bad, Expired };
  Check Verify(uint64_t accountId, uint32_t time, std::string_view sign, int64_t nowSeconds) const;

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
};

}  // namespace orbit::server
