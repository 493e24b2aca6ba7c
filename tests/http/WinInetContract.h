// What the units rely on from WinINet, as cases for every backend: each system's test file
// makes its backends' routers and instantiates the cases for them (INSTANTIATE_TEST_SUITE_P of
// WinInetContract). A fake stays honest only as long as it passes the same cases as the real
// thing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/winapi/WinInet.h"
#include "tests/support/StatusRequest.h"

// A router behind an installed backend.
class TRouter {
  public:
    virtual ~TRouter() = default;
    virtual std::string Host() const = 0;
    virtual void StopAnswering() = 0;
    // The page's head comes, and only a part of its body.
    virtual void CutPagesShort() = 0;
};

struct BackendCase {
    const char* name;
    // A router of the backend, on the loopback address of the given number (1 to 4), one of the
    // case's own.
    std::function<std::unique_ptr<TRouter>(int address)> make;
    friend std::ostream& operator<<(std::ostream& os, const BackendCase& c) { return os << c.name; }
};

inline std::string BackendName(const ::testing::TestParamInfo<BackendCase>& info) {
    return info.param.name;
}

class WinInetContract : public ::testing::TestWithParam<BackendCase> {
  protected:
    static constexpr DWORD SmallRead = 100;  // far less than a status page

    void Start(int address) {
        router_ = GetParam().make(address);
        session_ = InternetOpenA("Zelmar-ConnectTest 1.0", INTERNET_OPEN_TYPE_DIRECT, nullptr,
                                 nullptr, INTERNET_FLAG_NO_AUTH);
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        if (session_) InternetCloseHandle(session_);
        router_.reset();
    }

    TStatusRequest Open() {
        const TStatusRequest opened = OpenStatusRequest(session_, router_->Host());
        EXPECT_NE(opened.connection, nullptr);
        EXPECT_NE(opened.request, nullptr);
        return opened;
    }

    // Sends the request and reads it out in pieces of `size`; the pieces as they came, and in
    // `ended` whether the reads ended with a read of nothing (true) or with a failed one.
    std::vector<std::string> Read(HINTERNET request, DWORD size, bool* ended = nullptr) {
        std::vector<std::string> pieces;
        EXPECT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
        void* data = nullptr;
        EXPECT_EQ(InternetErrorDlg(nullptr, request, ERROR_SUCCESS,
                                   FLAGS_ERROR_UI_FILTER_FOR_ERRORS, &data),
                  static_cast<DWORD>(ERROR_SUCCESS));
        std::string buffer(size, '\0');
        DWORD n = 0;
        bool succeeded = false;
        while ((succeeded = InternetReadFile(request, buffer.data(), size, &n)) && n > 0)
            pieces.emplace_back(buffer, 0, n);
        if (ended) *ended = succeeded;
        return pieces;
    }

    std::unique_ptr<TRouter> router_;
    HINTERNET session_ = nullptr;
};

TEST_P(WinInetContract, ReadsComeInPiecesOfAtMostTheAskedSizeAndEndWithNothingLeft) {
    Start(1);
    auto [connection, request] = Open();
    const std::vector<std::string> pieces = Read(request, SmallRead);
    ASSERT_GT(pieces.size(), 1u);
    std::string body;
    for (const std::string& piece : pieces) {
        EXPECT_LE(piece.size(), SmallRead);
        body += piece;
    }
    char byte = 0;
    DWORD n = 99;
    EXPECT_TRUE(InternetReadFile(request, &byte, 1, &n)) << "a read after the end succeeds";
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(InternetCloseHandle(request));

    // The same page read in one go on a second request.
    HINTERNET second = Open().request;
    const std::vector<std::string> whole = Read(second, 1 << 20);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole.front(), body);
    EXPECT_TRUE(InternetCloseHandle(second));
    EXPECT_TRUE(InternetCloseHandle(connection));
}

// The send succeeds once the head is in; the part that came is handed out, and the read that
// meets the early end fails, with nothing in it.
TEST_P(WinInetContract, ABodyCutShortEndsWithAFailedRead) {
    Start(4);
    router_->CutPagesShort();
    auto [connection, request] = Open();
    bool ended = true;
    const std::vector<std::string> pieces = Read(request, SmallRead, &ended);
    EXPECT_FALSE(ended);
    std::string body;
    for (const std::string& piece : pieces) body += piece;
    EXPECT_GT(body.size(), SmallRead);
    EXPECT_TRUE(body.starts_with("<html>"));
    EXPECT_EQ(body.find("</html>"), std::string::npos);
    EXPECT_TRUE(InternetCloseHandle(request));
    EXPECT_TRUE(InternetCloseHandle(connection));
}

TEST_P(WinInetContract, WhenNothingAnswersTheSendFailsAndBothHandlesStillClose) {
    Start(2);
    router_->StopAnswering();
    auto [connection, request] = Open();
    EXPECT_FALSE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
    EXPECT_TRUE(InternetCloseHandle(request));
    EXPECT_TRUE(InternetCloseHandle(connection));
}

TEST_P(WinInetContract, AHandleClosesOnce) {
    Start(3);
    auto [connection, request] = Open();
    EXPECT_TRUE(InternetCloseHandle(request));
    EXPECT_FALSE(InternetCloseHandle(request));
    EXPECT_TRUE(InternetCloseHandle(connection));
    EXPECT_FALSE(InternetCloseHandle(connection));
    EXPECT_TRUE(InternetCloseHandle(session_));
    EXPECT_FALSE(InternetCloseHandle(session_));
    session_ = nullptr;
}
