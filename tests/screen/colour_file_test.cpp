/*
 * Checks how the colour scheme number travels between coul.dat and the terminal: read at start-up,
 * replaced by a default when outside the table, and saved again. A missing or empty file must end
 * in a program stop. Each test works in a temporary directory, where the file goes by its bare
 * name.
 */
#include "screen/colour_file.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/fatal_stop.h"
#include "support/memory_console.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using testsupport::TempDir;

struct Session {
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
};

TEST(ColourFile, StartUpReadsTheSchemeAndSetsTheWholeWindow) {
  const struct {
    const char* file;
    // A leading percent sign is skipped and a fraction is rounded, so 7.6 gives scheme 8.
    int scheme;
  } cases[] = {{" 6 \r\n", 6}, {"3", 3}, {" 8 \n", 8}, {"%2.00\r\n", 2}, {"7.6\r\n", 8}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("coul.dat", c.file);
    Session s;
    // Narrowed first, so that rows 1 and 25 below prove that start-up reset the window.
    s.terminal.screen().setWindow(2, 24);
    screen::initScreen(s.terminal);
    EXPECT_EQ(s.terminal.currentScheme, c.scheme) << c.file;
    EXPECT_EQ(s.terminal.screen().windowTop(), 1);
    EXPECT_EQ(s.terminal.screen().windowBottom(), 25);
  }
}

TEST(ColourFile, NumberOutsideTheTableUsesTheDefaultSchemeAndLeavesTheFile) {
  TempDir dir;
  dir.write("coul.dat", " 12 \r\n");
  Session s;
  screen::loadSchemeNumber(s.terminal);
  // The number stays as it was read; only the lookup by scheme() falls back, to the entry at index
  // 5.
  EXPECT_EQ(s.terminal.currentScheme, 12);
  EXPECT_EQ(&s.terminal.scheme(), &screen::kColourTable[5]);
  EXPECT_EQ(dir.read("coul.dat"), " 12 \r\n");

  dir.write("coul.dat", "-1e300\r\n");
  screen::loadSchemeNumber(s.terminal);
  EXPECT_EQ(&s.terminal.scheme(), &screen::kColourTable[5]);
}

TEST(ColourFile, MissingOrEmptyFileStopsBeforeAnythingIsDrawn) {
  const struct {
    bool present;
    int code;
  } cases[] = {{false, platform::kFileNotFound}, {true, platform::kInputPastEnd}};
  for (const auto& c : cases) {
    TempDir dir;
    if (c.present) dir.write("coul.dat", "");
    Session s;
    s.console.type(platform::KeyKind::Enter);
    int code = 0;
    try {
      screen::runOrStop(s.terminal, [&] { screen::initScreen(s.terminal); });
    } catch (const screen::ProgramStop& stop) {
      code = stop.code;
    }
    EXPECT_EQ(code, c.code);
  }
}

TEST(ColourFile, SaveWritesTheFreeFormLine) {
  TempDir dir;
  dir.write("coul.dat", "3");  // written by hand
  Session s;
  screen::loadSchemeNumber(s.terminal);
  // Saving an unchanged number still rewrites the line in the program's form, with a blank on each
  // side and CR LF.
  screen::saveSchemeNumber(s.terminal);
  EXPECT_EQ(dir.read("coul.dat"), " 3 \r\n");
  s.terminal.currentScheme = 8;
  screen::saveSchemeNumber(s.terminal);
  EXPECT_EQ(dir.read("coul.dat"), " 8 \r\n");
}

}  // namespace
