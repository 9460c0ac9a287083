// Golden files: the exact bytes a printed document or a saved file must have. A mismatch is
// shown line by line with code page 437 turned into Unicode, so it can be read by eye.
// BILLING_UPDATE_GOLDEN=1 in the environment writes the file instead of comparing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// Compares `bytes` with tests/golden/<name>.
::testing::AssertionResult matchesGolden(std::string_view bytes, const std::string& name);

// Code page 437 bytes shown readably: Unicode characters, CR as "␍", LF as "␊" and a line
// break, ESC as "␛", other control bytes as "\xNN".
std::string showBytes(std::string_view cp437);

}  // namespace testsupport
