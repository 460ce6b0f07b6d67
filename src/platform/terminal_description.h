// What the terminal database says of the user's terminal, asked before curses starts.
#pragma once

// True when the terminal is described and can address the cursor. Without cursor
// addressing (a dumb or a printing terminal) nothing drawn would be seen, though keys
// would still act.
bool terminal_can_show_the_screen();
