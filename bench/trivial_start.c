/* The least a program can do at its start: write one line to its terminal and wait.
   The start-up benchmark times the program's title beside this one's line. */
#include <unistd.h>

int main(void) {
  static const char line[] = "VERSION\n";
  if (write(STDOUT_FILENO, line, sizeof line - 1) < 0) return 1;
  pause();
  return 0;
}
