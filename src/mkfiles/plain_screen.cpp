#include "mkfiles/plain_screen.h"

#include "platform/terminal/cp437.h"
#include "platform/files/write_all.h"

namespace billing::mkfiles {

void PlainScreen::write(std::string_view cp437) { pending_ += platform::cp437ToUtf8(cp437); }

void PlainScreen::flush() {
  (void)platform::writeAll(fd_, pending_);  // a closed output does not stop the file creation
  pending_.clear();
}

}  // namespace billing::mkfiles
