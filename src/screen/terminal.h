// The screen, the keyboard and the clock as operations use them: every wait for a key or a
// delay first presents the screen, so the console shows exactly what has been drawn.
#pragma once

#include "platform/terminal/console.h"
#include "screen/colours.h"
#include "screen/screen.h"

namespace billing::screen {

class Terminal {
 public:
  explicit Terminal(platform::Console& console) : console_(console) {}

  Screen& screen() { return screen_; }
  platform::Console& console() { return console_; }

  // The number of the colour scheme in force (1-8 normally; see schemeFor).
  int currentScheme = kDefaultScheme;
  const ColourScheme& scheme() const { return schemeFor(currentScheme); }

  void present() { console_.present(screen_.grid()); }
  platform::Key readKey() {
    present();
    return console_.readKey();
  }
  bool keyWaiting() {
    present();
    return console_.keyWaiting();
  }
  // Drops the keys typed ahead, so that only a key pressed from now on is read.
  void discardTypedAhead() {
    while (keyWaiting()) readKey();
  }
  void delay(int milliseconds) {
    present();
    console_.delay(milliseconds);
  }
  void beep() { console_.beep(); }
  platform::TimeOfDay timeOfDay() { return console_.timeOfDay(); }

 private:
  platform::Console& console_;
  Screen screen_;
};

}  // namespace billing::screen
