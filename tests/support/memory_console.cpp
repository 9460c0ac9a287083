/*
 * Plays a key script against a virtual clock. Timed keys wait in timed_ until the clock reaches
 * them, then move to keys_, the one queue that readKey takes from. The clock moves on by delay, or
 * by readKey jumping to the next timed key.
 */
#include "support/memory_console.h"

namespace billing::platform {

void MemoryConsole::typeText(std::string_view cp437) {
  for (char c : cp437) keys_.push_back(Key{KeyKind::Character, static_cast<unsigned char>(c)});
}

void MemoryConsole::typeLine(std::string_view cp437) {
  typeText(cp437);
  type(KeyKind::Enter);
}

void MemoryConsole::typeAfter(int milliseconds, Key key) {
  long long at = nowMs_ + milliseconds;
  // Only the front of timed_ is examined, so times must not decrease: at time 0, a key after 500
  // ms and then one after 200 ms both arrive at 500.
  if (!timed_.empty() && timed_.back().atMs > at) at = timed_.back().atMs;
  timed_.push_back(TimedKey{at, key});
}

void MemoryConsole::releaseDueKeys() {
  while (!timed_.empty() && timed_.front().atMs <= nowMs_) {
    keys_.push_back(timed_.front().key);
    timed_.pop_front();
  }
}

void MemoryConsole::present(const Grid& grid) {
  presented_ = grid;
  ++presents_;
}

bool MemoryConsole::keyWaiting() {
  releaseDueKeys();
  return !keys_.empty();
}

Key MemoryConsole::readKey() {
  releaseDueKeys();
  if (keys_.empty() && !timed_.empty()) {
    // Waiting for a key lets virtual time run up to its arrival.
    nowMs_ = timed_.front().atMs;
    releaseDueKeys();
  }
  if (keys_.empty()) throw ScriptExhausted();
  lastKeyMs_ = nowMs_;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void MemoryConsole::delay(int milliseconds) {
  nowMs_ += milliseconds;
  ++delays_;
  constexpr long long kIdleLimitMs = 10 * 60 * 1000;
  if (keys_.empty() && timed_.empty() && nowMs_ - lastKeyMs_ > kIdleLimitMs)
    throw ScriptExhausted();
}

TimeOfDay MemoryConsole::timeOfDay() {
  // Rounds to the nearest second: 1500 ms after 10:00:00 reads 10:00:02.
  long long total =
      start_.hours * 3600LL + start_.minutes * 60LL + start_.seconds + (nowMs_ + 500) / 1000;
  // Past midnight the time starts again from 0.
  total %= 86400;
  return TimeOfDay{static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60),
                   static_cast<int>(total % 60)};
}

}  // namespace billing::platform
