#pragma once

#include <cstdint>
#include <string>

namespace orbit {
class TextLookup;
}

namespace orbit::common {

// Styles of GetDuration.
enum class GetDraStyle : uint32_t { Normal = 1, Minu = 2, Second = 3 };

// The two largest non-zero units of a duration, each as number then localised unit text
// ("common_dayText", "common_hourText", "common_minuteText" or, with Minu, "common_minuteText1",
// "common_secondText"). Zero gives the empty text, except with Second: "0" and the second text.
// A negative duration counts as zero.
std::string GetDuration(int64_t seconds, GetDraStyle style, const TextLookup& texts);

}  // namespace orbit::common
