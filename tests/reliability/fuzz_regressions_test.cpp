// Every saved fuzz input (fuzz/regressions/<target>/) runs again through its target's input
// function, so a fault once found stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_inputs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzRegressions, EverySavedInputKeepsEveryProperty) {
  for (const fuzzing::Target& target : fuzzing::kTargets) {
    const fs::path folder = fs::path(FUZZ_REGRESSIONS_DIR) / target.name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int inputs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::vector<std::uint8_t> bytes = bytesOf(entry.path());
      testsupport::TempDir dir;  // the data file input writes its files here
      try {
        target.input(bytes.data(), bytes.size());
      } catch (const fuzzing::PropertyBroken& broken) {
        ADD_FAILURE() << entry.path() << ": " << broken.what();
      }
      ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no saved input in " << folder;
  }
}

}  // namespace
