/*
 * Limits how often a key may act without running a timer: a bucket keeps its token count and the
 * time of that count, and the present amount is worked out when asked for.
 */
#include "server/services/TokenBuckets.hpp"

#include <algorithm>

namespace orbit::server {

// At 6 tokens a minute, 10 seconds add one token; a clock that steps back adds none.
double TokenBuckets::TokensAt(const Bucket& b, int64_t nowMs) const {
  double gained =
      static_cast<double>(std::max<int64_t>(nowMs - b.atMs, 0)) * rate_.perMinute / 60'000.0;
  return std::min(rate_.burst, b.tokens + gained);
}

bool TokenBuckets::Has(std::string_view key, int64_t nowMs) const {
  auto it = buckets_.find(std::string(key));
  return it == buckets_.end() || TokensAt(it->second, nowMs) >= 1;
}

bool TokenBuckets::Take(std::string_view key, int64_t nowMs) {
  if (buckets_.size() > pruneAt_) Prune(nowMs);
  auto [it, made] = buckets_.try_emplace(std::string(key), Bucket{rate_.burst, nowMs});
  Bucket& b = it->second;
  double tokens = TokensAt(b, nowMs);
  // The refused bucket keeps its old time, so its partial refill is not lost.
  if (tokens < 1) return false;
  b = Bucket{tokens - 1, nowMs};
  return true;
}

void TokenBuckets::Prune(int64_t nowMs) {
  std::erase_if(buckets_,
                [&](const auto& entry) { return TokensAt(entry.second, nowMs) >= rate_.burst; });
  // With 3000 buckets left, the next scan waits for more than 6000, which keeps scans rare as the
  // map grows.
  pruneAt_ = std::max<size_t>(1024, 2 * buckets_.size());
}

}  // namespace orbit::server
