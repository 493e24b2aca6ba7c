// The connection log on a disk that fills up in the middle of a line, on Windows, where the
// log's append-only handle may not cut the file: the part that got in is taken back all the
// same. Runs where files may grow to 1 KiB and no further (see CMakeLists.txt).
#include <gtest/gtest.h>

#include "tests/unit/TextFileCases.h"

namespace textfile_test {
namespace {
TEST(FullDisk, APartlyWrittenLineIsTakenBack) {
    const fs::path log = fs::temp_directory_path() / "full-disk-logfile.txt";
    fs::remove(log);
    // Room for the first bytes of the line only.
    const AnsiString before = earlier + AnsiString(1024 - earlier.size() - 10, 'x');
    Put(log, before);
    ASSERT_EQ(Contents(log), before);

    int error = 0;
    EXPECT_EQ(AppendLine(log, line, error), Outcome::Raised);
    EXPECT_NE(error, 0);
    EXPECT_EQ(Contents(log), before);
    fs::remove(log);
}
}  // namespace
}  // namespace textfile_test
