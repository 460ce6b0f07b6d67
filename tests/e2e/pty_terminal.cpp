// The pseudo-terminal harness: forkpty runs the program, libvterm plays the terminal.
#include "e2e/pty_terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// The program writes a screen in several pieces; this much quiet means it is done.
constexpr int quiet_milliseconds = 60;

using Clock = PtyTerminal::Clock;

// Never negative, because poll takes a negative timeout as "wait without limit". The cast drops
// fractions, so with less than a millisecond left this already gives 0, which the waiting loops
// take as time up.
int milliseconds_until(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The leading byte carries the length and the top bits, each following byte six more bits: U+2550
// becomes E2 95 90.
std::string utf8(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | c >> 18);
    text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// A cell of the emulated screen; outside the window, a blank.
VTermScreenCell cell_at(VTermScreen* screen, int row, int column) {
  VTermScreenCell cell{};
  // Rows and columns count from 1 throughout the harness, but from 0 in libvterm.
  if (vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell) == 0) {
    cell = VTermScreenCell{};
    // A zeroed colour would count as RGB black, so the blank cell is given grey on black by index.
    vterm_color_indexed(&cell.fg, 7);
    vterm_color_indexed(&cell.bg, 0);
  }
  return cell;
}

// The terminal numbers its colours red-green-blue, the PC blue-green-red.
int swap_red_and_blue(int colour) {
  // Bits 2 (green) and 8 (bright) stay while bits 1 and 4 change places: 1 becomes 4, and 12
  // becomes 9. Applying it twice gives the colour back.
  return (colour & 10) | (colour & 1) << 2 | (colour & 4) >> 2;
}

// Reads the RGB members without looking at the colour's type, so both colours must have been
// converted to RGB first.
bool same_rgb(const VTermColor& a, const VTermColor& b) {
  return a.rgb.red == b.rgb.red && a.rgb.green == b.rgb.green && a.rgb.blue == b.rgb.blue;
}

long rgb_of(const VTermColor& colour) {
  return long(colour.rgb.red) << 16 | long(colour.rgb.green) << 8 | colour.rgb.blue;
}

// The PC's sixteen colours as 0xRRGGBB.
constexpr long pc_rgb_values[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Only an exact match counts; -1 lets pc_colour go on to the emulator's own palette.
int pc_colour_of_rgb(long rgb) {
  for (int colour = 0; colour < 16; ++colour) {
    if (pc_rgb_values[colour] == rgb) return colour;
  }
  return -1;
}

int on_property(VTermProp property, VTermValue* value, void* terminal) {
  static_cast<PtyTerminal*>(terminal)->on_terminal_property(property, value->number);
  return 1;
}

int on_bell(void* terminal) {
  static_cast<PtyTerminal*>(terminal)->on_bell();
  return 1;
}

// libvterm calls this with its replies to the program's queries, which must go back to the program
// as input.
void on_output(const char* bytes, size_t length, void* terminal) {
  static_cast<PtyTerminal*>(terminal)->answer_terminal_query(bytes, length);
}

const VTermScreenCallbacks* screen_callbacks() {
  // Static because libvterm keeps the pointer rather than a copy. Callbacks left null are simply
  // not called.
  static VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks all_unset{};
    all_unset.settermprop = on_property;
    all_unset.bell = on_bell;
    return all_unset;
  }();
  return &callbacks;
}

// Runs in the forked child and ends in execv or _exit. Plain exit would also run the exit handlers
// and flush the buffers copied from the test process. The codes 126 and 127 reach the test through
// wait_for_exit.
[[noreturn]] void run_program_in_child(const ProgramRun& run) {
  if (chdir(run.folder.c_str()) != 0) _exit(126);
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  // Variables inherited from the tester's shell would make runs differ between machines. They are
  // cleared before run.environment is applied, so a test can still set any of them.
  for (const char* name : {"LINES", "COLUMNS", "ESCDELAY", "KORDAX_PRINTER", "TMUX", "COLORTERM",
                           "NO_COLOR", "KORDAX_COLOURS"}) {
    unsetenv(name);
  }
  for (const std::string& setting : run.environment) {
    // Splits at the first equals sign, so a value may contain more of them; a setting without one
    // is ignored.
    std::string::size_type equals = setting.find('=');
    if (equals != std::string::npos) {
      setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
  }
  std::vector<char*> arguments;
  arguments.push_back(const_cast<char*>(run.program.c_str()));
  for (const std::string& argument : run.arguments) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  // execv finds the end of the arguments by this null pointer. The others point into the strings
  // of run, which must stay unchanged until then.
  arguments.push_back(nullptr);
  execv(run.program.c_str(), arguments.data());
  _exit(127);
}
}  // namespace

