// The one value that holds what the program keeps while it runs, handed from the
// start-up sequence to the menu and from the menu, in parts, to every screen.
#pragma once

#include "engine/load_state.h"
#include "reports/card_settings.h"
#include "reports/table_file.h"
#include "screen/graph_canvas.h"

// Everything the program keeps from one command to the next; a fresh start is
// Program{}.
struct Program {
  LoadSlots loads;
  // The name the File command offers, as it was last accepted.
  TableFileName table_file_name = "default.log";
  // start.up has been read into the working load in this run, so Quit and a hang-up
  // write it back.
  bool working_load_read = false;
  // What the Graphs command draws; the console may show its pixels until the graph ends.
  GraphCanvas graph_canvas;
  // The range card settings of each bullet, read with start.up and written when changed.
  CardBook card_book;

  LoadSlot& working_load() { return loads.current(); }
  const LoadSlot& working_load() const { return loads.slots[0]; }
};
