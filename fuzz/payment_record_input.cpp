// A payment's record file and a typed amount from arbitrary bytes.
#include <string>
#include <string_view>

#include "books/ledger.h"
#include "books/payment_file.h"
#include "einvoice/figures.h"
#include "fuzz_inputs.h"
#include "io/settings_text.h"

using namespace billing;

namespace fuzzing {

void paymentRecordInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string fault;
  if (const std::optional<books::PaymentRecord> record = books::parseRecord(bytes, fault)) {
    require(record->amount.cents > 0, "a record of no amount is accepted");
    require(io::isCleanUtf8(record->invoice) && io::isCleanUtf8(record->reference),
            "a record's text holds a control character");
    // What is accepted is written back as a record that reads the same.
    const std::string text = books::recordText(*record);
    const std::optional<books::PaymentRecord> again = books::parseRecord(text, fault);
    require(again && books::recordText(*again) == text, "an accepted record does not read back");
  } else {
    require(!fault.empty(), "a record refused without a reason");
  }
  if (const std::optional<books::Amount> amount = books::parseMoney(bytes)) {
    require(amount->cents >= 0, "a negative amount is accepted");
    require(books::parseMoney(einvoice::frenchAmount(*amount)) == amount,
            "an accepted amount does not read back");
  }
}

}  // namespace fuzzing
