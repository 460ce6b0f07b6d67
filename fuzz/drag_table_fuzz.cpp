// Fuzz target: a drag table file of the user's. What reads as a table is one (two
// rows or more, Mach rising, coefficients finite and not negative), its curve stays
// between the coefficients of the rows on either side, and the sample load flies
// through it to 1000 yards with numbers or dashes, never anything else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/drag_table.h"
#include "engine/point_mass.h"
#include "sample_load.h"

namespace {

void require(bool kept, const char* rule) {
  if (kept) return;
  std::fprintf(stderr, "\nRULE BROKEN: %s\n", rule);
  std::abort();
}

void check_table(const DragTableReading& reading) {
  require(reading.points.size() >= 2, "a table has two rows or more");
  require(reading.problem.empty() && reading.line == 0, "a table has no problem");
  for (std::size_t i = 0; i < reading.points.size(); ++i) {
    const DragPoint& p = reading.points[i];
    require(std::isfinite(p.mach) && std::isfinite(p.cd) && p.mach >= 0 && p.cd >= 0,
            "a row is two finite numbers, not negative");
    if (i > 0) require(p.mach > reading.points[i - 1].mach, "the Mach numbers rise");
  }
}

void check_curve(const DragTableReading& reading) {
  DragCurve curve = drag_curve(reading.points);
  for (std::size_t i = 0; i + 1 < reading.points.size(); ++i) {
    const DragPoint& a = reading.points[i];
    const DragPoint& b = reading.points[i + 1];
    double cd = drag_coefficient(curve, a.mach + (b.mach - a.mach) / 3);
    double margin = 1e-9 * std::max(a.cd, b.cd);
    // Rows too close for the arithmetic may give a curve without a number there.
    if (!std::isfinite(cd)) continue;
    require(cd >= std::min(a.cd, b.cd) - margin && cd <= std::max(a.cd, b.cd) + margin,
            "the curve stays between its rows");
  }
}

void check_flight(const DragTableReading& reading) {
  LoadSlot load = derived_load(sample_texts);
  PointMassModel model = point_mass_model(reading.points, 0.4);
  double ranges[] = {0, 100, 500, 1000};
  for (const TableRow& row : point_mass_rows(load, model, ranges)) {
    require(!std::isinf(row.velocity) && !std::isinf(row.path) && !std::isinf(row.drift),
            "a row holds numbers or dashes");
    require(std::isnan(row.velocity) || row.velocity >= 0, "a velocity is not negative");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DragTableReading reading = read_drag_table(text);
  if (reading.points.empty()) {
    require(reading.line >= 1 && !reading.problem.empty(), "a refusal names a line and why");
    return 0;
  }
  check_table(reading);
  check_curve(reading);
  check_flight(reading);
  return 0;
}
