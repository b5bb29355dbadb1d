#include "orbit/platform/headless/HeadlessUIUtil.hpp"
#include "orbit/text/NumberText.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orbit {

namespace {

void AppendTwoDigits(std::string& out, int64_t value) {
  if (value < 10) out.push_back('0');
  AppendNumber(out, value);
}

}  // namespace

std::string HeadlessUIUtil::ConverSecToString(double seconds) {
  journal_.Call("UIUtil.ConverSecToString", {FormatNumber(seconds)});
  // Capped far beyond any match so the conversion stays defined; NaN counts as zero.
  double whole = seconds > 0 ? std::floor(std::min(seconds, 1e12)) : 0;
  auto total = static_cast<int64_t>(whole);
  std::string out;
  AppendTwoDigits(out, total / 60);
  out.push_back(':');
  AppendTwoDigits(out, total % 60);
  return out;
}

}  // namespace orbit
