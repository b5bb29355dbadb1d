#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orbit::server {

// A rate: a bucket holds up to `burst` tokens and gains `perMinute` tokens a minute.
struct Rate {
  double burst = 1;
  double perMinute = 1;
};

// Token buckets by key (a peer address, an account), in memory, on the server's clock. A key
// without a bucket has a full one; a bucket that has filled up again is forgotten, so what it
// holds is bounded by the keys that spent a token within the time a bucket takes to fill.
class TokenBuckets {
 public:
  explicit TokenBuckets(Rate rate) : rate_(rate) {}

  // A token is there for the key (nothing is taken).
  bool Has(std::string_view key, int64_t nowMs) const;
  // Takes one token: false (and nothing taken) when the bucket is empty.
  bool Take(std::string_view key, int64_t nowMs);
  size_t Size() const { return buckets_.size(); }

 private:
  struct Bucket {
    double tokens = 0;
    int64_t atMs = 0;
  };
  double TokensAt(const Bucket& b, int64_t nowMs) const;
  void Prune(int64_t nowMs);

  Rate rate_;
  std::unordered_map<std::string, Bucket> buckets_;
  size_t pruneAt_ = 1024;
};

// The login rates (docs/server.md, "Logins and rates"), each a setting of ServerOptions.
struct LoginRates {
  Rate loginsPerAddress{.burst = 60, .perMinute = 60};
  Rate loginsPerAccount{.burst = 10, .perMinute = 6};
  Rate wrongSecretsPerAddress{.burst = 20, .perMinute = 2};
  Rate wrongSecretsPerAccount{.burst = 5, .perMinute = 1};
  // New accounts, by account creation or a guest's first login.
  Rate accountsPerAddress{.burst = 10, .perMinute = 1};
  // Argon2id checks and hashes queued or running at once, server-wide (each up to 64 MiB).
  size_t maxHashing = 8;
};

}  // namespace orbit::server
