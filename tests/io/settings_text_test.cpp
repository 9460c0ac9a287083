// The settings files' form as a user's editor leaves it: a byte order mark at the very start (and
// only there), comments indented like the lines around them, CR LF line ends.
#include "io/settings_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using billing::io::SettingFault;
using billing::io::splitSettingText;

struct Form {
  const char* what;
  std::string text;
  std::vector<std::string> keys;  // the keys read, in order
  std::vector<int> faultLines;    // the lines refused
};

TEST(SettingTextTest, WhatAnEditorWritesIsReadAsMeant) {
  const std::string bom = "\xEF\xBB\xBF";
  const Form forms[] = {
      {"a byte order mark before the first line", bom + "siren = 1\r\niban = 2\r\n",
       {"siren", "iban"}, {}},
      {"a byte order mark before a first comment", bom + "# réglages\nsiren = 1\n", {"siren"}, {}},
      {"comments indented by spaces and tabs", "  # un commentaire\n\t# un autre = x\nsiren = 1\n",
       {"siren"}, {}},
      {"an indented comment inside a section", "[martin]\n   # siren à venir\nsiren = 2\n",
       {"martin", "siren"}, {}},
      {"a line that only looks like a comment after text", "siren = 1 # oui\nx\n", {"siren"}, {2}},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.what);
    const billing::io::SettingText split = splitSettingText(form.text);
    std::vector<std::string> keys;
    for (const billing::io::SettingLine& line : split.lines) keys.push_back(line.key);
    EXPECT_EQ(keys, form.keys);
    std::vector<int> faultLines;
    for (const billing::io::SettingFaultAt& fault : split.faults) faultLines.push_back(fault.number);
    EXPECT_EQ(faultLines, form.faultLines);
  }
  // The value after '=' keeps its own '#'.
  EXPECT_EQ(splitSettingText("siren = 1 # oui\n").lines.at(0).value, "1 # oui");
  EXPECT_EQ(splitSettingText("x\n").faults.at(0).fault, SettingFault::NoEquals);
}

}  // namespace
