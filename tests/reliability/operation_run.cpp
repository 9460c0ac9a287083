#include "operation_run.h"

#include <filesystem>

#include "platform/files/file_store.h"
#include "platform/files/save_commit.h"
#include "screen/fatal_stop.h"
#include "messages/system_failure.h"
#include "support/memory_console.h"

using namespace billing;

namespace reliability {

OperationEnd runOperation(const std::function<void(screen::Terminal&)>& operation) {
  platform::MemoryConsole console;
  // The wait animation drops keys typed before it: each key comes a little later than the last.
  for (int ms = 600; ms <= 6000; ms += 600) console.typeAfter(ms, {platform::KeyKind::Enter, 0});
  screen::Terminal terminal(console);
  OperationEnd end;
  try {
    // As the program runs an item: a failure becomes the stop screen.
    screen::runOrStop(terminal, [&] { operation(terminal); });
  } catch (const screen::ProgramStop& stop) {
    end.stopCode = stop.code;
  }
  for (int row = 1; row <= platform::kRows; ++row) {
    end.screen += terminal.screen().rowText(row);
    end.screen += '\n';
  }
  return end;
}

bool showsStop(const OperationEnd& end, int code, const std::string& place) {
  const std::string expected = std::string(messages::stopText(code)) + " (" + place + ")";
  return end.screen.find(expected) != std::string::npos;
}

std::vector<std::string> leftoverTemporaries() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(platform::kTemporaryPrefix) || name.starts_with(platform::kCommitPrefix))
      names.push_back(name);
  }
  return names;
}

}  // namespace reliability
