// The register's cost per operation against its size: a register of a few documents and one of
// many (10,000 by default), side by side in the same run, each operation timed alternately on
// both so that the machine's drift falls on both alike. Each operation opens the register as
// facturx does (its index checked, and when writing its unit folder settled), then issues a
// document (the XML and a PDF of the sizes facturx writes, and the summary), or looks one up:
// a number, a series' last, a client's ten documents. Prints one line per operation:
// "<name> <median µs, small> <median µs, large>" in wall time, then the same in processor time
// (user and system: the work, without the disk's waits), then the listing of every document in
// date order and the index's rebuild from the summaries (wall time, large register only).
//
//     register_bench [documents] [runs]
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "einvoice/register.h"

using namespace billing;
using namespace billing::einvoice;

namespace {

constexpr int kClientDocuments = 10;  // each client of the large register has ten documents

std::string numberOf(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "F-%06d", n);
  return text;
}

// The n-th document, of one of `clients` clients (-1: a client no lookup asks for).
DocumentSummary summaryOf(int n, int clients) {
  DocumentSummary s;
  s.number = numberOf(n);
  // Thirty documents a day from the first of January, the last days of the year for the rest.
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int day = std::min((n - 1) / 30, 364);
  int month = 0;
  while (day >= kDays[month]) day -= kDays[month++];
  s.issueDate = {2026, month + 1, day + 1};
  s.clientSection = clients < 0 ? "Autre client" : "Client " + std::to_string(n % clients);
  s.buyerName = s.clientSection;
  s.taxBasis = {10000};
  s.tax = {2000};
  s.grandTotal = s.duePayable = {12000};
  s.vat = {{"S", {20, 0}, false, {10000}, {2000}}};
  return s;
}

// A register of `size` documents written directly (as a restored archive brings them), then
// opened once for writing: its index is built from the summaries.
double fill(const std::string& folder, int size, int clients) {
  std::filesystem::create_directories(folder + "/factures");
  for (int n = 1; n <= size; ++n) {
    const std::string base = folder + "/factures/" + numberOf(n);
    std::ofstream(base + ".xml") << "<facture " << n << "/>";
    std::ofstream(base + ".pdf") << "%PDF-1.7 " << n;
    std::ofstream(base + ".fiche") << summaryText(summaryOf(n, clients));
  }
  const auto start = std::chrono::steady_clock::now();
  std::filesystem::current_path(folder);
  { const Register opened(Register::Mode::Writing); }
  std::filesystem::current_path("..");
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

struct Folder {
  std::string path;
  int size = 0;
  int clients = 1;
  int next = 0;  // the next number to issue
};

// The processor time of this process, user and system, in µs.
double cpuMicros() {
  rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto micros = [](const timeval& t) { return t.tv_sec * 1e6 + static_cast<double>(t.tv_usec); };
  return micros(usage.ru_utime) + micros(usage.ru_stime);
}

struct Time {
  double wall = 0;  // µs, the disk's waits included
  double cpu = 0;   // µs of processor time, user and system: the work itself
};

Time timed(const Folder& folder, const std::function<void()>& operation) {
  std::filesystem::current_path(folder.path);
  const double cpuStart = cpuMicros();
  const auto start = std::chrono::steady_clock::now();
  operation();
  const Time time{
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count(),
      cpuMicros() - cpuStart};
  std::filesystem::current_path("..");
  return time;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int documents = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 101;
  char work[] = "/tmp/register-bench-XXXXXX";
  if (::mkdtemp(work) == nullptr) return 2;
  std::filesystem::current_path(work);
  // The small register holds the documents a lookup finds: one client's ten.
  Folder small{"small", kClientDocuments, 1, kClientDocuments + 1};
  Folder large{"large", documents, documents / kClientDocuments, documents + 1};
  fill(small.path, small.size, small.clients);
  const double rebuild = fill(large.path, large.size, large.clients);

  const std::string xml(14000, 'x');   // about the XML of an invoice
  const std::string pdf(60000, 'p');   // about its Factur-X file
  struct Operation {
    const char* name;
    std::function<void(Folder&)> run;
  } const operations[] = {
      {"issue",
       [&](Folder& f) {
         Register documentsOf(Register::Mode::Writing);
         const std::vector<IssuedFile> files = {{"xml", xml}, {"pdf", pdf}};
         if (documentsOf.issue(summaryOf(f.next, -1), files).status != IssueStatus::Issued)
           std::abort();
         ++f.next;
       }},
      {"number",
       [&](Folder& f) {
         const Register documentsOf(Register::Mode::Reading);
         if (!documentsOf.find(numberOf(f.size / 2 + 1))) std::abort();
       }},
      {"series_last",
       [&](Folder& f) {
         const Register documentsOf(Register::Mode::Reading);
         if (documentsOf.lastOfSeries("F-")->number != numberOf(f.next - 1)) std::abort();
       }},
      {"client",
       [&](Folder&) {
         const Register documentsOf(Register::Mode::Reading);
         if (documentsOf.documentsOf("Client 0").size() < kClientDocuments) std::abort();
       }},
  };
  for (const Operation& operation : operations) {
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    for (int run = 0; run < runs; ++run) {
      // In turn which one goes first, so that neither always follows the other.
      for (Folder* folder : run % 2 == 0 ? std::vector<Folder*>{&small, &large}
                                         : std::vector<Folder*>{&large, &small}) {
        const Time time = timed(*folder, [&] { operation.run(*folder); });
        wall[folder == &large].push_back(time.wall);
        cpu[folder == &large].push_back(time.cpu);
      }
    }
    std::printf("%s %.1f %.1f %.1f %.1f\n", operation.name, median(wall[0]), median(wall[1]),
                median(cpu[0]), median(cpu[1]));
  }
  // All the documents in date order: a listing, whose cost is the register's size.
  std::vector<double> all;
  for (int run = 0; run < 5; ++run)
    all.push_back(timed(large, [&] {
      const Register documentsOf(Register::Mode::Reading);
      if (documentsOf.inDateOrder().size() < static_cast<std::size_t>(documents)) std::abort();
    }).wall);
  std::printf("in_date_order - %.1f - -\n", median(all));
  std::printf("rebuild - %.1f - -\n", rebuild);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(work);
  return 0;
}
