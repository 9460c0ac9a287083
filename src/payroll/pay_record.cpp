/*
 * Defines the single table that drives the entry, saving and loading of a pay record. Each row
 * joins a path into the record with a prompt, a screen place, a save pattern and a colour. Saving
 * and loading pass the same table to the record routines, so its order, not the order of the
 * struct members, settles which line of pay.dat belongs to which field.
 */
#include "payroll/pay_record.h"

#include "platform/files/data_file_names.h"
#include "platform/terminal/cp437.h"

namespace billing::payroll {

using namespace billing::platform::literals;

namespace {

constexpr std::string_view kFileName = platform::kPayFile;

// Fixes the first step of the path, so a table row names only the last one:
// month<&PayPeriod::csgPercent> leads to record.period.csgPercent. It serves all fields of
// PayPeriod, not just the month text.
template <auto Member>
constexpr auto month = io::member<&PayRecord::period, Member>();
// The same shortcut into record.rates; despite the name it also reaches the text urssafOffice.
template <auto Member>
constexpr auto rate = io::member<&PayRecord::rates, Member>();

// Where each of the three entry screens asks its fields.
constexpr int kFirstColumn = 42;
// The second screen lies in the left half, inside the frame that enterPay draws over columns 4 to
// 39.
constexpr int kSecondColumn = 6;
// Equal to the first column because the third frame covers the first. Its rows start at 5, as
// enterPay writes a heading on row 4.
constexpr int kThirdColumn = 42;

// Three digits before the point: the overtime percentages use it too, so 125 fits, which kRate
// could not hold.
constexpr std::string_view kHours = "###.##";
// Two decimals are kept, so a rate entered as 7.255 does not come back from pay.dat with its third
// decimal.
constexpr std::string_view kRate = "##.##";

}  // namespace

// Hours and hourly rates are saved through "###.##", rates and the flat allowance through "##.##"
// (so a flat allowance of 100 or more takes the "%" form), counts and amounts in free form. The
// last item is the prompt's fixed colour.
using enum platform::PcColour;
// enterPay cuts this table by position: rows 0 to 8, 9 to 22 and 23 to 32 form the three screens
// (9 + 14 + 10 = 33), and index 3 must stay the hourly rate. Adding or moving a row means
// adjusting those constants, and changes the layout of pay.dat. The extern declaration in the
// header gives this constexpr array external linkage; without it the table would be private to
// this file.
constexpr std::array<io::Field<PayRecord>, 33> kPayFields = {{
    {month<&PayPeriod::month>, "MOIS de         : ", 4, kFirstColumn, {}, Green},
    {month<&PayPeriod::period>, "Période du      : "_cp, 5, kFirstColumn, {}, Cyan},
    {month<&PayPeriod::normalHours>, "Heures normales : ", 6, kFirstColumn, kHours, Red},
    {month<&PayPeriod::hourlyRate>, "Taux normal f/h : ", 7, kFirstColumn, kHours, Magenta},
    {month<&PayPeriod::overtime1Hours>, "Heures sup1     : ", 8, kFirstColumn, kHours, Brown},
    {month<&PayPeriod::overtime1Percent>, "Taux Hsup1.en % : ", 9, kFirstColumn, kHours, LightGrey},
    {month<&PayPeriod::overtime2Hours>, "Hsup2           : ", 10, kFirstColumn, kHours, DarkGrey},
    {month<&PayPeriod::overtime2Percent>, "Taux Hsup2.en % : ", 11, kFirstColumn, kHours,
     LightBlue},
    {month<&PayPeriod::holidayCount>, "Nbre jrs fériés : "_cp, 12, kFirstColumn, {}, LightGreen},
    {month<&PayPeriod::bonusAmount>, "Montant des primes : ", 4, kSecondColumn, {}, Green},
    {month<&PayPeriod::sicknessPercent>, "% maladie          : ", 5, kSecondColumn, kRate, Cyan},
    {month<&PayPeriod::widowhoodPercent>, "% veuvage          : ", 6, kSecondColumn, kRate, Cyan},
    {month<&PayPeriod::oldAgePercent>, "% vieil.plaf. A    : ", 7, kSecondColumn, kRate, Red},
    {month<&PayPeriod::unemploymentPercent>, "% chômage A & .ASF : "_cp, 8, kSecondColumn, kRate,
     Magenta},
    {month<&PayPeriod::pensionPercent>, "% retr. compl.     : ", 9, kSecondColumn, kRate, Red},
    {month<&PayPeriod::travelCount>, "nbre déplacements  : "_cp, 10, kSecondColumn, {}, LightGrey},
    {month<&PayPeriod::travelRate>, "taux déplacement   : "_cp, 11, kSecondColumn, {}, DarkGrey},
    {month<&PayPeriod::mealCount>, "nbre paniers       : ", 12, kSecondColumn, {}, LightBlue},
    {month<&PayPeriod::mealRate>, "taux panier        : ", 13, kSecondColumn, {}, LightGreen},
    {month<&PayPeriod::advancePaid>, "acompte versé      : "_cp, 14, kSecondColumn, {}, LightCyan},
    {month<&PayPeriod::payDate>, "salaire payé le    : "_cp, 15, kSecondColumn, {}, LightRed},
    {month<&PayPeriod::csgPercent>, "taux CSG %         : ", 16, kSecondColumn, kRate,
     LightMagenta},
    {month<&PayPeriod::flatAllowance>, "remise forfaitaire : ", 17, kSecondColumn, kRate,
     LightMagenta},
    {rate<&EmployerRates::urssafOffice>, "URSSAF de          : ", 5, kThirdColumn, {}, Cyan},
    {rate<&EmployerRates::employerSicknessPercent>, "Maladie part patr  : ", 6, kThirdColumn, kRate,
     Green},
    {rate<&EmployerRates::workAccidentPercent>, "Accident travail   : ", 7, kThirdColumn, kRate,
     Red},
    {rate<&EmployerRates::familyAllowancePercent>, "Alloc familiales   : ", 8, kThirdColumn, kRate,
     Magenta},
    {rate<&EmployerRates::employerOldAgeCappedPercent>, "Vieil plafonnée    : "_cp, 9, kThirdColumn,
     kRate, LightBlue},
    {rate<&EmployerRates::employerOldAgeUncappedPercent>, "Vieil déplafonnée  : "_cp, 10,
     kThirdColumn, kRate, LightBlue},
    {rate<&EmployerRates::employerUnemploymentPercent>, "Chomage part patr  : ", 11, kThirdColumn,
     kRate, DarkGrey},
    {rate<&EmployerRates::employerPensionPercent>, "Retr comp part patr: ", 12, kThirdColumn, kRate,
     LightGreen},
    {rate<&EmployerRates::housingFundPercent>, "FNA Logement       : ", 13, kThirdColumn, kRate,
     LightCyan},
    {rate<&EmployerRates::wageGuaranteePercent>, "FNG salaire        : ", 14, kThirdColumn, kRate,
     LightRed},
}};

// Too few rows would still compile as an std::array of 33, the remainder being filled in, hence
// the explicit check.
static_assert(io::everyFieldPlaced(kPayFields), "a row of the table is missing");

static_assert(io::askedFields(kPayFields) == kPayFields.size(), "every field of pay.dat is asked");

// Both halves are written together, so changing one employer rate rewrites the month's data as
// well.
void savePay(const PayRecord& record) {
  io::saveRecord<PayRecord>(std::string(kFileName), record, kPayFields);
}

// Returns a new record, so if the read throws, the record the caller already holds is unchanged.
PayRecord loadPay() { return io::loadRecord<PayRecord>(std::string(kFileName), kPayFields); }

}  // namespace billing::payroll
