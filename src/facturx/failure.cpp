#include "facturx/failure.h"

#include <new>

#include "einvoice/cii_writer.h"
#include "facturx/command_line.h"
#include "facturx_pdf/pdfa_file.h"
#include "pdf/pdf_error.h"

namespace billing::facturx {
namespace {

// The reason in French: the failures of this system's libraries say it themselves; any other
// carries text that is not the user's language (a library's own words), so only its kind is
// told.
std::string reason(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const einvoice::XmlWriteError& e) {
    return e.what();
  } catch (const facturx_pdf::FacturXError& e) {
    return e.what();
  } catch (const pdf::PdfError& e) {
    return e.what();
  } catch (const std::bad_alloc&) {
    return "la mémoire manque pour aller au bout";
  } catch (...) {
    return "une panne imprévue a interrompu le travail";
  }
}

}  // namespace

Outcome failureOutcome(std::exception_ptr failure) {
  Outcome outcome;
  outcome.status = kFileFailure;
  // Texts too long for the page are a fault of the data, as the other refusals are.
  try {
    std::rethrow_exception(failure);
  } catch (const facturx_pdf::PageTooLong&) {
    outcome.status = kInvalidData;
  } catch (...) {
  }
  outcome.toStderr = "facturx : " + reason(failure) + " ; rien n'est émis.\n";
  return outcome;
}

}  // namespace billing::facturx
