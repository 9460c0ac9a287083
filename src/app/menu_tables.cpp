/*
 * Holds the main bar and its pull-down menus as constant tables and runs what they describe. A
 * menu's rows are laid out once as screen items, and the menu keeps both lists in the same order,
 * so an item number finds the text on screen and the action alike. runBar and runPullDown hand the
 * laid-out lists to the menu engine; performItem turns a number into frame, notice and action. The
 * actions share state through the Session, chiefly its work area, where one item loads or edits a
 * record and another saves, shows or prints it.
 */
#include "app/menu_tables.h"

#include "app/document_delivery.h"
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

// Shared by the exit menu and the last item of the printing menu. It is the one action here that
// does not answer Stay, and it saves nothing from the work area itself.
Next quit(Session&, int) { return Next::Quit; }

// Shared by the invoicing and payroll menus, which therefore work on the same header. If the load
// throws, the assignment does not happen and the header in memory stays as it was.
Next openHeader(Session& s, int) {
  s.work.header = invoicing::loadHeader();
  return Next::Stay;
}

// The colour menu's items 2 to 8 select the scheme of their own number.
Next chooseScheme(Session& s, int item) {
  // Set before the save, which is given the terminal and no number of its own. FOND ROUGE is the
  // fourth row, so it stores 4.
  s.terminal.currentScheme = item;
  screen::saveSchemeNumber(s.terminal);
  return Next::Stay;
}

Next printLetterheadItem(Session& s, int) {
  deliverDocument(s, printLetterhead(s.work));
  return Next::Stay;
}

Next printInvoiceItem(Session& s, int) {
  // printInvoice runs to its end, file loading included, before deliverDocument is entered, so a
  // failed load delivers nothing. The pay slip below works the same way.
  deliverDocument(s, printInvoice(s.work));
  return Next::Stay;
}

Next printPaySlipItem(Session& s, int) {
  deliverDocument(s, printPaySlip(s.work));
  return Next::Stay;
}

// performItem skips the call for a null action but still draws the frame if the row asks for one,
// as the last invoicing row does.
constexpr Action kNothing = nullptr;
constexpr std::string_view kNoNotice;

const PullDownItem kExitItems[] = {
    {"  SORTIE  ", "SORTIE ORVANE   ", Frame::None, kNoNotice, quit},
};

// Texts with accented letters go through _cp; the plain ASCII ones need no conversion. Rows are
// padded with spaces to one width per menu, 16 characters here.
const PullDownItem kInvoicingItems[] = {
    {" SAISIE ENTETE  ", "saisie entête facture"_cp.str(), Frame::Before, kNoNotice,
     [](Session& s, int) {
       // The lambdas in these tables capture nothing, which is what lets them convert to the plain
       // function pointer Action. Whatever they need has to come through the Session.
       invoicing::enterHeader(s.terminal, s.work.header);
       return Next::Stay;
     }},
    {" SAUVER ENTETE  ", "sauvegarde entête"_cp.str(), Frame::Before, invoicing::kHeaderSaveNotice,
     [](Session& s, int) {
       invoicing::saveHeader(s.work.header);
       return Next::Stay;
     }},
    {" OUVRIR ENTETE  ", "ouvrir l'entete sauvé"_cp.str(), Frame::Before,
     invoicing::kHeaderOpenNotice, openHeader},
    {" SAISIE FACTURE ", "saisie des factures", Frame::Before, kNoNotice,
     [](Session& s, int) {
       // Printing reloads the invoice from its file, so an entry has to be saved with the next
       // item before it can be printed.
       invoicing::enterInvoice(s.terminal, s.work.invoice);
       return Next::Stay;
     }},
    // Saved without a notice.
    {" SAUVE  FACTURE ", "sauvegarde des factures", Frame::Before, kNoNotice,
     [](Session& s, int) {
       invoicing::saveInvoice(s.work.invoice);
       return Next::Stay;
     }},
    {" VISUALISATION  ", "visualisation entête"_cp.str(), Frame::None, kNoNotice,
     [](Session& s, int) {
       invoicing::viewHeader(s.terminal, s.work.header);
       return Next::Stay;
     }},
    {"XXXXXXXXXXXXXXXX", "attente", Frame::Before, kNoNotice, kNothing},
};

const PullDownItem kPayrollItems[] = {
    {"OUVRIR ENTETE comm.", "ouvrir entête commercial"_cp.str(), Frame::Before,
     invoicing::kHeaderOpenNotice, openHeader},
    {"SAISIE nom EMPLOYE ", "saisie employé   "_cp.str(), Frame::Before, kNoNotice,
     [](Session& s, int) {
       payroll::enterEmployee(s.terminal, s.work.employee);
       return Next::Stay;
     }},
    {"SAUVER nom EMPLOYE ", "sauvegarde données employé"_cp.str(), Frame::Before,
     payroll::kEmployeeSaveNotice,
     [](Session& s, int) {
       payroll::saveEmployee(s.work.employee);
       return Next::Stay;
     }},
    {"OUVRIR nom EMPLOYE ", "ouvrir entête employé"_cp.str(), Frame::Before,
     payroll::kEmployeeOpenNotice,
     [](Session& s, int) {
       // The load comes first so that the employee displayed is the one just read, which the pay
       // slip will then use too.
       s.work.employee = payroll::loadEmployee();
       payroll::showEmployee(s.terminal, s.work.employee);
       return Next::Stay;
     }},
    {"XXXXXXXXXXXXXXXXXXX", "attente", Frame::None, kNoNotice, kNothing},
    {"SAISIE PAYE CHARGES", "saisie fiche de paye", Frame::Before, kNoNotice,
     [](Session& s, int) {
       // Shows the employee already in memory, without reading the file, so that the pay is
       // entered under that name.
       payroll::showEmployee(s.terminal, s.work.employee);
       payroll::enterPay(s.terminal, s.work.pay);
       return Next::Stay;
     }},
    {"SAUVEGARDE         ", " sauvegarde fiche de paye", Frame::Before, payroll::kPaySaveNotice,
     [](Session& s, int) {
       payroll::savePay(s.work.pay);
       return Next::Stay;
     }},
    {"VOIR  une  SAISIE  ", "affiche les données fiche de paye"_cp.str(), Frame::Before,
     payroll::kPayReadNotice,
     [](Session& s, int) {
       // Replaces the pay record in memory, including an entry not yet saved; a later save writes
       // this loaded record.
       s.work.pay = payroll::loadPay();
       payroll::viewPay(s.terminal, s.work.pay);
       return Next::Stay;
     }},
    {"XXXXXXXXXXXXXXXXXXX", "attente", Frame::None, kNoNotice, kNothing},
};

