// The one line editor every form types into: a fixed number of cells edited in
// place on the screen, ended by Enter, Esc, Up or Down. It takes every key typed,
// however many arrive at once; a form drops the keys typed before it once, at its
// start (flush_keyboard_but_paste).
#pragma once

#include "screen/display.h"

struct HelpPage;

// The key that ended an edit.
enum class EditEnd { enter, esc, up, down };

// The keys that ended the edits of a form since the form last forgot them: a form
// that edits a refused value again keeps the Esc, Up or Down typed meanwhile.
struct EndingKeys {
  bool esc = false;
  bool up = false;
  bool down = false;

  void note(EditEnd end) {
    esc = esc || end == EditEnd::esc;
    up = up || end == EditEnd::up;
    down = down || end == EditEnd::down;
  }
};

// Edits buffer (which holds at least cells + 1 bytes) from the place on; on return it
// holds the text padded with blanks to cells characters and a NUL, whichever key
// ended the edit (Esc does not undo the typing). Every edit starts in overwrite mode;
// the Insert key switches. With a help page, F1 shows it over the form and the edit
// goes on where it was.
EditEnd edit_field(Display& display, char* buffer, ScreenPoint place, int cells,
                   const HelpPage* help = nullptr);
