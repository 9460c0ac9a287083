/*
 * Checks that items saved line by line come back in the same order, and how line ends, malformed
 * numbers and disk failures are treated. Lines go out through OutputFile, where a failed save
 * shows at close(), and come back through InputFile, built from a file on disk or directly from a
 * string. Failures arrive as a ProgramStop, which stopCodeOf turns into a code to compare.
 */
#include "screen/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_store.h"
#include "platform/unprivileged_run.h"
#include "screen/fatal_stop.h"
#include "screen/number_format.h"
#include "support/memory_console.h"
#include "support/temp_dir.h"

namespace {

using platform::KeyKind;
using screen::InputFile;
using screen::OutputFile;
using screen::ProgramStop;
using testsupport::TempDir;

struct Session {
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
};

// Runs `action`, which must stop the program, with a key ready for the stop's wait; the code.
template <typename Action>
int stopCodeOf(Session& s, Action action) {
  s.console.type(KeyKind::Enter);
  try {
    action();
  } catch (const ProgramStop& stop) {
    return stop.code;
  }
  // 0 means that the action ended without a stop, so a comparison with an expected stop code
  // fails.
  return 0;
}

TEST(DataFile, SavedItemsComeBackInTheirPlaces) {
  TempDir dir;
  Session s;
  OutputFile out(s.terminal, "pay.dat");
  screen::writeLine(out, "");              // an empty text keeps its line
  screen::writeLine(out, "Dupont, Jean");  // a comma no longer splits a text
  // The double nearest to 6.975 lies just below it, so two decimals give 6.97, and 6.97 is what
  // reads back.
  screen::writeLine(out, screen::formatUsing("####.##", 6.975));
  // The free form drops the zero before the point, yet its sixteen digits are enough to read back
  // the same double.
  screen::writeLine(out, screen::formatFree(1.0 / 3.0));
  screen::writeLine(out, screen::formatUsing("##.##", 150));  // too wide: "%150.00"
  screen::writeLine(out, "fin");
  out.close();
  EXPECT_EQ(dir.read("pay.dat"),
            "\r\nDupont, Jean\r\n   6.97\r\n .3333333333333333 \r\n%150.00\r\nfin\r\n");

  InputFile in(s.terminal, "pay.dat");
  EXPECT_EQ(screen::readText(in), "");
  EXPECT_EQ(screen::readText(in), "Dupont, Jean");
  EXPECT_EQ(screen::readNumber(in), 6.97);
  EXPECT_EQ(screen::readNumber(in), 0.3333333333333333);
  EXPECT_EQ(screen::readNumber(in), 150.0);
  EXPECT_EQ(screen::readText(in), "fin");
  EXPECT_EQ(stopCodeOf(s, [&] { screen::readText(in); }), platform::kInputPastEnd);
}

TEST(DataFile, LineEndsAcceptedOnReading) {
  Session s;
  // LF and CR LF both end a line, a CR alone stays in the text, and the last line counts without
  // an end.
  InputFile in(s.terminal, "x.dat", "a\nb\r\n\nc\rd\r\nlast");
  for (const char* line : {"a", "b", "", "c\rd", "last"}) EXPECT_EQ(in.readText(), line);
  EXPECT_EQ(stopCodeOf(s, [&] { in.readText(); }), platform::kInputPastEnd);
}

TEST(DataFile, EmptyFileHasNoLines) {
  Session s;
  InputFile in(s.terminal, "emp.dat", "");
  EXPECT_EQ(stopCodeOf(s, [&] { in.readNumber(); }), platform::kInputPastEnd);
}

TEST(DataFile, NumberLinesReadTheirLeadingNumber) {
  // Reading skips leading blanks, a tab or a percent sign and stops at the first character that
  // cannot continue the number, so "12,5" gives 12. A line with no number gives 0, not a stop.
  const struct {
    const char* line;
    double value;
  } cases[] = {
      {"3", 3},      {" 12.5 ", 12.5}, {"-.25 ", -0.25}, {"%150.00", 150},  {"%-1000.00", -1000},
      {"  %  7", 0}, {"abc", 0},       {"", 0},          {"  45.50", 45.5}, {" 1.5E+17 ", 1.5e17},
      {"12,5", 12},  {"\t8", 8},
  };
  for (const auto& c : cases) {
    Session s;
    // The line end makes the empty case an empty line, which reads as 0; an empty file would stop
    // instead.
    InputFile in(s.terminal, "x.dat", std::string(c.line) + "\r\n");
    EXPECT_EQ(in.readNumber(), c.value) << '"' << c.line << '"';
  }
}

TEST(DataFile, MissingFileStops53) {
  TempDir dir;
  Session s;
  // The stop comes from the constructor, before anything is read.
  EXPECT_EQ(stopCodeOf(s, [&] { InputFile in(s.terminal, "ent.dat"); }), platform::kFileNotFound);
  EXPECT_NE(s.terminal.screen().rowText(1).find("(fichier ent.dat)"), std::string_view::npos);
}

TEST(DataFile, SaveInReadOnlyDirectoryStops70AndKeepsTheOldFile) {
  TempDir dir;
  dir.write("emp.dat", "Martin\r\n");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  // Root ignores permission bits, so the save runs without privileges and hands its stop code back
  // as the status.
  const int code = testsupport::runWithoutPrivileges([] {
    Session s;
    OutputFile out(s.terminal, "emp.dat");
    out.writeLine("Durand");
    return stopCodeOf(s, [&] { out.close(); });
  });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(code, platform::kAccessDenied);
  EXPECT_EQ(dir.read("emp.dat"), "Martin\r\n");
  // The refused save must not leave a temporary file beside the old one.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(platform::kTemporaryPrefix));
}

TEST(DataFile, SaveInRemovedDirectoryStops76) {
  TempDir dir;
  ASSERT_EQ(::rmdir(dir.path().c_str()), 0);  // the current directory is gone
  Session s;
  // Opening and writing lie outside stopCodeOf: even with the directory gone, only close() is
  // expected to stop.
  OutputFile out(s.terminal, "ent.dat");
  out.writeLine("x");
  EXPECT_EQ(stopCodeOf(s, [&] { out.close(); }), platform::kPathNotFound);
}

}  // namespace
