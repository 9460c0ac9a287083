/*
 * Builds the screen from back to front, since each drawing covers the one before.
 */
#include "screen/operation_frame.h"

#include "screen/drawing.h"

namespace billing::screen {

void drawOperationFrame(Terminal& terminal) {
  terminal.beep();
  terminal.screen().clearAll();
  drawBackground(terminal, terminal.scheme().workScreen());
  drawFrame(terminal, 6, 15, 20, 65);
  drawFrame(terminal, 7, 17, 19, 63);
  terminal.screen().setForeground(PcColour::LightCyan);
  // Presents the finished frame before pausing.
  terminal.delay(kOperationFramePause);
}

}  // namespace billing::screen
