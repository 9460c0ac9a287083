/*
 * Round-trips text and number lines through OutputFile and InputFile, checking the bytes on disk,
 * the values read back and the stop code when a read or save fails. The files are opened by bare
 * name and land in the temporary directory, so a TempDir must exist before any file is opened and
 * outlive its use. A save is written line by line and finished by close(), which is where the
 * failing saves are expected to stop.
 */
#include "io/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "io/number_format.h"
#include "platform/files/file_store.h"
#include "platform/files/stop_codes.h"
#include "platform/unprivileged_run.h"
#include "support/data_file_bytes.h"
#include "support/stop_code.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::io::InputFile;
using billing::io::OutputFile;
using testsupport::inputFileOf;
using testsupport::stopCodeOf;
using testsupport::TempDir;

TEST(DataFile, SavedItemsComeBackInTheirPlaces) {
  TempDir dir;
  OutputFile out("pay.dat");
  out.writeLine("");              // an empty text keeps its line
  out.writeLine("Dupont, Jean");  // a comma no longer splits a text
  // 6.975 is stored just below the half cent, so "   6.97" is written and 6.97, not 6.975, comes
  // back.
  out.writeLine(io::formatUsing("####.##", 6.975));
  out.writeLine(io::formatFree(1.0 / 3.0));
  // The overflow mark "%" goes into the file with the number. Reading has to skip it, or the saved
  // 150 would come back as 0.
  out.writeLine(io::formatUsing("##.##", 150));  // too wide: "%150.00"
  out.writeLine("fin");
  out.close();
  EXPECT_EQ(dir.read("pay.dat"),
            "\r\nDupont, Jean\r\n   6.97\r\n .3333333333333333 \r\n%150.00\r\nfin\r\n");

  InputFile in("pay.dat");
  EXPECT_EQ(in.readText(), "");
  EXPECT_EQ(in.readText(), "Dupont, Jean");
  EXPECT_EQ(in.readNumber(), 6.97);
  EXPECT_EQ(in.readNumber(), 0.3333333333333333);
  EXPECT_EQ(in.readNumber(), 150.0);
  EXPECT_EQ(in.readText(), "fin");
  EXPECT_EQ(stopCodeOf([&] { in.readText(); }), platform::kInputPastEnd);
}

TEST(DataFile, LineEndsAcceptedOnReading) {
  TempDir dir;
  // A carriage return ends a line only together with the line feed after it, so "c\rd" stays one
  // text. The last line counts even without a line end.
  InputFile in = inputFileOf("x.dat", "a\nb\r\n\nc\rd\r\nlast");
  for (const char* line : {"a", "b", "", "c\rd", "last"}) EXPECT_EQ(in.readText(), line);
  EXPECT_EQ(stopCodeOf([&] { in.readText(); }), platform::kInputPastEnd);
}

TEST(DataFile, EmptyFileHasNoLines) {
  TempDir dir;
  InputFile in = inputFileOf("emp.dat", "");
  EXPECT_EQ(stopCodeOf([&] { in.readNumber(); }), platform::kInputPastEnd);
}

TEST(DataFile, NumberLinesReadTheirLeadingNumber) {
  const struct {
    const char* line;
    double value;
  } cases[] = {
      {"3", 3},      {" 12.5 ", 12.5}, {"-.25 ", -0.25}, {"%150.00", 150},  {"%-1000.00", -1000},
      {"  %  7", 0}, {"abc", 0},       {"", 0},          {"  45.50", 45.5}, {" 1.5E+17 ", 1.5e17},
      {"12,5", 12},  {"\t8", 8},
  };
  TempDir dir;
  for (const auto& c : cases) {
    InputFile in = inputFileOf("x.dat", std::string(c.line) + "\r\n");
    // Reading stops at the first character that cannot continue the number, so "12,5" gives 12. A
    // line with no number gives 0 and does not stop the program.
    EXPECT_EQ(in.readNumber(), c.value) << '"' << c.line << '"';
  }
}

TEST(DataFile, MissingFileStops53) {
  TempDir dir;
  EXPECT_EQ(stopCodeOf([&] { InputFile in("ent.dat"); }), platform::kFileNotFound);
  try {
    InputFile in("ent.dat");
  } catch (const io::StopError& error) {
    EXPECT_EQ(error.place, "fichier ent.dat");  // the stop screen shows it in brackets
  }
}

TEST(DataFile, SaveInReadOnlyDirectoryStops70AndKeepsTheOldFile) {
  TempDir dir;
  dir.write("emp.dat", "Martin\r\n");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  // Root is not held back by the directory's missing write permission, so the save must run
  // without privileges to fail as intended.
  const int code = testsupport::runWithoutPrivileges([] {
    OutputFile out("emp.dat");
    out.writeLine("Durand");
    return stopCodeOf([&] { out.close(); });
  });
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(code, platform::kAccessDenied);
  EXPECT_EQ(dir.read("emp.dat"), "Martin\r\n");
  // The failed save must also remove its temporary file, not just spare the old one.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(platform::kTemporaryPrefix));
}

TEST(DataFile, SaveInRemovedDirectoryStops76) {
  TempDir dir;
  ASSERT_EQ(::rmdir(dir.path().c_str()), 0);  // the current directory is gone
  // Opening and writing must still succeed here: only close() is expected to report the missing
  // directory.
  OutputFile out("ent.dat");
  out.writeLine("x");
  EXPECT_EQ(stopCodeOf([&] { out.close(); }), platform::kPathNotFound);
}

}  // namespace
