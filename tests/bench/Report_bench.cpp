// The report of a year's journal with a change every minute (about 525 000 changes, and a beat
// every five minutes): the whole of --report --days 366, reading the file, the days and the
// text (and, as a second case, the chart), in Berlin's time zone. Besides the time it gives the
// heap's peak during one report, counted by this program's operator new, the journal's size, and
// the chart's size and number of rects.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "app/history/Report.h"
#include "platform/core/LocalTime.h"
#include "platform/core/OsClock.h"

namespace {
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};
}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    const std::size_t now = heapNow += malloc_usable_size(block);
    std::size_t peak = heapPeak;
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

// Kept out of line: inlined, the compiler would see free() meet a block from operator new.
__attribute__((noinline)) void operator delete(void* block) noexcept {
    if (!block) return;
    heapNow -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {
namespace fs = std::filesystem;

constexpr std::int64_t yearStart = CivilSeconds(2026, 1, 1, 0) - 3600;  // midnight in Berlin

std::string JournalTime(std::int64_t instant) {
    const std::int64_t reading = WallClockOf(instant);
    const std::int64_t offset = (reading - instant) / 60;
    const std::int64_t days = reading / 86400, second = reading % 86400;
    const auto date = std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%+03d:%02d",
                  static_cast<int>(date.year()), unsigned{date.month()}, unsigned{date.day()},
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                  static_cast<int>(second % 60), static_cast<int>(offset / 60),
                  static_cast<int>(offset % 60));
    return text;
}

// Connected, disconnected, connected, unknown, and again, a minute each.
int StateAt(std::int64_t minute) {
    static constexpr int states[] = {0, 1, 0, 2};
    return states[minute % 4];
}

fs::path WriteYear() {
    const fs::path folder =
        fs::temp_directory_path() / ("zelmar-report-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream out(folder / JournalFileName, std::ios::binary);
    out << "version,time,router,process,event,state,wan_ip,detail\r\n";
    out << "1," << JournalTime(yearStart) << ",127.0.0.1,4242,start,,,\r\n";
    const std::int64_t minutes = 365 * 24 * 60;
    for (std::int64_t minute = 0; minute < minutes; ++minute) {
        const std::int64_t at = yearStart + minute * 60;
        const int state = StateAt(minute);
        const char* ip = state == 0 ? "198.51.100.7" : state == 1 ? "0.0.0.0" : "";
        out << "1," << JournalTime(at) << ",127.0.0.1,4242,state," << state << ',' << ip << ",\r\n";
        if (minute % 5 == 4)
            out << "1," << JournalTime(at + 30) << ",127.0.0.1,4242,beat," << state << ',' << ip
                << ",\r\n";
    }
    out << "1," << JournalTime(yearStart + minutes * 60) << ",127.0.0.1,4242,end,0,,closed\r\n";
    return folder;
}

void BM_ReportOfAYear(benchmark::State& state) {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const fs::path folder = WriteYear();
    const std::int64_t now = yearStart + 365 * 86400 + 3600;
    const TOverride clock(ClockSeam(), [now] {
        return std::chrono::system_clock::time_point{std::chrono::seconds{now}};
    });
    TReportOptions options;
    options.Days = 366;
    // With 1, the chart too: a picture of the whole year.
    if (state.range(0)) options.Chart = (folder / "year.svg").string();
    std::size_t outages = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        heapPeak = heapNow.load();
        const std::size_t before = heapNow;
        const TReportResult result = MakeReport(options, folder.string() + "/");
        peak = std::max(peak, heapPeak - before);
        if (result.ExitCode != 0) {
            state.SkipWithError(result.Errors.c_str());
            break;
        }
        outages = 0;
        for (std::size_t at = 0; (at = result.Output.find(" outage ", at)) != std::string::npos;
             ++at)
            ++outages;
        benchmark::DoNotOptimize(result.Output.data());
    }
    state.counters["journal_MiB"] =
        static_cast<double>(fs::file_size(folder / JournalFileName)) / (1 << 20);
    state.counters["heap_peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["outages"] = static_cast<double>(outages);
    if (state.range(0)) {
        // What a browser has to take in: the picture's size and its rects.
        std::ifstream chart(options.Chart, std::ios::binary);
        const std::string svg{std::istreambuf_iterator<char>(chart), {}};
        std::size_t rects = 0;
        for (std::size_t at = 0; (at = svg.find("<rect ", at)) != std::string::npos; ++at) ++rects;
        state.counters["chart_KiB"] = static_cast<double>(svg.size()) / 1024;
        state.counters["chart_rects"] = static_cast<double>(rects);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_ReportOfAYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
