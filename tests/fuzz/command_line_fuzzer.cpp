// The command-line parser on any argument list: the bytes split at NUL into arguments. It either
// parses or asks to exit (help or a usage error); it never throws or crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    // Usage errors and the help go to stderr and stdout: keep the fuzzer's output readable.
    return std::freopen("/dev/null", "w", stderr) != nullptr && std::freopen("/dev/null", "w", stdout) != nullptr;
  }();
  (void)quiet;
  std::vector<std::string> args{"halohorns"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  if (args.size() > 64) return 0;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  return 0;
}