// Gives the xterm sequences, whose numbers skip 16: key 5 sends 15 and key 6 sends 17. Outside 1
// to 10 the result is empty, so sending it does nothing.
std::string sent_key::function_key(int n) {
  static const char* const sequences[] = {"\033OP",   "\033OQ",   "\033OR",   "\033OS",
                                          "\033[15~", "\033[17~", "\033[18~", "\033[19~",
                                          "\033[20~", "\033[21~"};
  return n >= 1 && n <= 10 ? sequences[n - 1] : "";
}

PtyTerminal::PtyTerminal(const ProgramRun& run) : PtyTerminal() {
  start(run);
}

PtyTerminal::PtyTerminal() {
  emulator = vterm_new(height, width);
  vterm_set_utf8(emulator, 1);
  vterm_output_set_callback(emulator, on_output, this);
  emulated_screen = vterm_obtain_screen(emulator);
  vterm_screen_set_callbacks(emulated_screen, screen_callbacks(), this);
  // Without this the emulator would not keep a separate alternate screen for programs that switch
  // to one.
  vterm_screen_enable_altscreen(emulated_screen, 1);
  vterm_screen_reset(emulated_screen, 1);
}

void PtyTerminal::start(const ProgramRun& run) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(height);
  size.ws_col = static_cast<unsigned short>(width);
  // The window size is set before the program starts, so its first query already gets the
  // emulator's size. In the child, run_program_in_child does not return.
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) run_program_in_child(run);
  child = pid;
  // With master at -1 the reading and writing methods return at once, so a failed fork shows up in
  // the tests as conditions that don't come true.
  if (pid < 0) master = -1;
}

PtyTerminal::~PtyTerminal() {
  // Once exit_status is set the child has been reaped and its number may belong to another
  // process, so it must not be signalled. SIGKILL cannot be caught, which keeps the waitpid below
  // from waiting on a program that ignores signals.
  if (child > 0 && !exit_status) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  if (master >= 0) close(master);
  vterm_free(emulator);
}

void PtyTerminal::on_terminal_property(int property, int value) {
  if (property == VTERM_PROP_CURSORVISIBLE) cursor_shown = value != 0;
  if (property == VTERM_PROP_CURSORSHAPE) cursor_block = value == VTERM_PROP_CURSORSHAPE_BLOCK;
}

void PtyTerminal::answer_terminal_query(const char* bytes, size_t length) {
  if (master >= 0 && write(master, bytes, length) < 0) output_ended = true;
}

std::string PtyTerminal::row_text(int row) const {
  return text_at(row, 1, width);
}

std::string PtyTerminal::text_at(int row, int column, int count) const {
  std::string text;
  // Stops at the right edge, so the text can have fewer than count cells.
  for (int c = column; c < column + count && c <= width; ++c) text += utf8(character(row, c));
  return text;
}

