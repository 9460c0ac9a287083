#include "app/menu_tables.h"

#include "app/pdf_copy.h"
#include "app/print_actions.h"
#include "invoicing/header_entry.h"
#include "invoicing/header_view.h"
#include "invoicing/invoice_entry.h"
#include "payroll/employee_entry.h"
#include "payroll/employee_view.h"
#include "payroll/pay_entry.h"
#include "payroll/pay_view.h"
#include "platform/terminal/cp437.h"
#include "screen/colour_file.h"
#include "screen/fatal_stop.h"
#include "screen/notice.h"
#include "screen/operation_frame.h"

namespace billing::app {

namespace {

using namespace billing::platform::literals;

void quit(Session& s, int) { s.quitRequested = true; }

void openHeader(Session& s, int) {
  screen::showNotice(s.terminal, invoicing::kHeaderOpenNotice);
  s.work.header = invoicing::loadHeader();
}

// The colour menu's items 2 to 8 select the scheme of their own number.
void chooseScheme(Session& s, int item) {
  s.terminal.currentScheme = item;
  screen::saveSchemeNumber(s.terminal);
}

constexpr Operation kNothing = nullptr;

const PullDownItem kExitItems[] = {
    {"  SORTIE  ", "SORTIE ORVANE   ", Frame::None, quit},
};

const PullDownItem kInvoicingItems[] = {
    {" SAISIE ENTETE  ", "saisie entête facture"_cp.str(), Frame::Before,
     [](Session& s, int) { invoicing::enterHeader(s.terminal, s.work.header); }},
    {" SAUVER ENTETE  ", "sauvegarde entête"_cp.str(), Frame::Before,
     [](Session& s, int) {
       screen::showNotice(s.terminal, invoicing::kHeaderSaveNotice);
       invoicing::saveHeader(s.work.header);
     }},
    {" OUVRIR ENTETE  ", "ouvrir l'entete sauvé"_cp.str(), Frame::Before, openHeader},
    {" SAISIE FACTURE ", "saisie des factures", Frame::Before,
     [](Session& s, int) { invoicing::enterInvoice(s.terminal, s.work.invoice); }},
    {" SAUVE  FACTURE ", "sauvegarde des factures", Frame::Before,
     [](Session& s, int) { invoicing::saveInvoice(s.work.invoice); }},
    {" VISUALISATION  ", "visualisation entête"_cp.str(), Frame::None,
     [](Session& s, int) { invoicing::viewHeader(s.terminal, s.work.header); }},
    {"XXXXXXXXXXXXXXXX", "attente", Frame::Before, kNothing},
};

const PullDownItem kPayrollItems[] = {
    {"OUVRIR ENTETE comm.", "ouvrir entête commercial"_cp.str(), Frame::Before, openHeader},
    {"SAISIE nom EMPLOYE ", "saisie employé   "_cp.str(), Frame::Before,
     [](Session& s, int) { payroll::enterEmployee(s.terminal, s.work.employee); }},
    {"SAUVER nom EMPLOYE ", "sauvegarde données employé"_cp.str(), Frame::Before,
     [](Session& s, int) {
       screen::showNotice(s.terminal, payroll::kEmployeeSaveNotice);
       payroll::saveEmployee(s.work.employee);
     }},
    {"OUVRIR nom EMPLOYE ", "ouvrir entête employé"_cp.str(), Frame::Before,
     [](Session& s, int) {
       screen::showNotice(s.terminal, payroll::kEmployeeOpenNotice);
       s.work.employee = payroll::loadEmployee();
       payroll::showEmployee(s.terminal, s.work.employee);
     }},
    {"XXXXXXXXXXXXXXXXXXX", "attente", Frame::None, kNothing},
    {"SAISIE PAYE CHARGES", "saisie fiche de paye", Frame::Before,
     [](Session& s, int) {
       payroll::showEmployee(s.terminal, s.work.employee);
       payroll::enterPay(s.terminal, s.work.pay);
     }},
    {"SAUVEGARDE         ", " sauvegarde fiche de paye", Frame::Before,
     [](Session& s, int) {
       screen::showNotice(s.terminal, payroll::kPaySaveNotice);
       payroll::savePay(s.work.pay);
     }},
    {"VOIR  une  SAISIE  ", "affiche les données fiche de paye"_cp.str(), Frame::Before,
     [](Session& s, int) {
       screen::showNotice(s.terminal, payroll::kPayReadNotice);
       s.work.pay = payroll::loadPay();
       payroll::viewPay(s.terminal, s.work.pay);
     }},
    {"XXXXXXXXXXXXXXXXXXX", "attente", Frame::None, kNothing},
};

// The letterhead print draws the operation frame itself, before asking whether the printer is
// ready; the item therefore has none of its own.
const PullDownItem kPrintingItems[] = {
    {"XXXXXXXXXXXXXXXXXX", " attente", Frame::None, kNothing},
    {" IMPRIME entête   "_cp.str(), "imprime entête commercial"_cp.str(), Frame::None,
     [](Session& s, int) {
       printKeepingPdf(
           s.terminal, s.printer,
           [&](platform::PrinterPort& port) { printLetterhead(s.terminal, port, s.work); },
           letterheadLabel);
     }},
    {" IMPRIME facture  ", "imprime facture", Frame::None,
     [](Session& s, int) {
       printKeepingPdf(
           s.terminal, s.printer, [&](platform::PrinterPort& port) { printInvoice(port, s.work); },
           [&] { return invoiceLabel(s.work.invoice); });
     }},
    {" IMPRIME paye     ", " imprime fiche de paye", Frame::None,
     [](Session& s, int) {
       printKeepingPdf(
           s.terminal, s.printer,
           [&](platform::PrinterPort& port) { printPaySlip(s.terminal, port, s.work); },
           [&] { return paySlipLabel(s.work.employee, s.work.pay.period); });
     }},
    {" SORTIE           ", " sortie ORVANE", Frame::None, quit},
};

const std::string kColourHelp = "couleur du fond d'écran"_cp.str();

const PullDownItem kColourItems[] = {
    {"========== ", kColourHelp, Frame::None, kNothing},
    {"FOND BLEU  ", kColourHelp, Frame::None, chooseScheme},
    {"FOND CYAN  ", kColourHelp, Frame::None, chooseScheme},
    {"FOND ROUGE ", kColourHelp, Frame::None, chooseScheme},
    {"FOND MAUVE ", kColourHelp, Frame::None, chooseScheme},
    {"FOND MARRON", kColourHelp, Frame::None, chooseScheme},
    {"FOND GRIS  ", kColourHelp, Frame::None, chooseScheme},
    {"FOND VERT  ", kColourHelp, Frame::None, chooseScheme},
};

// The items of a pull-down menu as the engine shows them: item i on row 2 + i, in `column`.
template <std::size_t N>
std::array<screen::MenuItem, N> laidOut(const PullDownItem (&items)[N], int column) {
  std::array<screen::MenuItem, N> shown{};
  for (std::size_t i = 0; i < N; ++i) {
    shown[i] = {items[i].text, 3 + static_cast<int>(i), column, items[i].help};
  }
  return shown;
}

const auto kExitShown = laidOut(kExitItems, 2);
const auto kInvoicingShown = laidOut(kInvoicingItems, 9);
const auto kPayrollShown = laidOut(kPayrollItems, 18);
const auto kPrintingShown = laidOut(kPrintingItems, 27);
const auto kColourShown = laidOut(kColourItems, 36);

const PullDownMenu kExitMenu{kExitItems, kExitShown};
const PullDownMenu kInvoicingMenu{kInvoicingItems, kInvoicingShown};
const PullDownMenu kPayrollMenu{kPayrollItems, kPayrollShown};
const PullDownMenu kPrintingMenu{kPrintingItems, kPrintingShown};
const PullDownMenu kColourMenu{kColourItems, kColourShown};

}  // namespace

// The exit item stands below the bar, where the exit menu draws its single item.
const std::array<BarItem, kBarItems> kMainBar = {{
    {{" SORTIE ", 3, 2, "SORTIE du logiciel"}, kExitMenu},
    {{"FACTURE ", 1, 9, "facturation"}, kInvoicingMenu},
    {{" PAYE  ", 1, 18, "paye"}, kPayrollMenu},
    {{"IMPRIME ", 1, 27, "Choix imprimante"}, kPrintingMenu},
    {{"COULEURS", 1, 36, "Choix couleurs"}, kColourMenu},
}};

namespace {

// The bar's items as the engine shows them.
const auto kBarShown = [] {
  std::array<screen::MenuItem, kBarItems> shown{};
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = kMainBar[i].shown;
  return shown;
}();

}  // namespace

screen::MenuResult runBar(screen::Terminal& terminal, int startItem) {
  return screen::runMenu(terminal, kBarShown, startItem, screen::MenuLayout::Bar);
}

screen::MenuResult runPullDown(screen::Terminal& terminal, const PullDownMenu& menu) {
  return screen::runMenu(terminal, menu.shown, 1, screen::MenuLayout::PullDown);
}

void performItem(Session& session, const PullDownMenu& menu, int number) {
  const PullDownItem& item = menu.items[number - 1];
  if (item.frame == Frame::Before) screen::drawOperationFrame(session.terminal);
  // A failed file, disk or printer operation becomes the stop screen here (and at start-up).
  if (item.run != nullptr) screen::runOrStop(session.terminal, [&] { item.run(session, number); });
}

}  // namespace billing::app
