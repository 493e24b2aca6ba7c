// The report made from the files in the log's folder: what it prints, the chart it writes, and
// its exit code when there is nothing to read or the chart cannot be written.
#include "app/history/Report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/OsClock.h"

namespace {
namespace fs = std::filesystem;

// Each test gets a fresh temporary folder named by the run's random seed and the test's name, so
// two tests never share files. The clock is fixed, so the report's range of days does not depend
// on when the tests run.
class ReportFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Any folder left by an earlier run with the same seed is removed first, so its files
        // cannot leak into this test.
        folder_ =
            fs::temp_directory_path() /
            ("zelmar-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // The folder as a string ending in the platform's own separator, the form that MakeReport is
    // given below.
    std::string Folder() const {
        return folder_.string() + static_cast<char>(fs::path::preferred_separator);
    }
    // Binary mode keeps the "\r\n" line ends exactly as written, with no text-mode translation on
    // Windows.
    void Write(const char* name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string Read(const fs::path& name) const {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder_;
    // 2026-12-16 18:00 in Berlin.
    const TOverride<TClock> clock_{
        ClockSeam(),
        [] { return std::chrono::system_clock::time_point{std::chrono::seconds{1797440400}}; }};
};

// The version-2 line and the last line, which is cut off with no line end, are the two lines the
// report is expected to skip. The second router has no other line after its start.
const std::string journal =
    "version,time,router,process,event,state,wan_ip,detail\r\n"
    "1,2026-12-16T08:00:00+01:00,127.0.0.1,100,start,,,\r\n"
    "1,2026-12-16T08:00:00+01:00,127.0.0.1,100,state,0,198.51.100.7,\r\n"
    "1,2026-12-16T09:00:00+01:00,127.0.0.1,100,state,1,0.0.0.0,\r\n"
    "2,2026-12-16T09:10:00+01:00,127.0.0.1,100,state,0,,,\r\n"
    "1,2026-12-16T09:30:00+01:00,127.0.0.1,100,state,0,198.51.100.7,\r\n"
    "1,2026-12-16T10:00:00+01:00,127.0.0.1,100,end,0,198.51.100.7,closed\r\n"
    "1,2026-12-16T10:00:00+01:00,127.0.0.2,200,start,,,\r\n"
    "1,2026-12-16T10:00:05+01:00,127.0.0.2,200,sta";

TEST_F(ReportFiles, PrintsEachRoutersDaysAndWhatItSkipped) {
    // Because the 09:10 line is skipped, the first router stays in state 1 until 09:30, so its one
    // outage is 09:00 to 09:30 and not 09:00 to 09:10.
    Write("zelmar-status-journal.csv", journal);
    TReportOptions options;
    // With two days, the range runs from the day before the clock's day through the clock's day.
    options.Days = 2;
    const TReportResult result = MakeReport(options, Folder());
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Errors, "");
    const std::string& text = result.Output;
    EXPECT_NE(text.find("2026-12-15 to 2026-12-16"), text.npos) << text;
    EXPECT_NE(text.find("2 lines skipped, that could not be read (1 cut line, 1 of a newer "
                        "version)"),
              text.npos)
        << text;
    // No log file is written in this test, so the report says it had none.
    EXPECT_NE(text.find("there is no log"), text.npos) << text;
    EXPECT_NE(text.find("Router 127.0.0.1\n"), text.npos) << text;
    // 08:00 to 10:00 is 2:00:00, and 1:30:00 of it falls outside the 30-minute outage: 1:30 of
    // 2:00 gives the 75.00 %.
    EXPECT_NE(text.find("  2026-12-16    2:00:00    1:30:00       0:30:00   0:00:00       75.00 %"
                        "      1         0:30:00\n"
                        "      outage 09:00:00 - 09:30:00  0:30:00  disconnected\n"),
              text.npos)
        << text;
    // The second router's only line is cut: it was never watched.
    EXPECT_EQ(text.find("127.0.0.2"), text.npos) << text;
}

// Only the older log file is present, with one line covering one hour.
TEST_F(ReportFiles, OneRouterAndTheLogAlone) {
    Write("logfile.txt",
          "IP: 127.0.0.3 16/12/2026 06:00:00 - 16/12/2026 07:00:00 = 0d 01:00:00\r\n");
    TReportOptions options;
    options.Router = "127.0.0.3";
    TReportResult result = MakeReport(options, Folder());
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_NE(result.Output.find("There is no journal"), result.Output.npos) << result.Output;
    // The hour from the log's line shows on its day, and the '*' marks a day whose figures come
    // from the log alone.
    EXPECT_NE(result.Output.find("2026-12-16*   1:00:00"), result.Output.npos) << result.Output;
    EXPECT_NE(result.Output.find("the rest of such a day is not known"), result.Output.npos);
    // A router with no line in either file still gives exit code 0, with a sentence in place of a
    // table.
    options.Router = "127.0.0.4";
    result = MakeReport(options, Folder());
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_NE(result.Output.find("The router 127.0.0.4 was not watched in these days."),
              result.Output.npos)
        << result.Output;
}

// The old file is 100000 bytes, far longer than the chart. Any of it left behind would show as a
// run of eleven 'x', which the SVG text itself never holds.
TEST_F(ReportFiles, WritesTheChartOverAnOldOne) {
    Write("zelmar-status-journal.csv", journal);
    const fs::path chart = folder_ / "history.svg";
    Write("history.svg", std::string(100000, 'x'));
    TReportOptions options;
    options.Chart = chart.string();
    const TReportResult result = MakeReport(options, Folder());
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    const std::string svg = Read(chart);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // "</svg>\n" is exactly 7 characters, so this compares the chart's whole ending.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(svg.find('x' + std::string(10, 'x')), svg.npos);
}

// An empty folder: exit code 1, the error names the journal file, and nothing is printed.
TEST_F(ReportFiles, FailsWithNothingToReadOrNowhereToDraw) {
    TReportResult result = MakeReport({}, Folder());
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Errors.find("zelmar-status-journal.csv"), result.Errors.npos);
    EXPECT_EQ(result.Output, "");

    // A journal that cannot be read is no missing one: the log alone does not stand in for it.
    fs::create_directory(folder_ / "zelmar-status-journal.csv");
    // The log is present, so that only the unreadable journal can explain the failure.
    Write("logfile.txt", "");
    result = MakeReport({}, Folder());
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Errors.find("cannot read"), result.Errors.npos);
    fs::remove(folder_ / "zelmar-status-journal.csv");

    Write("zelmar-status-journal.csv", journal);
    TReportOptions options;
    // The journal is readable here, so only the chart's missing folder can make the report exit
    // with 1.
    options.Chart = (folder_ / "no-such-folder" / "history.svg").string();
    result = MakeReport(options, Folder());
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Errors.find("cannot write the chart"), result.Errors.npos);
}
}  // namespace
