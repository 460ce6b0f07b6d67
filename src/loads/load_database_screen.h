// The load database screen (menu word Database, start-up option -d) and the
// pieces the load picker shares with it: file choice, number prompt, record view.
#pragma once

#include <optional>
#include <string>

// Pages through a chosen database; may replace the working load (Select) and
// append to or delete from the file.
void run_load_database();

// Asks for the database to use, listing the *.dta files of the current directory.
// Gives the file name as found there (or to be created), or nothing on Esc.
std::optional<std::string> choose_database_file();
// Sets the name the file choice offers back to "kordax".
void reset_database_name();
// A failed file operation in a frame, with its reason, until a key is pressed.
void show_database_failure(const std::string& text);
// Asks for the position of a listed load until it is from 1 to listed; nothing
// when Esc calls the prompt off.
std::optional<int> ask_load_number(int listed);
// Asks for a listed load and shows it in full until a key is pressed; Esc at the
// number prompt shows nothing.
void view_record(const std::string& file_name, long page, int listed);
