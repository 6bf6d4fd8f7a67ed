/*
 * Looks for a name where neither the save nor a companion file would land on something that
 * exists, then renames the save and its companions one by one. The renames are separate steps, so
 * the result tells how far they got. movedTo is filled once the save is out of the way, and ok
 * only after the companions have followed.
 */
#include "platform/save/save_move_aside.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

// symlink_status looks at the link itself, so a dangling symlink counts as taken too; a rename
// would replace it.
bool Taken(const std::filesystem::path& candidate) {
  std::error_code ignored;
  if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) return true;
  for (std::string_view companion : kCompanions) {
    if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(candidate, companion), ignored))) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string DamageStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

MoveAsideResult MoveSaveAside(const std::filesystem::path& file, const std::string& stamp) {
  MoveAsideResult result;
  const std::filesystem::path base = WithSuffix(file, ".damaged-" + stamp);
  std::filesystem::path target = base;
  // The suffix goes on base, not on the last try: after "X" come "X-2", "X-3" and so on, up to
  // "X-10000".
  for (int counter = 2; Taken(target); ++counter) {
    if (counter > 10000) {
      result.error = fmt::format("no free name beside {}", base.string());
      return result;
    }
    target = WithSuffix(base, fmt::format("-{}", counter));
  }

  std::error_code error;
  // The file itself may be missing when only its WAL was left behind.
  if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
    std::filesystem::rename(file, target, error);
    if (error) {
      result.error = fmt::format("could not rename {} to {}: {}", file.string(), target.string(), error.message());
      return result;
    }
  }
  result.movedTo = target;
  for (std::string_view companion : kCompanions) {
    const std::filesystem::path from = WithSuffix(file, companion);
    std::error_code statusError;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, statusError))) continue;
    std::filesystem::rename(from, WithSuffix(target, companion), error);
    // The save has already moved, so movedTo stays set while ok stays false.
    if (error) {
      result.error = fmt::format("moved {} to {} but could not move {}: {}", file.string(), target.string(),
                                 from.string(), error.message());
      return result;
    }
  }
  result.ok = true;
  return result;
}

}  // namespace platform
