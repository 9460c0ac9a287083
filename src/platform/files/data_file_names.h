// The data files of a working folder: their names, and what each holds once mkfiles has prepared
// the folder. The records and the colour file take their names from here.
#pragma once

#include <array>
#include <string_view>

namespace billing::platform {

// The colour scheme of a folder just prepared, and of a coul.dat that holds no scheme (1-8).
inline constexpr int kDefaultColourScheme = 6;

inline constexpr std::string_view kColourFile = "coul.dat";
inline constexpr std::string_view kHeaderFile = "ent.dat";
inline constexpr std::array<std::string_view, 4> kInvoiceFiles = {"fac1.dat", "fac2.dat",
                                                                  "fac3.dat", "fac4.dat"};
inline constexpr std::string_view kEmployeeFile = "emp.dat";
inline constexpr std::string_view kPayFile = "pay.dat";
inline constexpr std::string_view kChargesFile = "charg.dat";  // created by mkfiles, never opened

struct DataFile {
  std::string_view name;
  std::string_view content;  // the bytes the file holds once created
};

// In the order mkfiles creates them. coul.dat holds the default scheme number in free form with
// its line end; the others are empty.
inline constexpr std::array<DataFile, 9> kDataFiles = {{
    {kColourFile, " 6 \r\n"},
    {kHeaderFile, ""},
    {kInvoiceFiles[0], ""},
    {kInvoiceFiles[1], ""},
    {kInvoiceFiles[2], ""},
    {kInvoiceFiles[3], ""},
    {kEmployeeFile, ""},
    {kPayFile, ""},
    {kChargesFile, ""},
}};
static_assert(kDataFiles[0].content[1] - '0' == kDefaultColourScheme);

// One of the folder's data files, by its bare name: the only files a save's commit record may
// name.
constexpr bool isDataFileName(std::string_view name) {
  for (const DataFile& file : kDataFiles)
    if (file.name == name) return true;
  return false;
}

}  // namespace billing::platform
