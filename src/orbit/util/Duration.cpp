/*
 * Turns a number of seconds into a text of at most two units, taking the largest non-zero ones of
 * days, hours, minutes and seconds.
 */
#include "orbit/util/Duration.hpp"

#include "orbit/util/TextFormat.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit::common {

std::string GetDuration(int64_t seconds, GetDraStyle style, const TextLookup& texts) {
  if (seconds < 0) seconds = 0;
  const int64_t parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  const std::string_view units[] = {texts.GetText("common_dayText"),
                                    texts.GetText("common_hourText"),
                                    style == GetDraStyle::Minu ? texts.GetText("common_minuteText1")
                                                               : texts.GetText("common_minuteText"),
                                    texts.GetText("common_secondText")};

  std::string out;
  int appended = 0;
  for (int i = 0; i < 4; ++i) {
    // Zero parts are skipped without using up a place: 90061 splits into 1, 1, 1, 1 and gives days
    // and hours, while 86405 splits into 1, 0, 0, 5 and gives days and seconds.
    if (parts[i] > 0 && appended < 2) {
      AppendInteger(out, parts[i]);
      out.append(units[i]);
      ++appended;
    }
  }
  // Other styles return an empty text for zero.
  if (style == GetDraStyle::Second && appended == 0) {
    out.push_back('0');
    out.append(units[3]);
  }
  return out;
}

}  // namespace orbit::common
