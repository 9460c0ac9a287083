/*
 * Compares bytes with a stored file and, when they differ, builds a message that can be read by
 * eye. The comparison itself is on the raw bytes; only a mismatch sends both sides through
 * shownLines, which relies on showBytes for everything but line feeds. In update mode the file is
 * written and nothing is compared.
 */
#include "support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/terminal/cp437.h"

using namespace billing;

namespace testsupport {

namespace {

std::vector<std::string> shownLines(std::string_view bytes) {
  std::vector<std::string> lines(1);
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b == '\n') {
      // Line feeds are handled here because showBytes would add a real line break inside the
      // entry.
      lines.back() += "␊";
      lines.emplace_back();
    } else {
      lines.back() += showBytes(std::string_view(&ch, 1));
    }
  }
  // Bytes that end in a line feed, or no bytes at all, leave an empty last entry that is not a
  // line.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

std::string showBytes(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    // Where char is signed, a byte such as 0x82 would be negative and pass for a control byte
    // below 32.
    auto b = static_cast<unsigned char>(ch);
    if (b == '\r') {
      out += "␍";
    } else if (b == '\n') {
      out += "␊\n";
    } else if (b == 27) {
      out += "␛";
    } else if (b < 32 || b == 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
    } else {
      out += platform::cp437ToUtf8(std::string_view(&ch, 1));
    }
  }
  return out;
}

::testing::AssertionResult matchesGolden(std::string_view bytes, const std::string& name) {
  const std::string path = std::string(BILLING_GOLDEN_DIR) + "/" + name;
  // Only a value that starts with 1 updates; unset, empty or 0 still compares.
  if (const char* update = std::getenv("BILLING_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return ::testing::AssertionFailure()
           << "golden file " << path << " is missing; the bytes were:\n"
           << showBytes(bytes);
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string expected = buffer.str();
  if (expected == bytes) return ::testing::AssertionSuccess();

  auto want = shownLines(expected);
  auto got = shownLines(bytes);
  std::ostringstream msg;
  msg << "bytes differ from " << path << " (" << bytes.size() << " bytes, expected "
      << expected.size() << ")\n";
  std::size_t n = std::max(want.size(), got.size());
  int shown = 0;
  // Runs to the longer side's end, "(none)" standing for lines the other lacks, and stops after 12
  // differing lines.
  for (std::size_t i = 0; i < n && shown < 12; ++i) {
    const std::string w = i < want.size() ? want[i] : "(none)";
    const std::string g = i < got.size() ? got[i] : "(none)";
    if (w != g) {
      msg << "line " << i + 1 << ":\n  expected: " << w << "\n  actual:   " << g << "\n";
      ++shown;
    }
  }
  return ::testing::AssertionFailure() << msg.str();
}

}  // namespace testsupport
