// The system clock behind Console::dateAndTime.
#include <time.h>

#include "platform/terminal/console.h"

namespace billing::platform {

DateAndTime Console::dateAndTime() {
  const time_t now = ::time(nullptr);
  tm local{};
  ::localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 125 and 0 become 2025 and 1.
  return DateAndTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec}};
}

}  // namespace billing::platform
