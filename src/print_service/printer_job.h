// A PDF sent to a printer of the system's printing service (CUPS) as one job, through libcups,
// never by running a command. The destination is a queue's name, or "*" for the system's
// default destination. Linked only by billing-print (main.cpp), the program every document is
// printed through.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "contracts/billing_print.h"

namespace billing::print_service {

using contracts::billing_print::kDefaultDestination;
using contracts::billing_print::printerNamed;

struct PrintOutcome {
  bool sent = false;
  int job = 0;          // the job's number on the server, once sent
  std::string refusal;  // when not sent: one French sentence (UTF-8) naming the destination
  std::string detail;   // when not sent: what the service said, for standard error
};

// `title` names the job in the queue (UTF-8). Nothing is asked on the terminal: a server that
// wants a password refuses the job.
PrintOutcome printPdf(std::string_view destination, std::string_view title, std::string_view pdf);

// Everything (connection, questions, the document, the answer) within one deadline: past it,
// or whenever no answer comes, the refusal is « Le service d'impression ne répond pas ». A
// document is sent only when the server received it whole and answered with its job.
inline constexpr std::chrono::milliseconds kServiceDeadline{30000};
PrintOutcome printPdfWithin(std::string_view destination, std::string_view title,
                            std::string_view pdf, std::chrono::milliseconds limit);

}  // namespace billing::print_service
