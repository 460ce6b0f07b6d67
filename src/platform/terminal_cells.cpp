// The cells of the text screen on the terminal. What the terminal shows is kept, so
// that a presentation sends only the cells that changed, a run of one character and
// look at a time, or, where most of the screen changes and that is shorter, clears it
// to its commonest blank first.
#include "platform/terminal_cells.h"

#include <curses.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/terminal_output.h"
#include "platform/terminal_writer.h"
#include "screen/text_screen.h"

namespace {

// What the terminal shows, as last sent; a cell that matches nothing stands for one
// the terminal has not been sent since it was cleared.
constexpr Cell unknown_cell{U'\xFFFFFFFF', 0, 0};

// Clears the terminal in the look of a blank. Where the terminal erases in the current
// background, every cell of the screen is then that blank; elsewhere nothing is known.
void clear_terminal(Writer& out, CellRows& cells, const Cell& blank) {
  TerminalLook look = look_of_cell(*out.terminal, blank);
  use_look(out, look);
  bool known = erases_in_look(*out.terminal, look);
  send_clear(out, !known || !(blank == Cell{}));
  for (auto& row : cells) row.fill(known ? blank : unknown_cell);
}

bool changed(const std::array<Cell, screen_columns>& now,
             const std::array<Cell, screen_columns>& was, int column) {
  return !(now[column] == was[column]);
}

// Sends the cells of a row that differ from what is shown, a run of one character and
// look at a time.
void present_row(Writer& out, const TextScreen& screen, int row,
                 std::array<Cell, screen_columns>& was) {
  const auto& now = screen.cells[row];
  // Writing the bottom-right cell of a screen that scrolls would scroll it.
  const TerminalDescription& terminal = *out.terminal;
  int end =
      row == screen_rows - 1 && terminal.last_cell_scrolls ? screen_columns - 1 : screen_columns;
  int last_changed = -1;
  for (int column = 0; column < end; ++column) {
    if (changed(now, was, column)) last_changed = column;
  }
  for (int column = 0; column <= last_changed; ++column) {
    if (!changed(now, was, column)) continue;
    reach_cell(out, now, row, column);
    int run_end = column + 1;
    while (run_end < end && now[run_end] == now[column]) ++run_end;
    int sent_end = run_end;
    while (!changed(now, was, sent_end - 1)) --sent_end;
    // Sent one by one, unchanged cells inside the run are better moved over.
    bool erasable = can_erase(terminal, now[column]) && sent_end > last_changed;
    if (!can_repeat(terminal, now[column]) && !erasable) {
      sent_end = column + 1;
      while (sent_end < run_end && changed(now, was, sent_end)) ++sent_end;
    }
    bool reaching_row_end = run_end == screen_columns && COLS == screen_columns;
    send_run(out, now[column], sent_end - column, reaching_row_end, sent_end > last_changed);
    for (int k = column; k < sent_end; ++k) was[k] = now[k];
    column = sent_end - 1;
  }
}

void present_rows(Writer& out, const TextScreen& screen, CellRows& cells) {
  for (int row = 0; row < screen_rows; ++row) {
    // Equal bytes are equal cells; unequal ones are compared cell by cell.
    if (std::memcmp(&screen.cells[row], &cells[row], sizeof cells[row]) != 0) {
      present_row(out, screen, row, cells[row]);
    }
  }
}

// True when more than half the cells differ from what is shown.
bool most_cells_changed(const TextScreen& screen, const CellRows& shown) {
  int count = 0;
  for (int row = 0; row < screen_rows; ++row) {
    if (std::memcmp(&screen.cells[row], &shown[row], sizeof shown[row]) == 0) continue;
    for (int column = 0; column < screen_columns; ++column) {
      count += changed(screen.cells[row], shown[row], column) ? 1 : 0;
    }
  }
  return 2 * count > screen_rows * screen_columns;
}

// The blank the screen has most of, among those erasing can make.
Cell most_common_blank(const TerminalDescription& terminal, const TextScreen& screen) {
  std::array<std::array<int, 8>, 32> counts{};
  Cell best;
  int best_count = 0;
  for (const auto& row : screen.cells) {
    for (const Cell& cell : row) {
      if (!can_erase(terminal, cell)) continue;
      int& count = counts[cell.colour & 31][cell.background & 7];
      if (++count > best_count) best = cell, best_count = count;
    }
  }
  return best;
}

// Where most of the screen changes, clearing it to its commonest blank first may be
// shorter than sending the changes: both are tried and the shorter is sent.
void present_cells(Writer& out, const TextScreen& screen, CellRows& shown) {
  bool clearing_may_help = can_clear(*out.terminal) && most_cells_changed(screen, shown);
  if (!clearing_may_help) {
    present_rows(out, screen, shown);
    return;
  }
  Writer kept = trial_of(out);
  CellRows kept_cells = shown;
  present_rows(kept, screen, kept_cells);
  Writer cleared = trial_of(out);
  CellRows cleared_cells;
  clear_terminal(cleared, cleared_cells, most_common_blank(*out.terminal, screen));
  present_rows(cleared, screen, cleared_cells);
  bool clear = cleared.bytes.size() < kept.bytes.size();
  out.bytes += clear ? cleared.bytes : kept.bytes;
  out.state = clear ? cleared.state : kept.state;
  shown = clear ? cleared_cells : kept_cells;
}

// Without colours black singles something out only where the screen around is not black.
void follow_ground(TerminalDisplay& display) {
  if (!looks_follow_ground(display.description)) return;
  int black_cells = 0;
  for (const auto& row : display.screen->cells) {
    for (const Cell& cell : row) black_cells += (cell.background & 7) == 0 ? 1 : 0;
  }
  // Cells that stay look different on another ground.
  if (follow_ground_black(display.description, 2 * black_cells > screen_rows * screen_columns)) {
    forget_shown_cells(display.shown);
  }
}

// The bytes gathered by a writer go out, and what they leave is what the terminal shows.
void send(TerminalDisplay& display, Writer& out) {
  output_bytes(display.output, out.bytes);
  display.shown.terminal = out.state;
}

Writer writer_for(const TerminalDisplay& display) {
  return Writer{&display.description, {}, display.shown.terminal};
}
}  // namespace

