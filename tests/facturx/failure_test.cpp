// Whatever is thrown below facturx's main ends in one French sentence and status 3: the
// sentence the failure carries when it is one of this system's, otherwise its kind only (a
// library's own English words never reach the user).
#include "facturx/failure.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "einvoice/cii_writer.h"
#include "facturx/command_line.h"
#include "facturx_pdf/pdfa_file.h"
#include "pdf/pdf_error.h"

using namespace billing;

TEST(FacturXFailure, EveryExceptionIsOneSentenceAndStatusThree) {
  struct Case {
    std::exception_ptr failure;
    std::string sentence;
  } const cases[] = {
      {std::make_exception_ptr(einvoice::XmlWriteError("le XML ne peut pas être écrit")),
       "facturx : le XML ne peut pas être écrit ; rien n'est émis.\n"},
      {std::make_exception_ptr(facturx_pdf::FacturXError("la page ne peut pas être dessinée")),
       "facturx : la page ne peut pas être dessinée ; rien n'est émis.\n"},
      {std::make_exception_ptr(pdf::FontMissing("la police manque")),
       "facturx : la police manque ; rien n'est émis.\n"},
      {std::make_exception_ptr(std::bad_alloc()),
       "facturx : la mémoire manque pour aller au bout ; rien n'est émis.\n"},
      {std::make_exception_ptr(std::runtime_error("text writer failed")),
       "facturx : une panne imprévue a interrompu le travail ; rien n'est émis.\n"},
      {std::make_exception_ptr(42),
       "facturx : une panne imprévue a interrompu le travail ; rien n'est émis.\n"},
  };
  for (const auto& c : cases) {
    const facturx::Outcome outcome = facturx::failureOutcome(c.failure);
    EXPECT_EQ(outcome.status, facturx::kFileFailure);
    EXPECT_EQ(outcome.toStderr, c.sentence);
    EXPECT_EQ(outcome.toStdout, "");
  }
}
