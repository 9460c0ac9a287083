// The one place where an exception thrown below facturx's main becomes what the user reads: a
// French sentence on standard error and exit status 3, nothing issued.
#pragma once

#include <exception>

#include "facturx/operation.h"

namespace billing::facturx {

// What facturx says of `failure`: the sentence of a failure that carries one (a font missing,
// the XML or the PDF that could not be made), else a plain statement of what kind of failure
// stopped the work.
Outcome failureOutcome(std::exception_ptr failure);

}  // namespace billing::facturx
