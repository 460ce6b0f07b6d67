// The row loop of the printed table and the table file.
#include "reports/table_rows.h"

#include "engine/trajectory.h"
#include "screen/number_format.h"

std::string table_rows_text(LoadSlot& load, const std::vector<double>& ranges,
                            const RowFormats& formats) {
  std::string text;
  bool computable = load_is_computable(load);
  for (double x : ranges) {
    if (!computable) {
      text += format_text(formats.uncomputable, x);
      continue;
    }
    TableRow row = table_row(load, x);
    load.current_drift = row.drift;
    text += format_text(formats.computed, row.range, row.velocity, row.energy, row.time, row.drop,
                        row.path, row.drift);
  }
  return text;
}
