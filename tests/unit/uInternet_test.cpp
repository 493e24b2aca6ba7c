// uInternet against the fake WinINet backend: the calls a fetch makes, how it reads the body,
// and that it closes its handles on every path.
#include "app/uInternet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>

#include "platform/backends/fake/FakeWinInet.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Strings = std::vector<std::optional<std::string>>;

namespace {
const HWND kOwner = reinterpret_cast<HWND>(std::uintptr_t{0x4711});
constexpr DWORD kRequestFlags = 0x84400000;

// A fake backend with no session open; whatever a test leaves open is dropped afterwards.
class SessionTest : public ::testing::Test {
  protected:
    // Clearing CloseResults first keeps a close failure scripted by the test from making this
    // InetClose fail too. Setting InetSession to null afterwards means the next test starts
    // without a session even if that close still failed.
    void TearDown() override {
        fake->CloseResults.clear();
        InetClose();
        InetSession = nullptr;
    }
    // Reached through ->, it gives each test the fake's call record, its list of open handles and
    // the results it is scripted to give.
    FakeWinInetScope fake;
};

// A fake backend with an open session and an empty call record.
class FetchTest : public SessionTest {
  protected:
    // ASSERT in SetUp stops the test if no session opens. Calls is cleared so that each test's
    // record starts with the fetch itself, and indexes such as Calls[3] count from
    // InternetConnectA.
    void SetUp() override {
        ASSERT_TRUE(InetOpen("Zelmar-ConnectTest 1.0"));
        session = InetSession;
        fake->Calls.clear();
    }
    // Returns the first recorded call of that name. A missing call throws, and gtest reports it as
    // a failure instead of reading past the record. The reference points into fake->Calls and
    // holds only until that vector changes.
    const WinInetCall& Call(const std::string& name) {
        for (const auto& call : fake->Calls) {
            if (call.Name == name) return call;
        }
        throw std::runtime_error("no call " + name);
    }
    // The session handle InetOpen produced. Tests compare the open handles with it to show that a
    // fetch leaves nothing else open.
    HINTERNET session = nullptr;
};

// One InternetOpenA is expected: the agent as the only string, no proxy strings, direct access and
// the numeric flag exactly as shown.
TEST_F(SessionTest, OpenPassesAgentDirectAccessAndNoAuth) {
    EXPECT_TRUE(InetOpen("Zelmar-ConnectTest 1.0"));
    EXPECT_NE(InetSession, nullptr);
    ASSERT_EQ(fake->Calls.size(), 1u);
    EXPECT_EQ(fake->Calls[0], (WinInetCall{"InternetOpenA",
                                           {},
                                           {"Zelmar-ConnectTest 1.0", std::nullopt, std::nullopt},
                                           {INTERNET_OPEN_TYPE_DIRECT, 0x40000}}));
}

// A second InetOpen while a session exists reports success but keeps the first handle, and WinINet
// is not called again.
TEST_F(SessionTest, OpenWithASessionOpenDoesNothing) {
    ASSERT_TRUE(InetOpen("first"));
    const HINTERNET session = InetSession;
    EXPECT_TRUE(InetOpen("second"));
    EXPECT_EQ(InetSession, session);
    EXPECT_EQ(fake->Count("InternetOpenA"), 1u);
}

TEST_F(SessionTest, FailedOpenLeavesNoSession) {
    fake->OpenSucceeds = false;
    EXPECT_FALSE(InetOpen("agent"));
    EXPECT_EQ(InetSession, nullptr);
}

// The second close succeeds without calling WinINet, because InetSession is already null.
TEST_F(SessionTest, CloseTwiceClosesOnce) {
    ASSERT_TRUE(InetOpen("agent"));
    const HINTERNET session = InetSession;
    EXPECT_TRUE(InetClose());
    EXPECT_EQ(InetSession, nullptr);
    EXPECT_TRUE(InetClose());
    EXPECT_THAT(fake->CallNames(), ElementsAre("InternetOpenA", "InternetCloseHandle"));
    EXPECT_EQ(fake->Calls[1].Handles, std::vector<HINTERNET>{session});
    EXPECT_THAT(fake->OpenHandles, IsEmpty());
}

// CloseResults scripts the outcome of each close in turn, here only the first. A failed close
// keeps the handle, so the retry closes that same handle, and two closes are recorded.
TEST_F(SessionTest, FailedCloseKeepsTheSessionForALaterTry) {
    ASSERT_TRUE(InetOpen("agent"));
    const HINTERNET session = InetSession;
    fake->CloseResults = {false};
    EXPECT_FALSE(InetClose());
    EXPECT_EQ(InetSession, session);
    EXPECT_TRUE(InetClose());
    EXPECT_EQ(InetSession, nullptr);
    EXPECT_EQ(fake->Count("InternetCloseHandle"), 2u);
    EXPECT_THAT(fake->OpenHandles, IsEmpty());
}

// uInternet::Finalize leaves the session closed with no handle open, just as InetClose does.
TEST_F(SessionTest, FinalizeClosesTheSession) {
    ASSERT_TRUE(InetOpen("agent"));
    uInternet::Finalize();
    EXPECT_EQ(InetSession, nullptr);
    EXPECT_THAT(fake->OpenHandles, IsEmpty());
}

// SessionTest never opens a session. The fetch therefore returns an empty string without any
// WinINet call, even though a body is ready.
TEST_F(SessionTest, WithoutSessionNothingIsCalled) {
    fake->SetBody("page");
    EXPECT_EQ(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), "");
    EXPECT_THAT(fake->Calls, IsEmpty());
}

