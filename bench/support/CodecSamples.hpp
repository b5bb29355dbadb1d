#pragma once

// The three messages the codec benchmarks measure, filled the way a live server fills them:
// (a) the full avatar, (b) a ranking page of 100 rows with 8 to 16-byte names (every third
// one Chinese), (c) a relation page of 8 persons.

#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit::bench {

L2CSendAvatarInfo SampleAvatarInfo();
L2CAckRankListResult SampleRankList(size_t rows = 100);
R2CAckRelationPageResult SampleRelationPage(size_t persons = 8);

// A name of exactly `bytes` bytes (8 to 16); Chinese characters (3 bytes each) when `cjk`.
std::string SampleName(size_t bytes, bool cjk, uint32_t seed);

}  // namespace orbit::bench
