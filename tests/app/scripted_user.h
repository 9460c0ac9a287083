// A console for whole sessions: keys typed the way a user types them, each arriving a second
// after the one before (so waits that ignore keys typed beforehand see them), and a copy of the
// screen as it was shown each time the program waited for a key.
#pragma once

#include <string_view>
#include <vector>

#include "support/memory_console.h"

using namespace billing;

namespace testsupport {

class ScriptedUser : public platform::MemoryConsole {
 public:
  ScriptedUser& press(platform::KeyKind kind, int times = 1) {
    for (int i = 0; i < times; ++i) later({kind, 0});
    return *this;
  }
  // Each character of the code page 437 text, then Enter.
  ScriptedUser& answer(std::string_view cp437) {
    for (char c : cp437) later({platform::KeyKind::Character, static_cast<unsigned char>(c)});
    return press(platform::KeyKind::Enter);
  }

  platform::Key readKey() override {
    seen.push_back(presented());
    return MemoryConsole::readKey();
  }

  // The screen at each wait for a key, in order.
  std::vector<platform::Grid> seen;

 private:
  void later(platform::Key key) {
    arrival_ += 1000;
    typeAfter(static_cast<int>(arrival_ - nowMs()), key);
  }
  long long arrival_ = 0;
};

}  // namespace testsupport
