// What the terminal sends, read from it with the times its bytes arrive: keys into the key
// reader's own bounded queue, pasted text, and the terminal's answers about graphics
// whenever they arrive.
#pragma once

#include "platform/terminal_display.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_query.h"

enum class Fetched { key, dropped_input, nothing };

// What the console reads the terminal with: the key reader, the last moment the terminal
// was known to have sent nothing more (what is read next arrived after it), and whether
// the first graph has waited for the terminal's answers yet.
struct TerminalInput {
  KeyReader reader;
  long long quiet_since = 0;
  bool waited_for_answers = false;
};

enum class Waited { input, hang_up, time_out };

// The clock the waits for input are timed by, in milliseconds; it never goes back.
long long monotonic_milliseconds();

// The keys the terminal description names, and its paste marks when it has them.
void learn_terminal_keys(TerminalInput& input, const char* paste_start, const char* paste_end);
// Reads what has arrived, without waiting, until a key is queued; keys typed while the
// window is too small to show the screen are dropped. It always ends, whatever arrives.
Fetched fetch_key(TerminalInput& input, TerminalDisplay& display);
// Sleeps until the terminal has input, a signal arrives or milliseconds pass (-1: no
// limit), waking sooner when the key reader has a pause to tell (an Esc, say).
Waited wait_for_terminal(TerminalInput& input, int milliseconds);
// The oldest key queued, and whether it is pasted text; one must be queued.
QueuedKey take_queued_key(TerminalInput& input);
bool queued_key_pasted(const TerminalInput& input);
// Whether a field being edited takes pasted text (see KeyReader).
void let_fields_take_pastes(TerminalInput& input, bool taking);
// Drops the rest of the paste being read, for the field that took it is full.
void drop_rest_of_the_paste(TerminalInput& input);

// Asks the terminal about graphics (unless KORDAX_GRAPHICS is "text"), with the next
// update; its answers are taken by the key reader whenever they come, and for a few
// seconds an Esc cut from the rest of an answer is not read as the Esc key.
void ask_terminal_about_graphics(TerminalInput& input, TerminalOutput& output);
// The way to show the graph now: what the answers so far say. The first time no
// answer has come yet, it waits a little for one, keys typed meanwhile kept queued.
GraphicsChoice graphics_for_graph(TerminalInput& input, TerminalDisplay& display);
