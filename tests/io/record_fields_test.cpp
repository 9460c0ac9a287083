/*
 * Saves a small record through a field table to two files and loads it back, then checks which
 * tables are accepted. The same table drives both directions: each file is opened in turn and its
 * number selects the fields that belong to it. Saving and loading must therefore go through the
 * files in the order of the table's numbers. A line missing at the end of a file is tolerated only
 * if its field is marked as added later.
 */
#include "io/record_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "io/data_file.h"
#include "platform/files/stop_codes.h"
#include "support/stop_code.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using io::member;
using testsupport::TempDir;

// A record kept in two files, asked in another order than it is saved, with a field added to the
// second file after files had been written without it.
struct Sample {
  double amount = 0;
  std::string name;
  std::string note;
  double added = 7;  // not 0, to tell the default from a value read
  friend bool operator==(const Sample&, const Sample&) = default;
};

constexpr std::array<io::Field<Sample>, 4> kFields = {{
    {member<&Sample::amount>(), "", 0, 0, {}, {}, {0, 2}},
    {member<&Sample::name>(), "", 0, 0, {}, {}, {0, 1}},
    {member<&Sample::note>(), "", 0, 0, {}, {}, {1, 1}},
    {member<&Sample::added>(), "", 0, 0, {}, {}, {1, 2, true}},
}};
// The second argument is the number of files, which must match the size of kNames.
static_assert(io::linesAreWhole(kFields, 2));

// The position in this array is the file number used in kFields.
constexpr std::array<const char*, 2> kNames = {"first.dat", "second.dat"};

void save(const Sample& sample) {
  for (std::size_t n = 0; n < kNames.size(); ++n) {
    io::OutputFile file(kNames[n]);
    io::writeFileLines<Sample>(file, sample, kFields, n);
    file.close();
  }
}

Sample load() {
  // Starting from the defaults matters: when the line of added is missing, its 7 simply stays.
  Sample loaded{};
  for (std::size_t n = 0; n < kNames.size(); ++n) {
    io::InputFile file(kNames[n]);
    io::readFileLines<Sample>(file, loaded, kFields, n);
  }
  return loaded;
}

TEST(FileLines, EachFieldGoesToItsLineAndComesBack) {
  TempDir dir;
  const Sample sample{12.5, "Dupont", "paye", 3};
  save(sample);
  EXPECT_EQ(dir.read("first.dat"), "Dupont\r\n 12.5 \r\n");
  EXPECT_EQ(dir.read("second.dat"), "paye\r\n 3 \r\n");
  EXPECT_EQ(load(), sample);
}

TEST(FileLines, AFileWrittenBeforeAFieldWasAddedReadsItsDefault) {
  TempDir dir;
  dir.write("first.dat", "Dupont\r\n 12.5 \r\n");
  dir.write("second.dat", "paye\r\n");
  EXPECT_EQ(load(), (Sample{12.5, "Dupont", "paye", 7}));
}

TEST(FileLines, AnyOtherMissingLineStillStops) {
  TempDir dir;
  // The first pair lacks the line of amount, the second the line of note. Neither is marked as
  // added later, so loading stops.
  for (const auto& [first, second] :
       {std::pair{"Dupont\r\n", "paye\r\n 3 \r\n"}, std::pair{"Dupont\r\n 12.5 \r\n", ""}}) {
    SCOPED_TRACE(std::string(first) + "|" + second);
    dir.write("first.dat", first);
    dir.write("second.dat", second);
    EXPECT_EQ(testsupport::stopCodeOf([] { load(); }), platform::kInputPastEnd);
  }
}

// Tables that would lose or mix up lines are refused at compile time.
TEST(FileLines, ATableWithAGapATwiceUsedLineOrAnEarlyAddedFieldIsRefused) {
  using Table = std::array<io::Field<Sample>, 4>;
  // The arguments follow the order of the fields, not of the lines: a places amount, b name, c
  // note and d added.
  const auto table = [](io::FileLine a, io::FileLine b, io::FileLine c, io::FileLine d) {
    return Table{{{member<&Sample::amount>(), "", 0, 0, {}, {}, a},
                  {member<&Sample::name>(), "", 0, 0, {}, {}, b},
                  {member<&Sample::note>(), "", 0, 0, {}, {}, c},
                  {member<&Sample::added>(), "", 0, 0, {}, {}, d}}};
  };
  EXPECT_TRUE(io::linesAreWhole(table({0, 1}, {0, 2}, {1, 1}, {1, 2, true}), 2));
  EXPECT_FALSE(io::linesAreWhole(table({0, 1}, {0, 3}, {1, 1}, {1, 2}), 2));        // a gap
  EXPECT_FALSE(io::linesAreWhole(table({0, 1}, {0, 1}, {1, 1}, {1, 2}), 2));        // twice
  EXPECT_FALSE(io::linesAreWhole(table({0, 1}, {0, 2}, {1, 1, true}, {1, 2}), 2));  // early
  EXPECT_FALSE(io::linesAreWhole(table({0, 1}, {0, 2}, {1, 1}, {2, 1}), 2));        // a third file
}

}  // namespace
