/*
 * Holds the ordered table of pay fields and turns a table entry into the address of the matching
 * field in a given record. The four accessors share one template that looks at which kind of
 * member pointer the entry holds. A caller takes an entry, asks for its text or its number, and
 * gets null when the entry is of the other kind. The prompts are std::string, so the table is
 * built at program start and may not be ready for code run by another file's static
 * initialisation.
 */
#include "payroll/pay_fields.h"

#include "platform/cp437.h"

namespace payroll {

using namespace platform::literals;

namespace {

// Value carries the constness of the result, while Pay and Rates are deduced with their own, so
// one body serves all four accessors. The variant stores pointers to non-const members, which is
// why const is stripped before the lookup.
template <typename Value, typename Pay, typename Rates>
Value* fieldOf(const PayMember& member, Pay& pay, Rates& rates) {
  using Plain = std::remove_const_t<Value>;
  // get_if returns a pointer to the stored member pointer: in .**m the first star belongs to the
  // .* operator and the second unwraps m. The member pointer itself must not be null, as it is in
  // a default-built PayMember.
  if (auto m = std::get_if<Plain PayPeriod::*>(&member)) return &(pay.**m);
  if (auto m = std::get_if<Plain EmployerRates::*>(&member)) return &(rates.**m);
  // Neither record has the member as this type: numberField on month finds no double alternative
  // and ends here.
  return nullptr;
}

// Text rows such as month and urssafOffice carry it as well, since no number pattern applies to
// them.
constexpr std::string_view kFree = "";

}  // namespace

// The result points into the caller's record, so writing through it changes the field in place,
// and it is valid only as long as that record lives.
std::string* textField(const PayMember& member, PayPeriod& pay, EmployerRates& rates) {
  return fieldOf<std::string>(member, pay, rates);
}
// The entry for normalHours gives &pay.normalHours, the one for housingFundPercent gives
// &rates.housingFundPercent, and the one for payDate gives null.
double* numberField(const PayMember& member, PayPeriod& pay, EmployerRates& rates) {
  return fieldOf<double>(member, pay, rates);
}
// One const record is enough to select this overload, because the non-const one cannot bind to it.
const std::string* textField(const PayMember& member, const PayPeriod& pay,
                             const EmployerRates& rates) {
  return fieldOf<const std::string>(member, pay, rates);
}
const double* numberField(const PayMember& member, const PayPeriod& pay,
                          const EmployerRates& rates) {
  return fieldOf<const double>(member, pay, rates);
}

// Hours and hourly rates are saved through "###.##", rates and the flat allowance through "##.##"
// (so a flat allowance of 100 or more takes the "%" form), counts and amounts in free form. The
// last two numbers are the entry row and foreground.
const std::array<PayField, kPayFieldCount> kPayFields = {{
    {&PayPeriod::month, "MOIS de         : ", kFree, 4, 2},
    {&PayPeriod::period, "Période du      : "_cp.str(), kFree, 5, 3},
    {&PayPeriod::normalHours, "Heures normales : ", "###.##", 6, 4},
    {&PayPeriod::hourlyRate, "Taux normal f/h : ", "###.##", 7, 5},
    {&PayPeriod::overtime1Hours, "Heures sup1     : ", "###.##", 8, 6},
    {&PayPeriod::overtime1Percent, "Taux Hsup1.en % : ", "###.##", 9, 7},
    {&PayPeriod::overtime2Hours, "Hsup2           : ", "###.##", 10, 8},
    {&PayPeriod::overtime2Percent, "Taux Hsup2.en % : ", "###.##", 11, 9},
    {&PayPeriod::holidayCount, "Nbre jrs fériés : "_cp.str(), kFree, 12, 10},
    {&PayPeriod::bonusAmount, "Montant des primes : ", kFree, 4, 2},
    {&PayPeriod::sicknessPercent, "% maladie          : ", "##.##", 5, 3},
    {&PayPeriod::widowhoodPercent, "% veuvage          : ", "##.##", 6, 3},
    {&PayPeriod::oldAgePercent, "% vieil.plaf. A    : ", "##.##", 7, 4},
    {&PayPeriod::unemploymentPercent, "% chômage A & .ASF : "_cp.str(), "##.##", 8, 5},
    {&PayPeriod::pensionPercent, "% retr. compl.     : ", "##.##", 9, 4},
    {&PayPeriod::travelCount, "nbre déplacements  : "_cp.str(), kFree, 10, 7},
    {&PayPeriod::travelRate, "taux déplacement   : "_cp.str(), kFree, 11, 8},
    {&PayPeriod::mealCount, "nbre paniers       : ", kFree, 12, 9},
    {&PayPeriod::mealRate, "taux panier        : ", kFree, 13, 10},
    {&PayPeriod::advancePaid, "acompte versé      : "_cp.str(), kFree, 14, 11},
    {&PayPeriod::payDate, "salaire payé le    : "_cp.str(), kFree, 15, 12},
    {&PayPeriod::csgPercent, "taux CSG %         : ", "##.##", 16, 13},
    {&PayPeriod::flatAllowance, "remise forfaitaire : ", "##.##", 17, 13},
    {&EmployerRates::urssafOffice, "URSSAF de          : ", kFree, 5, 3},
    {&EmployerRates::employerSicknessPercent, "Maladie part patr  : ", "##.##", 6, 2},
    {&EmployerRates::workAccidentPercent, "Accident travail   : ", "##.##", 7, 4},
    {&EmployerRates::familyAllowancePercent, "Alloc familiales   : ", "##.##", 8, 5},
    {&EmployerRates::employerOldAgeCappedPercent, "Vieil plafonnée    : "_cp.str(), "##.##", 9, 9},
    {&EmployerRates::employerOldAgeUncappedPercent, "Vieil déplafonnée  : "_cp.str(), "##.##", 10,
     9},
    {&EmployerRates::employerUnemploymentPercent, "Chomage part patr  : ", "##.##", 11, 8},
    {&EmployerRates::employerPensionPercent, "Retr comp part patr: ", "##.##", 12, 10},
    {&EmployerRates::housingFundPercent, "FNA Logement       : ", "##.##", 13, 11},
    {&EmployerRates::wageGuaranteePercent, "FNG salaire        : ", "##.##", 14, 12},
}};

}  // namespace payroll