TEST_F(FetchTest, EveryCallWithItsArguments) {
    fake->SetBody("<html>");
    EXPECT_EQ(InetGetUrl(kOwner, "http://127.0.0.138/_SystemInfo.htm"), "<html>");

    // Eight calls are expected: connect, open request, send, the error dialog, two reads (the
    // second finds nothing and ends the loop), then two closes.
    ASSERT_EQ(fake->Calls.size(), 8u);
    // The fake makes up the connection and request handles, so they are taken from the calls that
    // received them, and then checked against every other call.
    const HINTERNET connection = Call("HttpOpenRequestA").Handles.at(0);
    const HINTERNET request = Call("HttpSendRequestA").Handles.at(0);
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(request, nullptr);
    // The fake records numbers as uintptr_t, so the owner is compared as an integer.
    const auto owner = reinterpret_cast<std::uintptr_t>(kOwner);
    EXPECT_THAT(fake->Calls,
                ElementsAre(WinInetCall{"InternetConnectA",
                                        {session},
                                        {"127.0.0.138", std::nullopt, std::nullopt},
                                        {80, INTERNET_SERVICE_HTTP, 0, 0}},
                            WinInetCall{"HttpOpenRequestA",
                                        {connection},
                                        {"GET", "_SystemInfo.htm", std::nullopt, std::nullopt},
                                        {0, kRequestFlags, 0}},
                            WinInetCall{"HttpSendRequestA", {request}, {std::nullopt}, {0, 0, 0}},
                            // owner, ERROR_SUCCESS, FLAGS_ERROR_UI_FILTER_FOR_ERRORS, data address
                            // given, data pointer null
                            WinInetCall{"InternetErrorDlg", {request}, {}, {owner, 0, 1, 1, 0}},
                            // 2049 bytes asked for, into a buffer of zero bytes
                            WinInetCall{"InternetReadFile", {request}, {}, {2049, 1}},
                            WinInetCall{"InternetReadFile", {request}, {}, {2049, 1}},
                            WinInetCall{"InternetCloseHandle", {request}, {}, {}},
                            WinInetCall{"InternetCloseHandle", {connection}, {}, {}}));
    // The request is closed before the connection. After that, only the session stays open.
    EXPECT_THAT(fake->OpenHandles, UnorderedElementsAre(session));
}

// name serves both as the gtest parameter name and as the text printed for a failing case.
struct UrlCase {
    const char* name;
    const char* url;
    const char* host;
    const char* objectName;
    friend std::ostream& operator<<(std::ostream& os, const UrlCase& c) { return os << c.name; }
};

