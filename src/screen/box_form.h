// A small form in a grey box over the screen: labelled fields typed in turn, checked
// together when the last is entered, a refusal shown under them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/display.h"

// A form's field: its label, its text as typed (blanks trimmed) and the cells it may fill.
struct FormField {
  const char* label;
  int cells;
  std::string text;
};
// The field a form's check refuses (none: all taken) and why.
struct FormProblem {
  int field = -1;
  std::string why;
};
using FormCheck = std::function<FormProblem(const std::vector<FormField>& fields)>;

// Enter goes to the next field and, on the last, offers the form to its check; Up and
// Down move between the fields; a refused form is edited again at the field refused.
// False when Esc gave the form up.
bool edit_form(Display& display, const char* title, std::vector<FormField>& fields,
               const FormCheck& check);
// The lines under the fields: a refusal takes the first; an answer or a question may
// take any of them.
inline constexpr int form_lines_under_fields = 3;
// Shows line (0 to 2) under the form's fields in its text colours.
void show_form_line(Display& display, std::size_t fields, int line, const std::string& text);