char32_t PtyTerminal::character(int row, int column) const {
  VTermScreenCell cell = cell_at(emulated_screen, row, column);
  // A cell nothing was written to holds 0 and reads as a space, so erased and blank cells compare
  // equal.
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

// Gives the PC colour number, or -1 for a colour outside the sixteen. Callers deal with the
// default colours first, as only RGB and indexed ones are told apart here.
int PtyTerminal::pc_colour(const void* vterm_colour, bool bright) const {
  VTermColor colour = *static_cast<const VTermColor*>(vterm_colour);
  if (VTERM_COLOR_IS_RGB(&colour)) {
    if (int pc = pc_colour_of_rgb(rgb_of(colour)); pc >= 0) return pc;
    VTermState* state = vterm_obtain_state(emulator);
    // An RGB colour that is not an exact PC value may still be one of the emulator's own sixteen,
    // which are in the terminal's order and so need the swap.
    for (int index = 0; index < 16; ++index) {
      VTermColor palette;
      vterm_state_get_palette_color(state, index, &palette);
      vterm_state_convert_color_to_rgb(state, &palette);
      if (same_rgb(palette, colour)) return swap_red_and_blue(index);
    }
    return -1;
  }
  int index = colour.indexed.idx;
  if (index >= 16) return -1;
  // Eight-colour terminals show the bright colours as bold base colours.
  if (bright && index < 8) index += 8;
  // Bold red text has index 1, raised to 9 above, and comes out as 12, the PC's bright red.
  return swap_red_and_blue(index);
}

int PtyTerminal::text_colour(int row, int column) const {
  VTermScreenCell cell = cell_at(emulated_screen, row, column);
  // Reverse video is an attribute and leaves the stored colours alone, so the swap is made here.
  // The text may then be a default background, hence both tests below.
  const VTermColor& text = cell.attrs.reverse ? cell.bg : cell.fg;
  // The default pair is grey on black; bold brightens its text as it does the base colours.
  if (VTERM_COLOR_IS_DEFAULT_FG(&text) || VTERM_COLOR_IS_DEFAULT_BG(&text)) {
    return cell.attrs.reverse ? 0 : cell.attrs.bold ? 15 : 7;
  }
  return pc_colour(&text, cell.attrs.bold);
}

int PtyTerminal::background(int row, int column) const {
  VTermScreenCell cell = cell_at(emulated_screen, row, column);
  const VTermColor& back = cell.attrs.reverse ? cell.fg : cell.bg;
  if (VTERM_COLOR_IS_DEFAULT_FG(&back) || VTERM_COLOR_IS_DEFAULT_BG(&back)) {
    return cell.attrs.reverse ? 7 : 0;
  }
  // Bold brightens the text alone, so the background is looked up without it.
  return pc_colour(&back, false);
}

long PtyTerminal::text_rgb(int row, int column) const {
  VTermScreenCell cell = cell_at(emulated_screen, row, column);
  const VTermColor& text = cell.attrs.reverse ? cell.bg : cell.fg;
  // A colour given by palette index has no RGB value of its own here and yields -1.
  return VTERM_COLOR_IS_RGB(&text) ? rgb_of(text) : -1;
}

long PtyTerminal::background_rgb(int row, int column) const {
  VTermScreenCell cell = cell_at(emulated_screen, row, column);
  const VTermColor& back = cell.attrs.reverse ? cell.fg : cell.bg;
  return VTERM_COLOR_IS_RGB(&back) ? rgb_of(back) : -1;
}

bool PtyTerminal::in_default_colours(int row, int column) const {
  VTermScreenCell cell = cell_at(emulated_screen, row, column);
  // Looks at the stored colours, so reverse video makes no difference.
  return VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
}

bool PtyTerminal::blinks(int row, int column) const {
  return cell_at(emulated_screen, row, column).attrs.blink != 0;
}

bool PtyTerminal::reversed(int row, int column) const {
  return cell_at(emulated_screen, row, column).attrs.reverse != 0;
}

int PtyTerminal::cursor_row() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(emulator), &position);
  return position.row + 1;
}

int PtyTerminal::cursor_column() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(emulator), &position);
  return position.col + 1;
}

std::string PtyTerminal::picture() const {
  std::string text;
  for (int row = 1; row <= height; ++row) text += row_text(row) + "\n";
  return text;
}

// Adds two bytes per cell to the text, so a change of colour or blinking alone also makes
// snapshots differ: blinking grey text is 7 + 16 = 23. The cursor's position is not part of it.
std::string PtyTerminal::snapshot() const {
  std::string state = picture();
  for (int row = 1; row <= height; ++row) {
    for (int column = 1; column <= width; ++column) {
      state += static_cast<char>(text_colour(row, column) + (blinks(row, column) ? 16 : 0));
      state += static_cast<char>(background(row, column));
    }
  }
  return state;
}

void PtyTerminal::send(const std::string& bytes) {
  if (master < 0) return;
  const char* next = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // A write may take only part of a long paste, so the rest is sent in further rounds; a signal
    // only repeats the round, any other failure gives up.
    ssize_t written = write(master, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    next += written;
    left -= static_cast<size_t>(written);
  }
}

// Feeds the terminal emulator what the program wrote, waiting up to milliseconds for
// it; false when nothing came.
bool PtyTerminal::read_output(int milliseconds) {
  if (master < 0 || output_ended) return false;
  pollfd output{master, POLLIN, 0};
  if (poll(&output, 1, milliseconds) <= 0) return false;
  char buffer[16384];
  ssize_t length = read(master, buffer, sizeof buffer);
  if (length < 0 && errno == EINTR) return false;
  // When the program's side is closed, Linux reports an error on the master rather than a plain
  // end of file, so both count as the end.
  if (length <= 0) {
    output_ended = true;  // the program has ended and closed the terminal
    return false;
  }
  // This runs the callbacks before it returns, so replies to queries in the buffer are written to
  // the program here.
  vterm_input_write(emulator, buffer, static_cast<size_t>(length));
  received_bytes.append(buffer, static_cast<size_t>(length));
  return true;
}

