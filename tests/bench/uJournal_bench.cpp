// The journal's cost per line: a line made (its time, CSV and UTF-8), and a poll that changes
// the state and so appends one line to the file under its lock (open, lock, length, write,
// close), as each change, beat and gap does. A poll that changes nothing writes nothing and is
// measured too: it is what the program does every second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/JournalFormat.h"
#include "app/uJournal.h"
#include "platform/core/OsFiles.h"
#include "platform/core/SysUtils.h"

namespace {
namespace fs = std::filesystem;

// A journal of the benchmark's own, in a folder made for it and taken away after.
class TBenchJournal {
  public:
    TBenchJournal()
        : folder_(fs::temp_directory_path() /
                  ("zelmar-journal-bench-" + std::to_string(backend::CurrentProcessId()))),
          logFileName_((folder_ / "logfile.txt").string()) {
        fs::create_directories(folder_);
        journal.Start("127.0.0.138");
    }
    ~TBenchJournal() {
        journal.End(TWatchEnd::Cancelled);
        fs::remove_all(folder_);
    }
    fs::path folder_;
    AnsiString logFileName_;
    TJournal journal{logFileName_};
};

void BM_JournalLine(benchmark::State& state) {
    const auto now = std::chrono::system_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(JournalLine(
            {FormatIsoLocalTime(now), "127.0.0.138", 4242, "state", Byte{0}, "84.57.12.201", ""}));
    }
}
BENCHMARK(BM_JournalLine);

void BM_PollAppendingALine(benchmark::State& state) {
    TBenchJournal bench;
    Byte next = 0;
    for (auto _ : state) {
        bench.journal.Poll(next, "84.57.12.201");
        next = static_cast<Byte>(1 - next);
    }
    state.counters["lines"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PollAppendingALine);

void BM_PollWithoutALine(benchmark::State& state) {
    TBenchJournal bench;
    bench.journal.Poll(0, "84.57.12.201");
    for (auto _ : state) bench.journal.Poll(0, "84.57.12.201");
}
BENCHMARK(BM_PollWithoutALine);
}  // namespace

BENCHMARK_MAIN();
