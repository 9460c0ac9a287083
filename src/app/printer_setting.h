// The working folder's printer setting: impression.conf, a small UTF-8 file of `clé = valeur`
// lines (blank lines and lines starting with # ignored) whose one key `imprimante` names the
// printing service's destination each printed document is also sent to, or `*` for the system's
// default one. Without the file nothing is sent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace billing::app {

inline constexpr std::string_view kPrinterSettingFile = "impression.conf";

struct PrinterSetting {
  std::optional<std::string> destination;  // UTF-8; "*" for the default destination
  std::string problem;  // French (UTF-8), one sentence, when the file cannot be used
};

// The setting from the text of impression.conf.
PrinterSetting parsePrinterSetting(std::string_view text);

// The setting of the current folder: nothing without impression.conf.
PrinterSetting readPrinterSetting();

}  // namespace billing::app
