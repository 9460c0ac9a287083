// The failure of a file, disk or printer operation, as the program stops on it: the stop code,
// what failed and the system's own words. Thrown by the layers that touch files and the printer;
// the application shows it on the screen.
#pragma once

#include <string>

namespace billing::io {

struct StopError {
  int code;            // the stop code (53, 62, 24...)
  std::string place;   // code page 437: "fichier ent.dat", "imprimante"; empty: none
  std::string detail;  // the system error text, if any (for diagnosis; the user sees only French)
};

}  // namespace billing::io
