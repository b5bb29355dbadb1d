#pragma once

#include "orbit/ui/base/ListViewItem.hpp"

namespace orbit {

// A match partner's row; match partners have no data source, so it shows nothing.
class MatchListItem final : public ListViewItem {};

}  // namespace orbit
