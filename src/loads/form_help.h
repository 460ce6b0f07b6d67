// The help pages of the environment and load forms: for each field its unit, the
// values it takes and what it means, shown by F1 while a field is edited.
#pragma once

#include "screen/help_page.h"

extern const HelpPage environment_field_help;
extern const HelpPage load_field_help;
