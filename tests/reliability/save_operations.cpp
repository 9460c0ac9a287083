/*
 * Builds the table of saves that the fault tests run one after the other. Each row pairs data
 * files with a function that sets a few values and saves them through the program's own save code.
 */
#include "save_operations.h"

#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "payroll/employee.h"
#include "payroll/pay_record.h"
#include "screen/colour_file.h"

using namespace billing;

namespace reliability {

// The order of the files in a row matters: on a full disk the stop must name the first, and the
// read-only test refuses the last, fac4.dat for the invoice.
const std::array<SaveOperation, 5> kSaves = {{
    {"letterhead",
     {"ent.dat"},
     [](screen::Terminal&) {
       invoicing::CompanyHeader header;
       header.companyName = "NOUVELLE SOCIETE";
       invoicing::saveHeader(header);
     }},
    {"invoice",
     {"fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat"},
     [](screen::Terminal&) {
       invoicing::Invoice invoice;
       invoice.clientName = "NOUVEAU CLIENT";
       invoice.tripCount = 3;
       invoicing::saveInvoice(invoice);
     }},
    {"employee",
     {"emp.dat"},
     [](screen::Terminal&) {
       payroll::Employee employee;
       employee.employeeName = "NOUVEL EMPLOYE";
       payroll::saveEmployee(employee);
     }},
    {"pay",
     {"pay.dat"},
     [](screen::Terminal&) {
       payroll::PayPeriod pay;
       pay.month = "MARS";
       pay.normalHours = 169;
       payroll::EmployerRates rates;
       payroll::savePay({pay, rates});
     }},
    {"colour scheme",
     {"coul.dat"},
     [](screen::Terminal& t) {
       // This save takes its value from the terminal, so the number is set there first.
       t.currentScheme = 3;
       screen::saveSchemeNumber(t);
     }},
}};

}  // namespace reliability
