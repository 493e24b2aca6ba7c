// The scriptable, recording WinINet backend.
#include "platform/backends/fake/FakeWinInet.h"

#include <algorithm>
#include <cstring>

namespace {
// A null pointer becomes nullopt, so a recorded call tells a missing string from a given one.
std::optional<std::string> Copy(const char* s) {
    if (!s) return std::nullopt;
    return std::string(s);
}

// A pointer as a number, for a call's Numbers.
template <typename T>
std::uintptr_t Address(T* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Takes the next scripted answer; once the queue is empty every call gets `otherwise`. With
// SendResults {false}, the first send fails and each later one succeeds.
template <typename T>
T Next(std::deque<T>& queue, T otherwise) {
    if (queue.empty()) return otherwise;
    T value = queue.front();
    queue.pop_front();
    return value;
}
}  // namespace

// Prints as Name(handles: h ...; strings: "s" or null ...; numbers: 0x...), the numbers in hex,
// then puts the stream back to decimal.
std::ostream& operator<<(std::ostream& os, const WinInetCall& call) {
    os << call.Name << "(handles:";
    for (const auto h : call.Handles) os << ' ' << h;
    os << "; strings:";
    for (const auto& s : call.Strings) {
        if (s) {
            os << " \"" << *s << '"';
        } else {
            os << " null";
        }
    }
    os << "; numbers:" << std::hex;
    for (const auto n : call.Numbers) os << " 0x" << n;
    return os << std::dec << ')';
}

// The reads later hand out at most one chunk at a time. A 10-byte body with chunkSize 4 gives
// chunks of 4, 4 and 2 bytes; an empty body gives none.
void FakeWinInet::SetBody(const std::string& body, std::size_t chunkSize) {
    Chunks.clear();
    for (std::size_t at = 0; at < body.size(); at += chunkSize) {
        Chunks.push_back(body.substr(at, chunkSize));
    }
}

std::vector<std::string> FakeWinInet::CallNames() const {
    std::vector<std::string> names;
    for (const auto& call : Calls) names.push_back(call.Name);
    return names;
}

std::size_t FakeWinInet::Count(const std::string& name) const {
    return std::count_if(Calls.begin(), Calls.end(),
                         [&](const WinInetCall& call) { return call.Name == name; });
}

// Each handle is a fresh number, 0x10 above the last, and counts as open until InternetCloseHandle
// takes it away.
HINTERNET FakeWinInet::NewHandle() {
    const auto handle = reinterpret_cast<HINTERNET>(nextHandle_);
    nextHandle_ += 0x10;
    OpenHandles.insert(handle);
    return handle;
}

void FakeWinInet::Record(WinInetCall call) {
    Calls.push_back(std::move(call));
    if (OnCall) OnCall(Calls.back());
}

HINTERNET FakeWinInet::InternetOpenA(const char* agent, DWORD accessType, const char* proxy,
                                     const char* proxyBypass, DWORD flags) {
    Record(
        {"InternetOpenA", {}, {Copy(agent), Copy(proxy), Copy(proxyBypass)}, {accessType, flags}});
    return OpenSucceeds ? NewHandle() : nullptr;
}

HINTERNET FakeWinInet::InternetConnectA(HINTERNET session, const char* serverName,
                                        INTERNET_PORT serverPort, const char* userName,
                                        const char* password, DWORD service, DWORD flags,
                                        std::uintptr_t context) {
    Record({"InternetConnectA",
            {session},
            {Copy(serverName), Copy(userName), Copy(password)},
            {serverPort, service, flags, context}});
    return ConnectSucceeds ? NewHandle() : nullptr;
}

// Only a request handle gets a read position, at the body's start, so reads on any other handle
// fail; acceptTypes is recorded by its address only.
HINTERNET FakeWinInet::HttpOpenRequestA(HINTERNET connection, const char* verb,
                                        const char* objectName, const char* version,
                                        const char* referrer, const char** acceptTypes, DWORD flags,
                                        std::uintptr_t context) {
    Record({"HttpOpenRequestA",
            {connection},
            {Copy(verb), Copy(objectName), Copy(version), Copy(referrer)},
            {Address(acceptTypes), flags, context}});
    if (!RequestSucceeds) return nullptr;
    const HINTERNET request = NewHandle();
    reads_[request] = {};
    return request;
}

BOOL FakeWinInet::HttpSendRequestA(HINTERNET request, const char* headers, DWORD headersLength,
                                   void* optional, DWORD optionalLength) {
    Record({"HttpSendRequestA",
            {request},
            {Copy(headers)},
            {headersLength, Address(optional), optionalLength}});
    return Next(SendResults, true);
}

// Numbers: owner, error, flags, whether the data pointer's address was given, and the data
// pointer's value on entry.
DWORD FakeWinInet::InternetErrorDlg(HWND owner, HINTERNET request, DWORD error, DWORD flags,
                                    void** data) {
    Record({"InternetErrorDlg",
            {request},
            {},
            {Address(owner), error, flags, data != nullptr, data ? Address(*data) : 0}});
    // The data pointer's entry value is already recorded when ErrorDlgData replaces it.
    if (data) *data = ErrorDlgData;
    return Next(ErrorDlgAnswers, ERROR_SUCCESS);
}

// Numbers: the size asked for, and whether the buffer held only zero bytes on entry.
BOOL FakeWinInet::InternetReadFile(HINTERNET file, void* buffer, DWORD bytesToRead,
                                   DWORD* bytesRead) {
    auto* bytes = static_cast<char*>(buffer);
    // Checked before anything is written, so the record shows the buffer as the caller passed it.
    const bool zeroed = std::all_of(bytes, bytes + bytesToRead, [](char c) { return c == 0; });
    Record({"InternetReadFile", {file}, {}, {bytesToRead, zeroed}});
    *bytesRead = 0;
    const auto at = reads_.find(file);
    if (at == reads_.end()) return false;
    ReadPosition& pos = at->second;
    // With ReadFailsAfter 2, the first two reads go on and each later one fails, before any byte
    // is handed out.
    if (ReadFailsAfter && pos.reads >= *ReadFailsAfter) return false;
    ++pos.reads;
    // Past the last chunk a read gives 0 bytes: success marks the end of the body, while EndsEarly
    // turns it into a failure.
    if (pos.chunk >= Chunks.size()) return !EndsEarly;  // the end of the body
    const std::string& chunk = Chunks[pos.chunk];
    // A read never spans chunks: chunks "abcd" and "ef" read 3 bytes at a time give "abc", "d",
    // "ef", then the end.
    const std::size_t n = std::min<std::size_t>(chunk.size() - pos.offset, bytesToRead);
    std::memcpy(bytes, chunk.data() + pos.offset, n);
    *bytesRead = static_cast<DWORD>(n);
    pos.offset += n;
    if (pos.offset == chunk.size()) {
        ++pos.chunk;
        pos.offset = 0;
    }
    return true;
}

BOOL FakeWinInet::InternetCloseHandle(HINTERNET handle) {
    Record({"InternetCloseHandle", {handle}, {}, {}});
    // An unknown handle fails without taking an answer from CloseResults; a scripted false leaves
    // the handle open and its read position kept.
    if (!OpenHandles.contains(handle)) return false;
    if (!Next(CloseResults, true)) return false;
    OpenHandles.erase(handle);
    reads_.erase(handle);
    return true;
}
