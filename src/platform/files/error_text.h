// What a system error means for a file, in French: the programs' texts never depend on the
// system's language, so no strerror.
#pragma once

#include <string>

namespace billing::platform {

std::string fileErrorText(int error);

}  // namespace billing::platform
