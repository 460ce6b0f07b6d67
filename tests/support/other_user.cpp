// Pieces of tests run as the user "nobody" in a child process.
#include "support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t nobody = 65534;
}

bool can_switch_user() {
  return geteuid() == 0;
}

OtherUserResult run_as_other_user(const std::function<bool(std::string& error)>& piece) {
  int ends[2];
  if (pipe(ends) != 0) return {false, false, "no pipe"};
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    // The groups must go first and the user last, since after setuid the process may no longer
    // change the others. Exit code 2 means the piece did not run properly, 0 and 1 give its
    // success or failure.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
    std::string error;
    bool succeeded = piece(error);
    bool sent = write(ends[1], error.data(), error.size()) == static_cast<ssize_t>(error.size());
    _exit(sent ? (succeeded ? 0 : 1) : 2);
  }
  // While the parent holds the write end open, read would never report the end. Reading comes
  // before waitpid so that a long error text cannot fill the pipe and block the child.
  close(ends[1]);
  std::string error;
  char buffer[256];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
    error.append(buffer, static_cast<std::size_t>(got));
  }
  close(ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) > 1) {
    return {false, false, error};
  }
  return {true, WEXITSTATUS(status) == 0, error};
}

OtherUserResult run_as_other_user(const std::function<Result<>()>& step) {
  return run_as_other_user([&step](std::string& error) {
    Result<> done = step();
    if (!done) error = done.error();
    return done.ok();
  });
}