// The letterhead asks whether the printer is ready, in the operation frame; the invoice and the
// pay slip go without a frame (the pay slip's reading notice stands on the menu screen).
const PullDownItem kPrintingItems[] = {
    {"XXXXXXXXXXXXXXXXXX", " attente", Frame::None, kNoNotice, kNothing},
    {" IMPRIME entête   "_cp.str(), "imprime entête commercial"_cp.str(), Frame::Before,
     kPrinterReadyNotice, printLetterheadItem},
    {" IMPRIME facture  ", "imprime facture", Frame::None, kNoNotice, printInvoiceItem},
    {" IMPRIME paye     ", " imprime fiche de paye", Frame::None, payroll::kPayReadNotice,
     printPaySlipItem},
    {" SORTIE           ", " sortie ORVANE", Frame::None, kNoNotice, quit},
};

// Defined ahead of the colour table because the rows copy it while that table is being built.
const std::string kColourHelp = "couleur du fond d'écran"_cp.str();

// Row order is part of the saved setting: the inert first row takes number 1, so the schemes run
// from 2 (FOND BLEU) to 8 (FOND VERT). Inserting or moving a row would change which scheme number
// a colour selects.
const PullDownItem kColourItems[] = {
    {"========== ", kColourHelp, Frame::None, kNoNotice, kNothing},
    {"FOND BLEU  ", kColourHelp, Frame::None, kNoNotice, chooseScheme},
    {"FOND CYAN  ", kColourHelp, Frame::None, kNoNotice, chooseScheme},
    {"FOND ROUGE ", kColourHelp, Frame::None, kNoNotice, chooseScheme},
    {"FOND MAUVE ", kColourHelp, Frame::None, kNoNotice, chooseScheme},
    {"FOND MARRON", kColourHelp, Frame::None, kNoNotice, chooseScheme},
    {"FOND GRIS  ", kColourHelp, Frame::None, kNoNotice, chooseScheme},
    {"FOND VERT  ", kColourHelp, Frame::None, kNoNotice, chooseScheme},
};

// The items of a pull-down menu as the engine shows them: item i on row 2 + i, in `column`.
template <std::size_t N>
std::array<screen::MenuItem, N> laidOut(const PullDownItem (&items)[N], int column) {
  std::array<screen::MenuItem, N> shown{};
  for (std::size_t i = 0; i < N; ++i) {
    // The index starts at 0, so item 1 lands on row 3 and item 5 on row 7. The shown item refers
    // to the table's own strings, which must therefore outlive it.
    shown[i] = {items[i].text, 3 + static_cast<int>(i), column, items[i].help};
  }
  return shown;
}

// Objects at namespace scope in one file are initialised in the order they are defined, so these
// lines must stay after the item tables and before the menus. The columns repeat those of the bar
// items below (2, 9, 18, 27, 36); move both together.
const auto kExitShown = laidOut(kExitItems, 2);
const auto kInvoicingShown = laidOut(kInvoicingItems, 9);
const auto kPayrollShown = laidOut(kPayrollItems, 18);
const auto kPrintingShown = laidOut(kPrintingItems, 27);
const auto kColourShown = laidOut(kColourItems, 36);

// The menus hold spans over the arrays above and copy nothing.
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
  // The engine takes a run of plain MenuItem values, so they are copied out of the BarItem
  // entries, which also carry a menu reference. kMainBar is defined earlier in this file and is
  // already filled.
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

Next performItem(Session& session, const PullDownMenu& menu, int number) {
  // `number` must lie between 1 and the menu's item count; the span does not check the index, and
  // 0 would read before the first row.
  const PullDownItem& item = menu.items[number - 1];
  if (item.frame == Frame::Before) screen::drawOperationFrame(session.terminal);
  // Comes after the frame, which would otherwise be drawn over it, and before the action, so the
  // user reads it before any file or printer is touched.
  if (!item.notice.empty()) screen::showNotice(session.terminal, item.notice);
  // Written by the lambda through its reference capture; it keeps Stay for a row without an
  // action.
  Next next = Next::Stay;
  // A failed file, disk or printer operation becomes the stop screen here (and at start-up).
  if (item.run != nullptr)
    screen::runOrStop(session.terminal, [&] { next = item.run(session, number); });
  return next;
}

}  // namespace billing::app
