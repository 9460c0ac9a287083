// A console for tests: keys come from a script, the clock is virtual (delays return at once and
// move it on), and everything presented and every beep is recorded. A double of the platform's
// console, it keeps the platform's namespace.
#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/terminal/console.h"

namespace billing::platform {

// Thrown when the program waits for a key and the script has none left, so that a test whose
// script is too short fails at once instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the scripted keys ran out") {}
};

class MemoryConsole : public Console {
 public:
  // Queues keys for the program to read.
  void type(Key key) { keys_.push_back(key); }
  void type(KeyKind kind) { keys_.push_back(Key{kind, 0}); }
  // Queues each code page 437 byte of the text as a typed character.
  void typeText(std::string_view cp437);
  // Queues the text, then Enter.
  void typeLine(std::string_view cp437);
  // Makes a key arrive only after `milliseconds` more of virtual time have passed.
  void typeAfter(int milliseconds, Key key);

  void present(const Grid& grid) override;
  bool keyWaiting() override;
  Key readKey() override;
  void beep() override { ++beeps_; }
  TimeOfDay timeOfDay() override;
  // The virtual time of day on a fixed date (15 January 2026 unless set).
  DateAndTime dateAndTime() override { return DateAndTime{year_, month_, day_, timeOfDay()}; }
  void setDate(int year, int month, int day) { year_ = year, month_ = month, day_ = day; }
  // Moves the clock on. A program that keeps waiting with no scripted key left (the wait
  // animation, say) would loop for ever: after ten virtual minutes of that, ScriptExhausted.
  void delay(int milliseconds) override;

  const Grid& presented() const { return presented_; }
  int presentCount() const { return presents_; }
  int beeps() const { return beeps_; }
  int delays() const { return delays_; }
  long long nowMs() const { return nowMs_; }
  std::size_t keysLeft() const { return keys_.size() + timed_.size(); }
  void setTime(TimeOfDay t) {
    start_ = t;
    nowMs_ = 0;
    lastKeyMs_ = 0;
  }

 private:
  struct TimedKey {
    long long atMs;
    Key key;
  };
  void releaseDueKeys();

  std::deque<Key> keys_;
  std::deque<TimedKey> timed_;
  Grid presented_{};
  int presents_ = 0;
  int beeps_ = 0;
  int delays_ = 0;
  long long nowMs_ = 0;
  long long lastKeyMs_ = 0;
  TimeOfDay start_{10, 0, 0};
  int year_ = 2026;
  int month_ = 1;
  int day_ = 15;
};

}  // namespace billing::platform
