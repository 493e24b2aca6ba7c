// The fetch of the router's page as the program makes it, and a login prompt that answers from a
// list, for the tests that drive a WinINet backend directly.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Seam.h"
#include "platform/winapi/LoginPrompt.h"
#include "platform/winapi/WinInet.h"
#include "tests/support/StatusRequest.h"

constexpr DWORD ReadSize = 2049;  // what the program reads at a time

struct FetchResult {
    bool sent = false;
    std::string body;    // what the reads handed out
    bool whole = false;  // the reads ended with a read of nothing, not with a failed one
    DWORD largestRead = 0;
};

// Connects, opens the request, sends it (again while the login step asks for a retry), then
// reads it out; both handles must close.
inline FetchResult FetchStatusPage(HINTERNET session, const std::string& host, HWND owner,
                                   const std::string& object = "_SystemInfo.htm") {
    FetchResult result;
    const auto [connection, request] = OpenStatusRequest(session, host, object);
    EXPECT_NE(connection, nullptr);
    EXPECT_NE(request, nullptr);
    void* data = nullptr;
    do {
        result.sent = HttpSendRequestA(request, nullptr, 0, nullptr, 0) != 0;
    } while (result.sent &&
             InternetErrorDlg(owner, request, ERROR_SUCCESS, FLAGS_ERROR_UI_FILTER_FOR_ERRORS,
                              &data) == ERROR_INTERNET_FORCE_RETRY);
    if (result.sent) {
        char buffer[ReadSize];
        DWORD n = 0;
        while ((result.whole = InternetReadFile(request, buffer, ReadSize, &n)) && n > 0) {
            result.body.append(buffer, n);
            result.largestRead = std::max(result.largestRead, n);
        }
    }
    EXPECT_TRUE(InternetCloseHandle(request));
    EXPECT_TRUE(InternetCloseHandle(connection));
    return result;
}

// The login prompt, installed for the life of the object: answers with `answers` in turn, then
// cancels, and notes who asked for which host.
class TLoginAnswers {
  public:
    std::vector<TLogin> answers;
    std::vector<std::pair<HWND, std::string>> asked;

  private:
    const TOverride<TLoginPrompt> prompt_{
        LoginPromptSeam(), [this](HWND owner, const AnsiString& host) -> std::optional<TLogin> {
            asked.push_back({owner, host});
            if (answers.empty()) return std::nullopt;
            TLogin login = answers.front();
            answers.erase(answers.begin());
            return login;
        }};
};
