// Running a piece of a test as an ordinary user, where folder and file permissions
// bind (they do not bind root, whom the tests usually run as).
#pragma once

#include <functional>
#include <string>

#include "system/result.h"

struct OtherUserResult {
  bool ran;  // false: the switch of user failed or the piece crashed
  bool succeeded;
  std::string error;
};

// True when the tests may switch to another user (they run as root).
bool can_switch_user();
// Runs the piece in a child process as the user "nobody"; it returns its success and
// sets the error text it got.
OtherUserResult run_as_other_user(const std::function<bool(std::string& error)>& piece);
// The same for a step that gives back its result.
OtherUserResult run_as_other_user(const std::function<Result<>()>& step);