void prepare_cell_looks(TerminalDisplay& display) {
  prepare_writer(display.description);
  forget_shown_cells(display.shown);
}

void present_changed_cells(TerminalDisplay& display) {
  follow_ground(display);
  ShownCells& shown = display.shown;
  Writer out = writer_for(display);
  if (!shown.known) {
    clear_terminal(out, shown.cells, most_common_blank(display.description, *display.screen));
    shown.known = true;
  }
  present_cells(out, *display.screen, shown.cells);
  send(display, out);
}

void forget_shown_cells(ShownCells& shown) {
  shown.known = false;
  forget_terminal_look(shown);
  shown.terminal.row = shown.terminal.column = -1;
}

void forget_terminal_look(ShownCells& shown) {
  shown.terminal.look_known = false;
}

void present_plain_text(TerminalDisplay& display, std::string_view ascii_text) {
  Writer out = writer_for(display);
  clear_terminal(out, display.shown.cells, Cell{});
  display.shown.known = false;  // the text is not a screen of cells
  out.bytes += ascii_text;
  out.state.row = out.state.column = -1;
  send(display, out);
}

std::string look_sequence(const TerminalDescription& terminal, const Cell& cell) {
  std::string bytes;
  append_look_change(terminal.looks, bytes, TerminalLook{}, false, look_of_cell(terminal, cell));
  return bytes;
}

void move_terminal_cursor(TerminalDisplay& display, int row, int column) {
  Writer out = writer_for(display);
  move_cursor(out, row, column);
  send(display, out);
}
