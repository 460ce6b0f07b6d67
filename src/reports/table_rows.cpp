// The row loop of the printed table and the table file.
#include "reports/table_rows.h"

#include "engine/trajectory.h"
#include "text/fitted_text.h"

// The setup is worked out once for all rows. row_format must take the seven values in this order
// and bring its own line break.
std::string table_rows_text(const LoadSlot& load, const std::vector<double>& ranges,
                            const char* row_format) {
  std::string text;
  TableSetup setup = table_setup(load);
  for (double x : ranges) {
    TableRow row = shown_row(setup, x);
    text += whole_text(row_format, row.range, row.velocity, row.energy, row.time, row.drop,
                       row.path, row.drift);
  }
  return text;
}

// Both limits count as 0: -0.001 gives 0.0, -0.002 stays.
double path_as_shown(double path) {
  return path >= -0.001 && path <= 0.001 ? 0.0 : path;
}
