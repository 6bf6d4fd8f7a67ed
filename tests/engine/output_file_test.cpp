// Output files (the card sheet, screenshots) are written whole or not at all, and a failure is
// reported: /dev/full, a missing folder, a device in the way.
#include "engine/core/atomic_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(OutputFile, IsWrittenWholeOrReportedAsNotWritten) {
  std::string folderPattern = (std::filesystem::temp_directory_path() / "hh-out-XXXXXX").string();
  ASSERT_NE(mkdtemp(folderPattern.data()), nullptr);
  const std::filesystem::path folder = folderPattern;
  std::string error;

  const auto file = folder / "sheet.png";
  ASSERT_TRUE(engine::WriteFileAtomically(file, "first", error)) << error;
  ASSERT_TRUE(engine::WriteFileAtomically(file, "second", error)) << error;
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second");

  for (const std::filesystem::path& bad : {std::filesystem::path("/dev/full"), folder / "missing" / "x.png",
                                           folder.parent_path() / folder.filename()}) {
    SCOPED_TRACE(bad.string());
    error.clear();
    EXPECT_FALSE(engine::WriteFileAtomically(bad, "bytes", error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
  // Nothing is left behind by the failures, and the good file stands.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
