// The paging screen over a load database that the database screen and the load
// picker share: file choice, frame, the list of ten loads, page keys, commands.
#pragma once

#include <string>

#include "engine/load_state.h"
#include "loads/load_database_file.h"
#include "screen/display.h"
#include "screen/help_page.h"

// What the screen knows while it is open.
struct DatabasePages {
  LoadSlot& load;         // the load Select fills and the Add commands append
  std::string file_name;  // as found in the current directory
  long record_count;      // measured once, when the file is chosen
  long page;              // from 0; shown plus 1
  int listed;             // records the last listing showed
  bool end_mark;          // the last listing met the end of the file
  DatabaseStamp stamp;    // the file as the last listing read it
};

enum class PageAction { list, redraw, leave, chosen };

struct PageCommand {
  const char* keys;  // the characters that choose it
  PageAction (*run)(Display& display, DatabasePages& pages);
};

struct MenuLetter {
  const char* letter;
  int column;
};

struct DatabaseMenu {
  const char* line;  // centred on row 22
  const MenuLetter* letters;
  int letter_count;
};

// Runs the file choice and then the paging loop with the given menu and
// commands until a command leaves; leave when the file choice was escaped.
PageAction run_database_pages(Display& display, LoadSlot& load, const DatabaseMenu& menu,
                              const PageCommand* commands, int command_count);

// The page the help key (;) shows on the database screen.
extern const HelpPage database_help;

// Commands both screens have.
PageAction view_listed_record(Display& display, DatabasePages& pages);
// Shows a screen's help page and redraws the frame after it.
PageAction show_help_then_redraw(Display& display, const HelpPage& help);
PageAction leave_pages(Display& display, DatabasePages& pages);
