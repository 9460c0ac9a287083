// A working folder holding a saved invoice, its letterhead and the e-invoice settings, as a
// user has it when facturx or billing's print issues the invoice: the files of
// tests/golden/facturx/folder (the benchmark issues the same one).
#pragma once

#include <filesystem>

#include "support/temp_dir.h"

namespace billing::facturx_pdf::testing {

inline void writeSavedInvoice(const testsupport::TempDir& folder) {
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(BILLING_GOLDEN_DIR) + "/facturx/folder"))
    std::filesystem::copy_file(file.path(),
                               std::filesystem::path(folder.path()) / file.path().filename());
}

}  // namespace billing::facturx_pdf::testing