class UrlSplitTest : public FetchTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlSplitTest, HostAndObjectName) {
    InetGetUrl(kOwner, GetParam().url);
    const WinInetCall& connect = Call("InternetConnectA");
    EXPECT_EQ(connect.Strings.at(0), GetParam().host);
    EXPECT_EQ(connect.Numbers.at(0), 80u);
    EXPECT_EQ(Call("HttpOpenRequestA").Strings.at(1), GetParam().objectName);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, UrlSplitTest,
    ::testing::Values(
        UrlCase{"HostAndPage", "127.0.0.1/_SystemInfo.htm", "127.0.0.1", "_SystemInfo.htm"},
        UrlCase{"HttpPrefix", "http://127.0.0.1/_SystemInfo.htm", "127.0.0.1", "_SystemInfo.htm"},
        UrlCase{"Path", "127.0.0.1/status/_SystemInfo.htm", "127.0.0.1", "status/_SystemInfo.htm"},
        UrlCase{"DoubleSlash", "127.0.0.1//_SystemInfo.htm", "127.0.0.1", "/_SystemInfo.htm"},
        UrlCase{"CapitalPrefixStays", "HTTP://127.0.0.1/_SystemInfo.htm",
                "HTTP:", "/127.0.0.1/_SystemInfo.htm"},
        UrlCase{"SecondPrefixStays", "http://http://host/page", "http:", "/host/page"},
        UrlCase{"PrefixRemovedWhereverItStands", "host/http://page", "host", "page"},
        UrlCase{"PortIsPartOfTheHost", "127.0.0.1:8080/_SystemInfo.htm", "127.0.0.1:8080",
                "_SystemInfo.htm"},
        UrlCase{"NoSlash", "127.0.0.1", "127.0.0.1", ""},
        UrlCase{"LeadingSlash", "/page", "", "page"}),
    [](const auto& info) { return std::string(info.param.name); });

// chunks are what the fake has at hand, one after another; body is what the fetch must return from
// them.
struct BodyCase {
    const char* name;
    std::vector<std::string> chunks;
    std::string body;
    friend std::ostream& operator<<(std::ostream& os, const BodyCase& c) { return os << c.name; }
};

class BodyTest : public FetchTest, public ::testing::WithParamInterface<BodyCase> {};

// Every read, however many the body takes, asks for 2049 bytes. Each call must still close the
// request and the connection.
TEST_P(BodyTest, ReadsUntilTheEnd) {
    fake->Chunks = GetParam().chunks;
    EXPECT_EQ(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), GetParam().body);
    for (const auto& call : fake->Calls) {
        if (call.Name != "InternetReadFile") continue;
        EXPECT_EQ(call.Numbers, (std::vector<std::uintptr_t>{2049, 1}))
            << "every read asks for 2049 bytes into a zero-filled buffer";
    }
    EXPECT_THAT(fake->OpenHandles, UnorderedElementsAre(session));
}

// 5000 bytes cycling through A to Z, so a piece that is lost, repeated or out of place changes the
// result. 5000 = 2049 + 2049 + 902, so it takes three reads with data.
const std::string k5000 = [] {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}();

// Each read counts only up to its first zero byte. From "abc\0def", "ghi", "\0jkl" and "mno" the
// reads give "abc", "ghi", "" and "mno", which join to "abcghimno".
INSTANTIATE_TEST_SUITE_P(Bodies, BodyTest,
                         ::testing::Values(BodyCase{"Empty", {}, ""},
                                           BodyCase{"FiveThousandBytesInReadsOf2049",
                                                    {k5000.substr(0, 2049),
                                                     k5000.substr(2049, 2049), k5000.substr(4098)},
                                                    k5000},
                                           // The backend has more at hand than one read takes.
                                           BodyCase{"FiveThousandBytesInOnePiece", {k5000}, k5000},
                                           BodyCase{"ShortReads", {"<ht", "ml", ">"}, "<html>"},
                                           BodyCase{"ZeroByteLosesTheRestOfItsChunk",
                                                    {std::string("abc\0def", 7), "ghi",
                                                     std::string("\0jkl", 4), "mno"},
                                                    "abcghimno"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What came before a failed read is no whole page, and nothing of it is returned: whether the
// read failed part way or at the end of what came.
TEST_F(FetchTest, AFailedReadGivesAnEmptyBody) {
    // Two reads succeed and the third fails, so three reads are counted and nothing is returned.
    // Both handles are still closed.
    fake->SetBody(k5000);
    fake->ReadFailsAfter = 2;
    EXPECT_EQ(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), "");
    EXPECT_EQ(fake->Count("InternetReadFile"), 3u);
    EXPECT_THAT(fake->OpenHandles, UnorderedElementsAre(session));

    // The failure is reset before the second case, so that only EndsEarly acts on it.
    fake->ReadFailsAfter.reset();
    fake->EndsEarly = true;
    EXPECT_EQ(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), "");
    EXPECT_THAT(fake->OpenHandles, UnorderedElementsAre(session));
}

// The fake stores &state as the dialog's data on its first answer. The retry must hand that
// pointer back to the second dialog and not reset it.
TEST_F(FetchTest, ForceRetrySendsAgainKeepingTheDataPointer) {
    int state = 0;
    fake->ErrorDlgData = &state;
    fake->ErrorDlgAnswers = {ERROR_INTERNET_FORCE_RETRY, ERROR_SUCCESS};
    fake->SetBody("page");
    EXPECT_EQ(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), "page");
    EXPECT_THAT(
        fake->CallNames(),
        ElementsAre("InternetConnectA", "HttpOpenRequestA", "HttpSendRequestA", "InternetErrorDlg",
                    "HttpSendRequestA", "InternetErrorDlg", "InternetReadFile", "InternetReadFile",
                    "InternetCloseHandle", "InternetCloseHandle"));
    // Null before the first send only; what the first answer left there is handed back.
    EXPECT_EQ(fake->Calls[3].Numbers.at(4), 0u);
    // A dialog's data pointer is its fifth number: Calls[3] is the first dialog and Calls[5] the
    // second.
    EXPECT_EQ(fake->Calls[5].Numbers.at(4), reinterpret_cast<std::uintptr_t>(&state));
}