// Reads output until the program has been quiet for a moment; false if it was not
// quiet by the deadline.
bool PtyTerminal::settle(Clock::time_point deadline) {
  // The deadline is checked only after output has arrived, so a steady writer cannot hold the
  // loop, though it may overrun by one quiet period. Ended output counts as quiet.
  while (read_output(quiet_milliseconds)) {
    if (Clock::now() >= deadline) return false;
  }
  return true;
}

bool PtyTerminal::wait_until(const std::function<bool()>& holds, int milliseconds) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    // A condition may hold on a half-drawn screen, so it must hold again after the program falls
    // quiet. A condition that is always false thus keeps reading output for the whole time, unless
    // the output ends.
    if (holds() && settle(deadline) && holds()) return true;
    if (output_ended) return holds();
    int left = milliseconds_until(deadline);
    if (left == 0) return false;
    read_output(left);
  }
}

bool PtyTerminal::press(const std::string& key, int milliseconds) {
  // Output still on its way from an earlier key would otherwise be taken for the effect of this
  // one. A key that changes nothing visible uses up the time and gives false.
  settle(Clock::now() + std::chrono::milliseconds(milliseconds));
  std::string before = snapshot();
  send(key);
  return wait_until([&] { return snapshot() != before; }, milliseconds);
}

void PtyTerminal::resize(int new_rows, int new_columns) {
  height = new_rows;
  width = new_columns;
  // The emulator is resized before the ioctl, which makes the kernel send SIGWINCH, so the redraw
  // meets a screen of the new size.
  vterm_set_size(emulator, height, width);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(new_rows);
  size.ws_col = static_cast<unsigned short>(new_columns);
  if (master >= 0) ioctl(master, TIOCSWINSZ, &size);
}

void PtyTerminal::wipe_screen() {
  static constexpr char blank_screen[] = "\033[0m\033[H\033[2J";
  // Goes to the emulator only: the program is not told that its screen is gone. The terminating
  // null is left out.
  vterm_input_write(emulator, blank_screen, sizeof blank_screen - 1);
}

void PtyTerminal::hang_up() {
  // Closing the master hangs up the terminal, as a lost connection does. Setting it to -1 keeps
  // the destructor from closing the descriptor again.
  if (master >= 0) close(master);
  master = -1;
  output_ended = true;
}

void PtyTerminal::signal_program(int signal_number) {
  if (child > 0 && !exit_status) kill(child, signal_number);
}

// Gives the exit code, 128 plus the signal number for a killed program (137 for SIGKILL), or
// nothing if it still runs at the deadline. With 0 milliseconds it is a single check.
std::optional<int> PtyTerminal::wait_for_exit(int milliseconds) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (!exit_status && child > 0) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    int left = milliseconds_until(deadline);
    if (left == 0) break;
    if (output_ended) {
      // read_output returns at once after the end of output, so without this sleep the loop would
      // spin.
      usleep(5'000);
    } else {
      // Output is read while waiting because a program blocked on a full terminal buffer could not
      // exit; the 20 ms limit brings the loop back to waitpid.
      read_output(std::min(left, 20));
    }
  }
  // Takes in what was written just before the exit, so the final screen can be examined.
  while (read_output(0)) {
  }
  return exit_status;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kordax-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself. On failure folder stays empty, and the
  // destructor then removes nothing.
  if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Collects standard output only and drops the exit status; a command that could not be started
// gives an empty string.
std::string command_output(const std::string& command_line) {
  FILE* pipe = popen(command_line.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, got);
  }
  pclose(pipe);
  return output;
}

// Throws if the copy fails, which ends the test at that point.
void copy_file(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

std::string source_file(const std::string& relative_path) {
  return std::string(KORDAX_SOURCE_DIR) + "/" + relative_path;
}

// Tells a file replaced by a new one from a file rewritten in place; 0 means it could not be
// examined.
ino_t inode_of(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return 0;
  return status.st_ino;
}

bool row_holds(const PtyTerminal& terminal, int row, const std::string& text) {
  return terminal.row_text(row).find(text) != std::string::npos;
}
