// CPU time the program spends per status-page fetch through the libcurl WinINet backend over
// the kept-alive loopback connection, next to a curl child process per fetch. Both measure
// only the client: router-sim runs as a process of its own and is not counted.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/backends/curl/CurlHttp.h"
#include "platform/controls/Forms.h"
#include "platform/winapi/WinInet.h"
#include "platform/winapi/WinInetHandles.h"
#include "tests/support/RouterSim.h"
#include "tests/support/StatusRequest.h"

extern char** environ;

namespace {
RouterSim& Sim() {
    static RouterSim sim("127.81.0.1");
    return sim;
}

// One fetch as the program makes it; the body's size.
std::size_t Fetch(HINTERNET session, const std::string& host) {
    const auto [connection, request] = OpenStatusRequest(session, host);
    std::size_t size = 0;
    if (HttpSendRequestA(request, nullptr, 0, nullptr, 0)) {
        void* data = nullptr;
        InternetErrorDlg(nullptr, request, ERROR_SUCCESS, FLAGS_ERROR_UI_FILTER_FOR_ERRORS, &data);
        char buffer[2049];
        DWORD n = 0;
        while (InternetReadFile(request, buffer, sizeof buffer, &n) && n > 0) size += n;
    }
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    return size;
}

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_CurlWinInetFetch(benchmark::State& state) {
    // The send waits in the message loop, as in the program; no display is needed for that.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application.Initialize();
    const std::string host = Sim().Address();
    const TOverride http(HttpSeam(), MakeWinInet(MakeCurlHttp()));
    HINTERNET session = InternetOpenA("Zelmar-ConnectTest 1.0", INTERNET_OPEN_TYPE_DIRECT, nullptr,
                                      nullptr, INTERNET_FLAG_NO_AUTH);
    if (Fetch(session, host) == 0) state.SkipWithError("no page");  // opens the connection
    const long connectionsBefore = Sim().GetStats().connections;
    for (auto _ : state) benchmark::DoNotOptimize(Fetch(session, host));
    if (Sim().GetStats().connections != connectionsBefore)
        state.SkipWithError("the connection was not kept alive");
    InternetCloseHandle(session);
}
BENCHMARK(BM_CurlWinInetFetch)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same page with the curl tool, one process (and one connection) per fetch.
void BM_CurlProcessFetch(benchmark::State& state) {
    std::string curl = "curl", silent = "-s", out = "-o", devNull = "/dev/null";
    std::string url = "http://" + Sim().Url();
    char* argv[] = {curl.data(), silent.data(), out.data(), devNull.data(), url.data(), nullptr};
    const double before = ChildrenCpuSeconds();
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || status != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.counters["child_cpu"] =
        benchmark::Counter(ChildrenCpuSeconds() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CurlProcessFetch)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
