#include "invoicing/invoice.h"

#include <span>
#include <vector>

#include "io/data_file.h"
#include "platform/files/data_file_names.h"
#include "platform/terminal/cp437.h"

namespace billing::invoicing {

using namespace billing::platform::literals;

namespace {

using billing::io::element;
using billing::io::member;

template <std::size_t N>
constexpr auto nature = element<&Invoice::supplies, N, &SupplyLine::nature>();
template <std::size_t N>
constexpr auto unitPrice = element<&Invoice::supplies, N, &SupplyLine::unitPrice>();
template <std::size_t N>
constexpr auto quantity = element<&Invoice::supplies, N, &SupplyLine::quantity>();

constexpr std::array<std::string_view, kInvoiceFiles> kFileNames = platform::kInvoiceFiles;

// The field, saved on line `line` (from 1) of file `file` (1 for fac1.dat).
constexpr io::Field<Invoice> onLine(std::size_t file, std::size_t line, io::Field<Invoice> field) {
  field.saved = {file - 1, line};
  return field;
}

// A field added after the files' first form: on line `line` of file `file`, after that file's
// own lines, so that a file saved before it reads as the field's default (ARCHITECTURE.md, "A
// new field").
constexpr io::Field<Invoice> laterOnLine(std::size_t file, std::size_t line,
                                         io::Field<Invoice> field) {
  field = onLine(file, line, field);
  field.saved.addedLater = true;
  return field;
}

}  // namespace

// The two reserved numbers are never asked; the thirty prompts follow in the order of the
// screen. Each field is saved on its line of its file: so far the table's order, eight lines to
// a file.
constexpr std::array<io::Field<Invoice>, kInvoiceFieldCount> kInvoiceFields = {{
    onLine(1, 1, {member<&Invoice::reserved1>(), ""}),
    onLine(1, 2, {member<&Invoice::reserved2>(), ""}),
    onLine(1, 3, {member<&Invoice::clientName>(), "Nom client: "_cp, 4, 7}),
    onLine(1, 4, {member<&Invoice::clientAddress>(), "Adresse : "_cp, 5, 7}),
    onLine(1, 5, {member<&Invoice::clientPostcode>(), "Code postal:"_cp, 6, 7}),
    onLine(1, 6, {member<&Invoice::clientTown>(), "Ville :"_cp, 6, 40}),
    onLine(1, 7, {member<&Invoice::quoteRef>(), "Réf.devis :"_cp, 8, 7}),
    onLine(1, 8, {member<&Invoice::invoiceRef>(), "Réf.facture:"_cp, 8, 30}),
    onLine(2, 1, {member<&Invoice::invoiceDate>(), "Date:"_cp, 8, 59}),
    onLine(2, 2, {member<&Invoice::paymentDate>(), "Date règlement:"_cp, 9, 7}),
    onLine(2, 3, {member<&Invoice::creditNote>(), "AVOIR HT:"_cp, 9, 30}),
    onLine(2, 4, {member<&Invoice::discountPercent>(), "Escompte%:"_cp, 9, 59}),
    onLine(2, 5, {member<&Invoice::labourRate1>(), "Main d'oeuvre1 F/h:", 10, 7}),
    onLine(2, 6, {member<&Invoice::labourHours1>(), "Nombre1  :", 10, 40}),
    onLine(2, 7, {member<&Invoice::labourRate2>(), "Main d'oeuvre2 F/h:", 11, 7}),
    onLine(2, 8, {member<&Invoice::labourHours2>(), "Nombre2  :", 11, 40}),
    onLine(3, 1, {member<&Invoice::labourVatPercent>(), "tva M.O%", 11, 59}),
    onLine(3, 2, {nature<0>, "Four.nature1:", 12, 7}),
    onLine(3, 3, {unitPrice<0>, "unit1.HT:", 12, 40}),
    onLine(3, 4, {quantity<0>, "nombre1:", 12, 59}),
    onLine(3, 5, {nature<1>, "Four.nature2:", 13, 7}),
    onLine(3, 6, {unitPrice<1>, "unit2.HT:", 13, 40}),
    onLine(3, 7, {quantity<1>, "nombre2:", 13, 59}),
    onLine(3, 8, {nature<2>, "Four.nature3:", 14, 7}),
    onLine(4, 1, {unitPrice<2>, "unit3.HT:", 14, 40}),
    onLine(4, 2, {quantity<2>, "nombre3:", 14, 59}),
    onLine(4, 3, {nature<3>, "Four.nature4:", 15, 7}),
    onLine(4, 4, {unitPrice<3>, "unit4.HT:", 15, 40}),
    onLine(4, 5, {quantity<3>, "nombre4:", 15, 59}),
    onLine(4, 6, {member<&Invoice::suppliesVatPercent>(), "taux tva four.:", 16, 7}),
    onLine(4, 7, {member<&Invoice::tripCount>(), "Déplacement nbre:"_cp, 17, 7}),
    onLine(4, 8, {member<&Invoice::tripRate>(), "Taux dép.:"_cp, 17, 45}),
}};

static_assert(io::everyFieldPlaced(kInvoiceFields), "a row of the table is missing");
static_assert(io::linesAreWhole(kInvoiceFields, kInvoiceFiles),
              "every field on its own line of a file, lines without gaps, later fields last");
static_assert(io::askedFields(kInvoiceFields) == 30, "the entry screen asks thirty fields");
static_assert(std::tuple_size_v<decltype(Invoice::supplies)> == 4, "four supply lines are kept");

void saveInvoice(const Invoice& invoice) {
  // The four files are replaced together, so a failed save never leaves half an invoice.
  std::vector<io::OutputFile> files;
  for (std::size_t n = 0; n < kInvoiceFiles; ++n)
    io::writeFileLines<Invoice>(files.emplace_back(std::string(kFileNames[n])), invoice,
                                kInvoiceFields, n);
  io::OutputFile::closeTogether(files);
}

Invoice loadInvoice() {
  // Each file is opened and read in turn, each field from its line.
  Invoice loaded;
  for (std::size_t n = 0; n < kInvoiceFiles; ++n) {
    io::InputFile file{std::string(kFileNames[n])};
    io::readFileLines<Invoice>(file, loaded, kInvoiceFields, n);
  }
  return loaded;
}

}  // namespace billing::invoicing
