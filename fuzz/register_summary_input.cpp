#include <string>
#include <string_view>

#include "einvoice/document_summary.h"
#include "fuzz_inputs.h"

namespace fuzzing {

// A register file as its summary: what is accepted writes back to a text that reads back the
// same (the index is rebuilt from these texts, so a summary must keep its meaning whole).
void registerSummaryInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<billing::einvoice::DocumentSummary> summary =
      billing::einvoice::parseSummary(text);
  if (!summary) return;
  const std::string written = billing::einvoice::summaryText(*summary);
  require(billing::einvoice::parseSummary(written) == summary,
          "an accepted summary does not read back as written");
  require(billing::einvoice::summaryText(*billing::einvoice::parseSummary(written)) == written,
          "a summary written twice is not the same text");
}

}  // namespace fuzzing
