// A working folder holding a saved invoice, its letterhead and the e-invoice settings, as a
// user has it when facturx or billing's print issues the invoice.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "support/temp_dir.h"

namespace billing::facturx_pdf::testing {

// A data file: UTF-8 lines written in code page 437, each ended by CR LF.
inline std::string dataFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += platform::utf8ToCp437(line) + "\r\n";
  return bytes;
}

inline void writeSavedInvoice(const testsupport::TempDir& folder) {
  folder.write("ent.dat", dataFile({"Menuiserie Brévant", "12 rue des Lilas", "69003", "LYON",
                                    "04 78 12 34 56", "04 78 12 34 57", "RCS Lyon 732 829 320",
                                    "Bois et fenêtres sur mesure depuis 1982"}));
  folder.write("fac1.dat", dataFile({" 0 ", " 0 ", "Martin Paul", "8 avenue Foch", "45000",
                                     "Orléans", "D-2026-17", "F-2026-0042"}));
  folder.write("fac2.dat", dataFile({"15/01/2026", "14/02/2026", " 150 ", " 2 ", " 45 ", " 8 ",
                                     " 38.5 ", " 2.5 "}));
  folder.write("fac3.dat", dataFile({" 10 ",
                                     "Fenêtre chêne double vitrage 120 x 135 cm, oscillo-battant, "
                                     "quincaillerie laiton",
                                     " 890 ", " 2 ", "Coude", " 4.2 ", " 10 ", "Vanne"}));
  folder.write("fac4.dat", dataFile({" 89.9 ", " 1 ", "", " 0 ", " 0 ", " 20 ", " 2 ", " 25 "}));
  folder.write("efacture.conf",
               "siren = 732 829 320\niban = FR76 3000 6000 0112 3456 7890 189\nbic = AGRIFRPP\n"
               "forme_juridique = SARL au capital de 10 000 €\n");
  folder.write("clients.conf", "[Martin Paul]\nsiren = 552 100 554\n");
}

}  // namespace billing::facturx_pdf::testing
