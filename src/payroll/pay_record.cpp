#include "payroll/pay_record.h"

#include "platform/files/data_file_names.h"
#include "platform/terminal/cp437.h"

namespace billing::payroll {

using namespace billing::platform::literals;

namespace {

constexpr std::string_view kFileName = platform::kPayFile;

template <auto Member>
constexpr auto month = io::member<&PayRecord::period, Member>();
template <auto Member>
constexpr auto rate = io::member<&PayRecord::rates, Member>();

// Where each of the three entry screens asks its fields.
constexpr int kFirstColumn = 42;
constexpr int kSecondColumn = 6;
constexpr int kThirdColumn = 42;

constexpr std::string_view kHours = "###.##";
constexpr std::string_view kRate = "##.##";

}  // namespace

// Hours and hourly rates are saved through "###.##", rates and the flat allowance through "##.##"
// (so a flat allowance of 100 or more takes the "%" form), counts and amounts in free form. The
// last number is the prompt's fixed colour.
constexpr std::array<io::Field<PayRecord>, 33> kPayFields = {{
    {month<&PayPeriod::month>, "MOIS de         : ", 4, kFirstColumn, {}, 2},
    {month<&PayPeriod::period>, "Période du      : "_cp, 5, kFirstColumn, {}, 3},
    {month<&PayPeriod::normalHours>, "Heures normales : ", 6, kFirstColumn, kHours, 4},
    {month<&PayPeriod::hourlyRate>, "Taux normal f/h : ", 7, kFirstColumn, kHours, 5},
    {month<&PayPeriod::overtime1Hours>, "Heures sup1     : ", 8, kFirstColumn, kHours, 6},
    {month<&PayPeriod::overtime1Percent>, "Taux Hsup1.en % : ", 9, kFirstColumn, kHours, 7},
    {month<&PayPeriod::overtime2Hours>, "Hsup2           : ", 10, kFirstColumn, kHours, 8},
    {month<&PayPeriod::overtime2Percent>, "Taux Hsup2.en % : ", 11, kFirstColumn, kHours, 9},
    {month<&PayPeriod::holidayCount>, "Nbre jrs fériés : "_cp, 12, kFirstColumn, {}, 10},
    {month<&PayPeriod::bonusAmount>, "Montant des primes : ", 4, kSecondColumn, {}, 2},
    {month<&PayPeriod::sicknessPercent>, "% maladie          : ", 5, kSecondColumn, kRate, 3},
    {month<&PayPeriod::widowhoodPercent>, "% veuvage          : ", 6, kSecondColumn, kRate, 3},
    {month<&PayPeriod::oldAgePercent>, "% vieil.plaf. A    : ", 7, kSecondColumn, kRate, 4},
    {month<&PayPeriod::unemploymentPercent>, "% chômage A & .ASF : "_cp, 8, kSecondColumn, kRate,
     5},
    {month<&PayPeriod::pensionPercent>, "% retr. compl.     : ", 9, kSecondColumn, kRate, 4},
    {month<&PayPeriod::travelCount>, "nbre déplacements  : "_cp, 10, kSecondColumn, {}, 7},
    {month<&PayPeriod::travelRate>, "taux déplacement   : "_cp, 11, kSecondColumn, {}, 8},
    {month<&PayPeriod::mealCount>, "nbre paniers       : ", 12, kSecondColumn, {}, 9},
    {month<&PayPeriod::mealRate>, "taux panier        : ", 13, kSecondColumn, {}, 10},
    {month<&PayPeriod::advancePaid>, "acompte versé      : "_cp, 14, kSecondColumn, {}, 11},
    {month<&PayPeriod::payDate>, "salaire payé le    : "_cp, 15, kSecondColumn, {}, 12},
    {month<&PayPeriod::csgPercent>, "taux CSG %         : ", 16, kSecondColumn, kRate, 13},
    {month<&PayPeriod::flatAllowance>, "remise forfaitaire : ", 17, kSecondColumn, kRate, 13},
    {rate<&EmployerRates::urssafOffice>, "URSSAF de          : ", 5, kThirdColumn, {}, 3},
    {rate<&EmployerRates::employerSicknessPercent>, "Maladie part patr  : ", 6, kThirdColumn, kRate,
     2},
    {rate<&EmployerRates::workAccidentPercent>, "Accident travail   : ", 7, kThirdColumn, kRate, 4},
    {rate<&EmployerRates::familyAllowancePercent>, "Alloc familiales   : ", 8, kThirdColumn, kRate,
     5},
    {rate<&EmployerRates::employerOldAgeCappedPercent>, "Vieil plafonnée    : "_cp, 9, kThirdColumn,
     kRate, 9},
    {rate<&EmployerRates::employerOldAgeUncappedPercent>, "Vieil déplafonnée  : "_cp, 10,
     kThirdColumn, kRate, 9},
    {rate<&EmployerRates::employerUnemploymentPercent>, "Chomage part patr  : ", 11, kThirdColumn,
     kRate, 8},
    {rate<&EmployerRates::employerPensionPercent>, "Retr comp part patr: ", 12, kThirdColumn, kRate,
     10},
    {rate<&EmployerRates::housingFundPercent>, "FNA Logement       : ", 13, kThirdColumn, kRate,
     11},
    {rate<&EmployerRates::wageGuaranteePercent>, "FNG salaire        : ", 14, kThirdColumn, kRate,
     12},
}};

static_assert(io::everyFieldPlaced(kPayFields), "a row of the table is missing");

static_assert(io::askedFields(kPayFields) == kPayFields.size(), "every field of pay.dat is asked");

void savePay(const PayRecord& record) {
  io::saveRecord<PayRecord>(std::string(kFileName), record, kPayFields);
}

PayRecord loadPay() { return io::loadRecord<PayRecord>(std::string(kFileName), kPayFields); }

}  // namespace billing::payroll
