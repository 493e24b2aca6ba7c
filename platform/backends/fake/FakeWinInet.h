// A scriptable, recording WinINet backend for tests: it sends nothing, hands out handles that
// it tracks, answers from a script and keeps a copy of every call's arguments.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/fake/FakeScope.h"
#include "platform/winapi/WinInetApi.h"

// One call as the backend saw it. Arguments are kept in the order of the call, split by kind:
// handles, strings (copied; nullopt for a null pointer) and numbers (flags, sizes, ports, and
// pointers as their address value).
struct WinInetCall {
    std::string Name;
    std::vector<HINTERNET> Handles;
    std::vector<std::optional<std::string>> Strings;
    std::vector<std::uintptr_t> Numbers;
    bool operator==(const WinInetCall&) const = default;
};
std::ostream& operator<<(std::ostream& os, const WinInetCall& call);

class FakeWinInet : public TWinInetApi {
  public:
    // --- script; every member may be changed between calls ---
    bool OpenSucceeds = true;     // InternetOpenA returns null when false
    bool ConnectSucceeds = true;  // InternetConnectA returns null when false
    bool RequestSucceeds = true;  // HttpOpenRequestA returns null when false
    // HttpSendRequestA results, one per call; true once the queue is empty.
    std::deque<bool> SendResults;
    // InternetErrorDlg answers, one per call; ERROR_SUCCESS once the queue is empty.
    std::deque<DWORD> ErrorDlgAnswers;
    // Written through the data pointer by every InternetErrorDlg call, as WinINet may keep
    // state there between retries.
    void* ErrorDlgData = nullptr;
    // InternetCloseHandle results, one per call; true once the queue is empty. A failed close
    // leaves the handle open.
    std::deque<bool> CloseResults;
    // The body every request reads, chunk by chunk: a read hands out at most the rest of the
    // current chunk and never more than asked for. Each new request starts from the beginning.
    std::vector<std::string> Chunks;
    // When set, the read after this many successful reads of a request fails.
    std::optional<std::size_t> ReadFailsAfter;
    // A body cut short: the read that meets the end of Chunks fails instead of giving 0 bytes.
    bool EndsEarly = false;
    // Called with each call once it is recorded; a test may throw from here.
    std::function<void(const WinInetCall&)> OnCall;

    // Sets Chunks to `body` cut into pieces of `chunkSize` bytes.
    void SetBody(const std::string& body, std::size_t chunkSize = 2049);

    // --- record ---
    std::vector<WinInetCall> Calls;
    std::set<HINTERNET> OpenHandles;
    // The names of the calls in order, for tests that look at the sequence only.
    std::vector<std::string> CallNames() const;
    std::size_t Count(const std::string& name) const;

    // --- TWinInetApi ---
    HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char* proxy,
                            const char* proxyBypass, DWORD flags) override;
    HINTERNET InternetConnectA(HINTERNET session, const char* serverName, INTERNET_PORT serverPort,
                               const char* userName, const char* password, DWORD service,
                               DWORD flags, std::uintptr_t context) override;
    HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* objectName,
                               const char* version, const char* referrer, const char** acceptTypes,
                               DWORD flags, std::uintptr_t context) override;
    BOOL HttpSendRequestA(HINTERNET request, const char* headers, DWORD headersLength,
                          void* optional, DWORD optionalLength) override;
    DWORD InternetErrorDlg(HWND owner, HINTERNET request, DWORD error, DWORD flags,
                           void** data) override;
    BOOL InternetReadFile(HINTERNET file, void* buffer, DWORD bytesToRead,
                          DWORD* bytesRead) override;
    BOOL InternetCloseHandle(HINTERNET handle) override;

  private:
    struct ReadPosition {
        std::size_t chunk = 0;
        std::size_t offset = 0;
        std::size_t reads = 0;
    };
    HINTERNET NewHandle();
    void Record(WinInetCall call);

    std::uintptr_t nextHandle_ = 0x1000;
    std::map<HINTERNET, ReadPosition> reads_;
};

// Installs a fresh FakeWinInet for the life of the scope and puts the previous backend back
// afterwards.
class FakeWinInetScope : public TFakeScope<FakeWinInet, TWinInetApi> {
  public:
    FakeWinInetScope() : TFakeScope(HttpSeam()) {}
};
