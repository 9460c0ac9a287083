/*
 * Lays out one month's pay as the bytes a printer receives: heading, earnings, deductions, net to
 * pay, then the employer's charges beside a box with the company's details. paySlipDocument()
 * passes one PrinterLine through these steps in page order. The order matters beyond the layout,
 * because the print mode carries over: earnings() ends in title mode, deductions() switches it off
 * and then ends in title mode in its turn. Amounts are printed as the record and the figures give
 * them; nothing is computed here.
 */
#include "printing/pay_slip.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/cp437.h"
#include "printing/printer_line.h"

using namespace billing::platform::literals;

namespace billing::printing {
namespace {

using billing::invoicing::CompanyHeader;
using billing::payroll::EmployerRates;
using billing::payroll::PayFigures;
using billing::payroll::PayPeriod;

constexpr std::string_view kBig = "#####.##";
constexpr std::string_view kCharge = "####.##";
constexpr std::string_view kHours = "###.##";
constexpr std::string_view kRate = "##.##";
constexpr std::size_t kRuleLength = 75;
// One corner at 1, 34 bars on 2 to 35 and the other corner at 36, the column where
// employerCharges() puts the right side of the inner rows. The two must change together.
constexpr std::size_t kBoxInnerWidth = 34;

void rule(PrinterLine& line) { line.text(repeated(kRuleLength, "▀"_cp)).end(); }
void doubleRule(PrinterLine& line) { line.text(repeated(kRuleLength, "═"_cp)).end(); }

void heading(PrinterLine& line, const CompanyHeader& header, const payroll::Employee& employee,
             const PayPeriod& pay) {
  line.endLines(5);
  rule(line);
  // The sequence counts as three characters, so this text begins at counted column 4 and its 34
  // characters bring the month to 38. After "mai" the position is 41 and zone() moves on to 43;
  // from 57 on it starts a new line instead.
  line.titleOn().text(" BULLETIN DE SALAIRE DU MOIS DE : ").text(pay.month).zone();
  line.text("période: "_cp).text(pay.period).end();
  line.at(50).text(header.companyTown).text("  le : ").text(pay.payDate).end();
  rule(line);
  line.endLines(2);
  line.text(" NOM           :").text(employee.employeeName).end();
  line.titleOff().text(" N°SS          :"_cp).text(employee.socialSecurityNumber).end();
  line.end();
  line.text(" QUALIFICATION :").text(employee.qualification).end();
  rule(line);
  line.endLines(2);
}

// Hours, the rate they are paid at, and what they come to.
void hourLine(PrinterLine& line, std::string_view label, double hours, double rate, double amount) {
  // The hours take 18 to 23, the rate 44 to 48 and the amount 68 to 75. A label longer than 17
  // characters would drop the hours to the next line.
  line.text(label).at(18).formatted(kHours, hours).text("   ");
  line.at(28).text("taux/h......:").at(44).formatted(kRate, rate).text("   ");
  line.text("TOTAL.......:").at(68).formatted(kBig, amount).end();
}

// Normal hours print even at zero, while overtime, holidays and bonus leave no line when they are
// zero, so the length of the slip varies.
void earnings(PrinterLine& line, const PayPeriod& pay, const PayFigures& f) {
  hourLine(line, "HEURES........:", pay.normalHours, pay.hourlyRate, f.normalPay);
  if (pay.overtime1Hours != 0)
    hourLine(line, "HEURES SUP....:", pay.overtime1Hours, f.overtime1Rate, f.overtime1Pay);
  // Printed on its own hours alone: the gross pay counts them even without first-band hours.
  if (pay.overtime2Hours != 0)
    hourLine(line, "HEURES sup....: ", pay.overtime2Hours, f.overtime2Rate, f.overtime2Pay);
  if (pay.holidayCount != 0) {
    line.end();
    line.text("JOURS fériés..: "_cp).at(18).number(pay.holidayCount);
    line.at(28).text("taux........: ").at(68).formatted(kBig, f.holidayPay).end();
  }
  if (pay.bonusAmount != 0)
    line.text("PRIMES........................................: ")
        .at(69)
        .number(pay.bonusAmount)
        .end();
  line.endLines(2);
  line.titleOn().text("SALAIRE BRUT:............................:").at(68);
  line.formatted(kBig, f.grossPay).end();
  doubleRule(line);
}

// One row of the deductions, described by member pointers: the base and the amount are read from
// the figures, the rate from the pay period.
struct Contribution {
  std::string_view base;
  double PayFigures::*baseAmount;
  std::string_view label;
  double PayPeriod::*rate;
  double PayFigures::*amount;
};

// Printed in this order. The first five take the gross pay as their base, the last the CSG base.
// The size must match the rows: an element left out would hold null member pointers, which
// deductions() follows.
constexpr std::array<Contribution, 6> kContributions = {{
    {" BASE    ", &PayFigures::grossPay, "MALADIE taux  : ", &PayPeriod::sicknessPercent,
     &PayFigures::sicknessDeduction},
    {" BASE    ", &PayFigures::grossPay, "VEUVAGE taux  : ", &PayPeriod::widowhoodPercent,
     &PayFigures::widowhoodDeduction},
    {" BASE    ", &PayFigures::grossPay, "VIEILLESSE tx : ", &PayPeriod::oldAgePercent,
     &PayFigures::oldAgeDeduction},
    {" BASE    ", &PayFigures::grossPay, "CHOMAGE  tx   : ", &PayPeriod::unemploymentPercent,
     &PayFigures::unemploymentDeduction},
    {" BASE    ", &PayFigures::grossPay, "COMPL.VIEIL tx: ", &PayPeriod::pensionPercent,
     &PayFigures::pensionDeduction},
    {" BASE95% ", &PayFigures::csgBase, "TAUX CSG      : ", &PayPeriod::csgPercent,
     &PayFigures::csgDeduction},
}};

// A total of the deductions block: the label, then the amount at column 55.
void deductionTotal(PrinterLine& line, std::string_view label, double amount) {
  line.text(label).at(55).formatted(kBig, amount).end();
}

void deductions(PrinterLine& line, const PayPeriod& pay, const PayFigures& f) {
  line.text(" RETENUES SUR SALAIRE :").end();
  // Ended at once, so that the counted characters of the sequence do not push the first row three
  // columns to the right.
  line.titleOff().end();
  for (const Contribution& c : kContributions) {
    // The base texts take nine characters and the labels sixteen, so the rows line up: base amount
    // at 10, label at 23, rate at 39, deduction at 65.
    line.text(c.base).formatted(kBig, f.*c.baseAmount).text("     ");
    line.text(c.label).formatted(kRate, pay.*c.rate).text("     ");
    line.at(65).formatted(kBig, f.*c.amount).end();
  }
  line.end();
  deductionTotal(line, "RETENUES :...............................:", f.deductionsSubtotal);
  deductionTotal(line, "REMISE forfaitaire :.....................:", pay.flatAllowance);
  deductionTotal(line, "TOTAL retenues :.........................:", f.totalDeductions);
  deductionTotal(line, "SALAIRE IMPOSABLE:.......................:", f.taxablePay);
  line.titleOn().end();
  line.text(" SALAIRE NET  :.........................:").at(65).formatted(kBig, f.netPay).end();
  rule(line);
  line.end();
}

// Meals or trips: how many, at what rate, and their total.
void allowanceLine(PrinterLine& line, std::string_view label, double count, double rate,
                   double amount) {
  // The patterns serve by their width here. The counted sequence puts the label at 4; its 15
  // characters, five for the count and two blanks bring the position to exactly 26. One character
  // more and at(26) would start a new line.
  line.titleOff().text(label).formatted(kRate, count).text("  ");
  line.at(26).text("taux : ").formatted(kHours, rate).text("  ");
  line.at(55).text("total..:").at(68).formatted(kCharge, amount).end();
}

void netToPay(PrinterLine& line, const PayPeriod& pay, const PayFigures& f) {
  if (pay.mealCount != 0)
    allowanceLine(line, "Paniers     :  ", pay.mealCount, pay.mealRate, f.mealAllowance);
  if (pay.travelCount != 0)
    allowanceLine(line, "Déplacements:  "_cp, pay.travelCount, pay.travelRate, f.travelAllowance);
  line.end();
  // Switched on whether or not an allowance was printed: allowanceLine() leaves title mode off,
  // but with no allowance it is still on from deductions().
  line.titleOn().text(" TOTAL SALAIRE :.........................:").at(68);
  line.formatted(kBig, f.totalPay).end();
  line.titleOff().text(" ACOMPTE VERSE :.........................:").at(55);
  line.formatted(kBig, pay.advancePaid).end();
  rule(line);
  line.end();
  line.text(" NET A PAYER   :.........................").formatted(kBig, f.netToPay).end();
  line.end();
  rule(line);
  line.end();
}

// The right-hand part of a box row: the label at column 38, the rate after it, the charge at 62.
void chargeColumns(PrinterLine& line, std::string_view label, double rate, double charge) {
  // With labels of 17 characters the rate takes 55 to 59, clear of the charge at 62.
  line.at(38).text(label).formatted(kRate, rate).at(62).formatted(kCharge, charge).end();
}

// One inner row of the company box: what it holds from column 5 (texts printed one after the
// other, or none), the sides, and the charge beside it.
struct BoxRow {
  std::vector<std::string CompanyHeader::*> company;
  std::string label;
  double EmployerRates::*rate;
  double PayFigures::*charge;
};

// In the order of the entry screen, not the order in which the charges are added up.
const std::vector<BoxRow>& boxRows() {
  // Named apart from the table: a converted literal inside this braced list of member pointers
  // crashes clang 14.
  static const std::string uncappedLabel = "Vieill.déplafon :"_cp.str();
  static const std::string pensionLabel = "Viell. complém. :"_cp.str();
  // Built once, on the first call, after the two labels it copies, since local statics are
  // initialised as control reaches them.
  static const std::vector<BoxRow> rows = {
      {{&CompanyHeader::companyName},
       "Accident travail:",
       &EmployerRates::workAccidentPercent,
       &PayFigures::workAccidentCharge},
      {{},
       "Alloc.familiales:",
       &EmployerRates::familyAllowancePercent,
       &PayFigures::familyAllowanceCharge},
      {{&CompanyHeader::companyAddress},
       "Viell. obligat. :",
       &EmployerRates::employerOldAgeCappedPercent,
       &PayFigures::employerOldAgeCappedCharge},
      {{},
       uncappedLabel,
       &EmployerRates::employerOldAgeUncappedPercent,
       &PayFigures::employerOldAgeUncappedCharge},
      {{&CompanyHeader::companyPostcode, &CompanyHeader::companyTown},
       "Chomage solida. :",
       &EmployerRates::employerUnemploymentPercent,
       &PayFigures::employerUnemploymentCharge},
      {{&CompanyHeader::registrationNumber},
       pensionLabel,
       &EmployerRates::employerPensionPercent,
       &PayFigures::employerPensionCharge},
      {{}, "FNAL            :", &EmployerRates::housingFundPercent, &PayFigures::housingFundCharge},
      {{},
       "FNGS            :",
       &EmployerRates::wageGuaranteePercent,
       &PayFigures::wageGuaranteeCharge},
  };
  return rows;
}

void employerCharges(PrinterLine& line, const CompanyHeader& header, const EmployerRates& rates,
                     const PayFigures& f) {
  const std::string side = "║"_cp.str();
  const std::string inner = repeated(kBoxInnerWidth, "═"_cp);
  line.text(" URSSAF DE :.....").text(rates.urssafOffice).at(40).text("CHARGES PATRONALES").end();
  line.end();
  // No end() here: the first charge prints on the same row as the top border, which stops at 36,
  // short of column 38.
  line.text("╔"_cp.str() + inner + "╗"_cp.str());
  chargeColumns(line, "Maladie/veuvage :", rates.employerSicknessPercent, f.employerSicknessCharge);
  for (const BoxRow& row : boxRows()) {
    line.text(side).at(5);
    // Each entry is a member pointer into the header. Columns 5 to 35 hold 31 characters in all;
    // anything longer sends the right side and the charge to the next line. An empty list leaves
    // the inside blank.
    for (auto text : row.company) line.text(header.*text);
    line.at(36).text(side);
    chargeColumns(line, row.label, rates.*row.rate, f.*row.charge);
  }
  line.text(side).at(36).text(side).at(38).text("TOTAL CH PATRO  :");
  line.at(70).formatted(kCharge, f.totalEmployerCharges).end();
  line.text("╚"_cp.str() + inner + "╝"_cp.str()).end();
  line.end();
}

// Each line is kept under 80 columns by hand, since a longer one would be broken at column 80,
// even inside a word.
void closingLines(PrinterLine& line) {
  line.text("Convention collective :Décret du 31/08/94 faisant référence aux   "_cp).end();
  line.text("   articles L 122-5 à L122-8 et L223-2 à L223-8 pour la durée du  "_cp).end();
  line.text("   préavis et la durée des congés payés."_cp).end();
}

}  // namespace

std::string paySlipDocument(const CompanyHeader& header, const payroll::Employee& employee,
                            const payroll::PayRecord& record, const PayFigures& figures) {
  const PayPeriod& pay = record.period;
  const EmployerRates& rates = record.rates;
  PrinterLine line;
  heading(line, header, employee, pay);
  earnings(line, pay, figures);
  deductions(line, pay, figures);
  netToPay(line, pay, figures);
  employerCharges(line, header, rates, figures);
  closingLines(line);
  // bytes() refers into `line`, which ends with this call; the return by value makes the copy that
  // the caller keeps.
  return line.bytes();
}

}  // namespace billing::printing