// Only FORCE_RETRY sends again. The third answer is anything else, so the loop ends and the
// response is read: three sends in all.
TEST_F(FetchTest, AnyOtherAnswerReadsTheResponse) {
    fake->ErrorDlgAnswers = {ERROR_INTERNET_FORCE_RETRY, ERROR_INTERNET_FORCE_RETRY, 12044};
    fake->SetBody("page");
    EXPECT_EQ(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), "page");
    EXPECT_EQ(fake->Count("HttpSendRequestA"), 3u);
}

// The first send succeeds and the dialog asks for a retry; the second send fails. The exception
// names only the host, not the path. Nothing is read, and request and connection are both closed
// before it leaves.
TEST_F(FetchTest, FailedSendRaisesWithTheHostAndClosesBothHandles) {
    fake->SendResults = {true, false};
    fake->ErrorDlgAnswers = {ERROR_INTERNET_FORCE_RETRY};
    fake->SetBody("page");
    try {
        InetGetUrl(kOwner, "http://127.0.0.138/status/_SystemInfo.htm");
        FAIL() << "no exception";
    } catch (const EInetSendRequest& e) {
        // The message is compared exactly, word for word.
        EXPECT_STREQ(e.what(), "Can't sent request to url 127.0.0.138");
    }
    EXPECT_EQ(fake->Count("InternetReadFile"), 0u);
    EXPECT_EQ(fake->Count("InternetCloseHandle"), 2u);
    EXPECT_THAT(fake->OpenHandles, UnorderedElementsAre(session));
}

// A send failure is caught as EInetException, so callers that catch that type also see send
// errors.
TEST_F(FetchTest, SendRequestErrorIsAnInetException) {
    fake->SendResults = {false};
    EXPECT_THROW(InetGetUrl(kOwner, "127.0.0.138"), EInetException);
}

// OnCall runs on each recorded call. Throwing bad_alloc from the first read shows that other
// exceptions pass out unchanged once both handles are closed.
TEST_F(FetchTest, OtherExceptionsPassOnAfterClosingBothHandles) {
    fake->SetBody(k5000);
    fake->OnCall = [](const WinInetCall& call) {
        if (call.Name == "InternetReadFile") throw std::bad_alloc();
    };
    EXPECT_THROW(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), std::bad_alloc);
    // The hook is removed before the checks, so that it acts only on the fetch above.
    fake->OnCall = nullptr;
    EXPECT_EQ(fake->Count("InternetCloseHandle"), 2u);
    EXPECT_THAT(fake->OpenHandles, UnorderedElementsAre(session));
}

// Without a connection handle there is nothing to open or close after it, and the body is empty.
TEST_F(FetchTest, NoConnectionHandleGivesAnEmptyBody) {
    fake->ConnectSucceeds = false;
    fake->SetBody("page");
    EXPECT_EQ(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), "");
    EXPECT_THAT(fake->CallNames(), ElementsAre("InternetConnectA"));
}

// The failed request open still closes the connection it was made on.
TEST_F(FetchTest, NoRequestHandleClosesTheConnection) {
    fake->RequestSucceeds = false;
    fake->SetBody("page");
    EXPECT_EQ(InetGetUrl(kOwner, "127.0.0.138/_SystemInfo.htm"), "");
    EXPECT_THAT(fake->CallNames(),
                ElementsAre("InternetConnectA", "HttpOpenRequestA", "InternetCloseHandle"));
    EXPECT_THAT(fake->OpenHandles, UnorderedElementsAre(session));
}
}  // namespace
