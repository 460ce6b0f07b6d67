// The real program in an 80 x 25 pseudo-terminal read through a terminal emulator:
// send keys as a terminal sends them, wait for screen states, read cells and colours.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

// The bytes an xterm in keypad mode sends for the keys the program knows.
namespace sent_key {
inline const std::string enter = "\r";
inline const std::string esc = "\033";
inline const std::string backspace = "\x7f";
inline const std::string tab = "\t";
inline const std::string shift_tab = "\033[Z";
inline const std::string up = "\033OA";
inline const std::string down = "\033OB";
inline const std::string right = "\033OC";
inline const std::string left = "\033OD";
inline const std::string home = "\033OH";
inline const std::string end = "\033OF";
inline const std::string page_up = "\033[5~";
inline const std::string page_down = "\033[6~";
inline const std::string insert = "\033[2~";
inline const std::string del = "\033[3~";
// F1 to F10.
std::string function_key(int n);
}  // namespace sent_key

struct ProgramRun {
  std::string folder;                    // the working directory
  std::vector<std::string> arguments;    // after the program name
  std::vector<std::string> environment;  // "NAME=value", on top of the usual terminal settings
  std::string program = KORDAX_BINARY;   // the executable to run
};

class PtyTerminal {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the program built with the tests, with TERM=xterm-256color, a UTF-8 locale and
  // no colour settings of the user's (COLORTERM, NO_COLOR, KORDAX_COLOURS).
  explicit PtyTerminal(const ProgramRun& run);
  // A terminal with no program yet, for a test that prepares the folder first.
  PtyTerminal();
  void start(const ProgramRun& run);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Rows and columns are 1-based. A row's text has all its characters (80 unless the
  // window was resized), as UTF-8.
  std::string row_text(int row) const;
  std::string text_at(int row, int column, int count) const;
  char32_t character(int row, int column) const;
  // PC colours: text 0-15, background 0-7, from the terminal's palette or the PC's own
  // values in 24-bit colour; -1 for a colour that is neither.
  int text_colour(int row, int column) const;
  int background(int row, int column) const;
  // A colour given in 24 bits as 0xRRGGBB; -1 for a palette or default colour.
  long text_rgb(int row, int column) const;
  long background_rgb(int row, int column) const;
  // Neither colour given: the terminal's own text and background colours.
  bool in_default_colours(int row, int column) const;
  bool blinks(int row, int column) const;
  bool reversed(int row, int column) const;
  bool cursor_visible() const { return cursor_shown; }
  bool cursor_is_block() const { return cursor_block; }
  pid_t program_id() const { return child; }
  int cursor_row() const;
  int cursor_column() const;
  // The whole screen as text, one line per row, for failure messages.
  std::string picture() const;
  // The whole screen with its colours and blinking, to compare two moments.
  std::string snapshot() const;
  // Every byte the program has written to the terminal.
  const std::string& received() const { return received_bytes; }

  void send(const std::string& bytes);
  // Reads the program's output until the state holds and the output has paused.
  bool wait_until(const std::function<bool()>& holds, int milliseconds = 10'000);
  // Sends one key and waits until the screen has changed and settled.
  bool press(const std::string& key, int milliseconds = 10'000);
  // Changes the window size as a terminal window being resized does.
  void resize(int new_rows, int new_columns);
  // Blanks the emulated screen without the program knowing, as a terminal that loses
  // what it showed when its window is resized.
  void wipe_screen();
  // Closes the terminal, as when its window is closed: the program gets a hang-up.
  void hang_up();
  void signal_program(int signal_number);
  // The exit status once the program has ended (128 + n when signal n ended it).
  std::optional<int> wait_for_exit(int milliseconds = 10'000);

  // Callbacks of the terminal emulator.
  void on_terminal_property(int property, int value);
  void answer_terminal_query(const char* bytes, size_t length);
  void on_bell() { ++bells_rung; }
  // The bells the program has rung so far.
  int bells() const { return bells_rung; }

 private:
  bool read_output(int milliseconds);
  bool settle(Clock::time_point deadline);
  int pc_colour(const void* vterm_colour, bool bright) const;

  int height = 25;
  int width = 80;
  int master = -1;
  int child = -1;
  bool output_ended = false;
  std::optional<int> exit_status;
  bool cursor_shown = true;
  bool cursor_block = true;
  int bells_rung = 0;
  std::string received_bytes;
  VTerm* emulator = nullptr;
  VTermScreen* emulated_screen = nullptr;
};

// A fresh temporary folder, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return folder; }
  std::string file(const std::string& name) const { return folder + "/" + name; }

 private:
  std::string folder;
};

std::string file_bytes(const std::string& path);
// What a shell command line writes on standard output.
std::string command_output(const std::string& command_line);
void copy_file(const std::string& from, const std::string& to);
// A file of the source tree (KORDAX_SOURCE_DIR), such as "examples/start.up".
std::string source_file(const std::string& relative_path);
// The inode of a file (0 when it does not exist): a new inode means the file was replaced.
ino_t inode_of(const std::string& path);
// True when the row of the terminal's screen holds the text anywhere.
bool row_holds(const PtyTerminal& terminal, int row, const std::string& text);
