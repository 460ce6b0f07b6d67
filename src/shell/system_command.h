// System: an interactive command shell, then back to the main screen.
#pragma once

void run_system_command();
