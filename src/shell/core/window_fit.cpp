/*
 * Fits each side separately, and the minimum wins over the area: 1200 wanted, minimum 800 and area
 * 700 give 800.
 */
#include "window_fit.h"

#include <algorithm>

namespace shell {
namespace {

int fit(int wanted, int minimum, int area) {
  if (area <= 0) return wanted;
  return std::max(std::min(wanted, area), minimum);
}

}  // namespace

LogicalSize fit_to_screen(LogicalSize wanted, LogicalSize minimum, LogicalSize area) {
  return {fit(wanted.width, minimum.width, area.width), fit(wanted.height, minimum.height, area.height)};
}

}  // namespace shell
