// The load database in a terminal: choose a database, turn pages, add the working
// load, select another, and the main table shows the selected load.
#include <gtest/gtest.h>

#include <string>

#include "e2e/sample_load_run.h"

namespace {
// The sample load renamed "Load k" and made faster: a record of its own.
std::string numbered_record(const std::string& sample, int k) {
  std::string record = sample + 'n';
  std::string cartridge = "Load " + std::to_string(k);
  cartridge.resize(29, ' ');
  record.replace(36, 30, cartridge + '\0');
  record.replace(66, 5, std::string("3000\0", 5));
  return record;
}

class DatabaseInTerminal : public SampleLoadRun {};

TEST_F(DatabaseInTerminal, AddCurrentPageSelectAndTheMainTableChanges) {
  const std::string& sample = sample_load;
  std::string database;
  for (int k = 0; k < 11; ++k) database += numbered_record(sample, k);
  {
    FILE* out = fopen(folder.file("LOADS.DTA").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    fwrite(database.data(), 1, database.size(), out);
    fclose(out);
  }
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  ASSERT_EQ(terminal.text_at(8, 15, 4), "2800");

  terminal.send("d");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 11, "Database Files"); }))
      << terminal.picture();
  EXPECT_EQ(terminal.text_at(15, 3, 19), "LOADS.DTA 1045 Byte");
  EXPECT_EQ(terminal.text_at(9, 9, 6), "kordax");
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(terminal.press(sent_key::del));
  ASSERT_TRUE(type_key_by_key(terminal, "loads"));
  terminal.send(sent_key::enter);
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 3, "LOAD DATABASE"); }))
      << terminal.picture();
  EXPECT_EQ(terminal.text_at(9, 63, 6), "PAGE 1");
  EXPECT_EQ(terminal.text_at(16, 4, 12), "10-  Load 9 ");

  terminal.send(sent_key::page_down);
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.text_at(9, 63, 6) == "PAGE 2"; }))
      << terminal.picture();
  EXPECT_EQ(terminal.text_at(7, 4, 13), "1-   Load 10 ");
  terminal.send("c");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 8, "2-   .308 Winchester"); }))
      << terminal.picture();
  EXPECT_EQ(file_bytes(folder.file("LOADS.DTA")), database + sample + 'n');
  // The page that met the end of the file turns to the first; Previous from the
  // first turns to the last page of the count measured on entry.
  terminal.send("n");
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.text_at(9, 63, 6) == "PAGE 1"; }));
  terminal.send("p");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 8, "2-   .308 Winchester"); }))
      << terminal.picture();
  EXPECT_EQ(terminal.text_at(9, 63, 6), "PAGE 2");

  ASSERT_TRUE(terminal.press("s"));
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 19, "Enter the number"); }));
  EXPECT_EQ(terminal.text_at(19, 38, 6), "->████");
  ASSERT_TRUE(terminal.press("1"));
  EXPECT_EQ(terminal.text_at(19, 41, 1), "1");
  terminal.send(sent_key::enter);
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 3, "Load 10") && row_holds(terminal, 22, "Quit");
  })) << terminal.picture();
  EXPECT_EQ(terminal.text_at(8, 15, 4), "3000");
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
  EXPECT_EQ(file_bytes(folder.file("start.up")), numbered_record(sample, 10).substr(0, 94));
}
}  // namespace
