// The link's notices: which runs of polls are told, when, and with what figures.
#include "app/uLinkNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using std::chrono::milliseconds;
using std::chrono::seconds;

// One poll: its state ('c' connected, 'd' disconnected, 'u' unknown) at a second of the uptime.
struct TPoll {
    char state;
    // Seconds of uptime, which may have a fraction. Told turns them into whole milliseconds.
    double at;
};

// The polls, one a second from 0 unless a time is given, and what each one told ("" for nothing).
std::vector<std::string> Told(const std::vector<TPoll>& polls) {
    TLinkNotices notices;
    notices.Start("127.0.0.1");
    std::vector<std::string> told;
    for (const TPoll& poll : polls) {
        // Any letter other than 'c' or 'd' becomes state 2.
        const Byte state = poll.state == 'c' ? 0 : poll.state == 'd' ? 1 : 2;
        const auto notice =
            notices.Poll(state, milliseconds(static_cast<long long>(poll.at * 1000)));
        // Title and text are joined by " | ", the form Lost and Back are written in.
        told.push_back(notice ? notice->Title + " | " + notice->Text : "");
    }
    return told;
}

// Polls a second apart from `from` on, one for each state in `states`.
std::vector<TPoll> Each(const std::string& states, double from = 0) {
    std::vector<TPoll> polls;
    // from++ gives each poll the next second; a later from leaves a gap between runs.
    for (const char state : states) polls.push_back({state, from++});
    return polls;
}

// Joins runs of polls, for example Each("ccc") + Each("ddd", 14), which puts a gap after second 2.
std::vector<TPoll> operator+(std::vector<TPoll> a, const std::vector<TPoll>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The notices in order, without the polls that told nothing.
std::vector<std::string> Notices(const std::vector<TPoll>& polls) {
    std::vector<std::string> out;
    for (const std::string& told : Told(polls)) {
        if (!told.empty()) out.push_back(told);
    }
    return out;
}

const std::string Lost = "WAN connection lost | Router 127.0.0.1: ";
const std::string Back = "WAN connection back | Router 127.0.0.1: connected again, after ";

// The first 'd' comes at second 4 and is told at 6, its third poll. Connected 0 to 4 is "at least"
// 4 s, because the first state's start is unknown. The third 'c' at 10 tells the return: down from
// 4 to 8, which is 4 s.
TEST(LinkNotices, TellAChangeAtItsThirdPollAndNotTheFirstState) {
    const std::vector<std::string> told = Told(Each("ccccddddccc"));
    const std::vector<std::string> expected{"",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            Lost + "disconnected, after at least 4 s connected.",
                                            "",
                                            "",
                                            "",
                                            Back + "4 s down: disconnected."};
    EXPECT_EQ(told, expected);
}

TEST(LinkNotices, TableOfRuns) {
    const struct {
        const char* name;
        std::vector<TPoll> polls;
        std::vector<std::string> notices;
    } cases[] = {
        {"a flapping line stays quiet", Each("cccdcddcdcdd") + Each("c", 12), {}},
        {"the first state, down, is not told either; its end is",
         Each("uuuccc"),
         {Back + "at least 3 s down: unknown (no readable status page)."}},
        {"a lost link names the state of the poll that told it",
         Each("cccddu"),
         {Lost + "unknown (no readable status page), after at least 3 s connected."}},
        {"the states of an outage, the longer first, short returns counted as down",
         Each("cccuuddddcddddccc"),
         {Lost + "disconnected, after at least 3 s connected.",
          Back + "11 s down: disconnected 8 s, unknown 2 s."}},
        {"a told side goes on being held: its start is known from then on",
         Each("cccdddcccccddd"),
         {Lost + "disconnected, after at least 3 s connected.", Back + "3 s down: disconnected.",
          Lost + "disconnected, after 5 s connected."}},
        {"after polls more than 10 s apart the link starts afresh: its first side is not told",
         Each("ccc") + Each("ddd", 14),
         {}},
        {"polls 10 s apart are still watched",
         Each("ccc") + Each("ddd", 12),
         {Lost + "disconnected, after at least 12 s connected."}},
    };
    for (const auto& c : cases) EXPECT_EQ(Notices(c.polls), c.notices) << c.name;
}

// A poll before Start tells nothing. Starting again for the same router keeps the three connected
// polls, so the third down poll at 6 is told. A new router resets the watch, and End stops it.
TEST(LinkNotices, FollowTheWatch) {
    TLinkNotices notices;
    const auto poll = [&](Byte state, int second) {
        return notices.Poll(state, milliseconds(second * 1000)).has_value();
    };
    EXPECT_FALSE(poll(1, 0)) << "no watch, nothing told";
    notices.Start("127.0.0.1");
    for (int s = 1; s <= 3; ++s) poll(0, s);
    notices.Start("127.0.0.1");  // the same router: the watch goes on
    poll(1, 4), poll(1, 5);
    EXPECT_TRUE(poll(1, 6));
    notices.Start("127.0.0.2");  // another router: nothing of the first is kept
    for (int s = 7; s <= 9; ++s) EXPECT_FALSE(poll(0, s));
    notices.End();
    for (int s = 10; s <= 13; ++s) EXPECT_FALSE(poll(1, s));
}

// Each duration is cut to its two largest units. 7999000 ms is 2 h 13 min 19 s and is spoken as "2
// h 13 min". A negative duration gives "0 s".
TEST(SpokenDuration, TheTwoLargestUnitsCut) {
    const struct {
        long long ms;
        const char* text;
    } cases[] = {
        {0, "0 s"},       {59999, "59 s"},         {60000, "1 min"},  {192000, "3 min 12 s"},
        {3600000, "1 h"}, {7999000, "2 h 13 min"}, {86400000, "1 d"}, {90061000, "1 d 1 h"},
        {-5000, "0 s"}};
    for (const auto& c : cases) EXPECT_EQ(SpokenDuration(milliseconds(c.ms)), c.text) << c.ms;
}
}  // namespace
