// The autostart entry: the Exec quoting of the desktop entry rules, text no entry can hold, and
// writing and removing the file. tests/e2e/autostart-e2e.sh starts entries through a launcher.
#include "platform/services/Autostart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/SysUtils.h"
#include "tests/support/ScopedVariable.h"

namespace {
// Each argument is wrapped in double quotes. '"', '`', '$' and '\' take a backslash, which the
// string escaping of entry values then doubles again. '%' is doubled so it is not read as a field
// code, and a single quote needs nothing.
TEST(DesktopExecArgument, QuotesAndEscapesByTheDesktopEntryRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"127.0.0.1", R"("127.0.0.1")"},
        {"my router; x", R"("my router; x")"},
        {R"(say "hi")", R"("say \\"hi\\"")"},
        {"`id`", R"("\\`id\\`")"},
        {"$HOME", R"("\\$HOME")"},
        {R"(a\b)", R"("a\\\\b")"},
        {"50%u", R"("50%%u")"},
        {"it's", R"("it's")"},
    };
    for (const auto& [argument, exec] : cases) EXPECT_EQ(DesktopExecArgument(argument), exec);
}

// Line breaks, NUL, DEL and bytes that are not whole UTF-8 raise Exception, while a complete
// two-byte sequence is accepted.
TEST(DesktopExecArgument, RefusesWhatNoEntryCanHold) {
    const std::string refused[] = {"a\nb", "a\rb",    std::string("a\0b", 3), "\x7f", "caf\xe9",
                                   "\xc3", "\xe2\x82"};
    for (const std::string& text : refused) {
        EXPECT_THROW(DesktopExecArgument(text), Exception) << text;
    }
    EXPECT_EQ(DesktopExecArgument("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
}

// XDG_CONFIG_HOME points at a folder of this process's own, so the entry is written there and not
// into the user's real configuration.
class AutostartEntryTest : public ::testing::Test {
  protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zelmar-autostart-" + std::to_string(::getpid()));
    TScopedVariable config{"XDG_CONFIG_HOME", folder.c_str()};
    std::filesystem::path entry = folder / "autostart/zelmar-status.desktop";

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Text() const {
        std::ifstream in(entry);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The second write replaces the first and leaves only the entry in its folder. Removing returns
// true once, then false when there is nothing to remove.
TEST_F(AutostartEntryTest, IsWrittenInPlaceOfTheOldOneAndRemoved) {
    EXPECT_EQ(AutostartEntryFile(), entry.string());
    WriteAutostartEntry("/usr/bin/zelmar-status", "127.0.0.1", {});
    WriteAutostartEntry("/opt/my programs/zelmar-status", "127.0.0.2", {"--notify"});
    EXPECT_NE(Text().find("\nExec=\"/opt/my programs/zelmar-status\" \"127.0.0.2\" \"--notify\"\n"),
              std::string::npos)
        << Text();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(entry.parent_path()), {}), 1)
        << "nothing beside the entry";

    EXPECT_TRUE(RemoveAutostartEntry());
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(RemoveAutostartEntry());
}

// A line break would let the address start an Exec line of its own, so it is refused before any
// file is made.
TEST_F(AutostartEntryTest, RefusedAddressWritesNothing) {
    EXPECT_THROW(WriteAutostartEntry("/usr/bin/zelmar-status", "127.0.0.1\nExec=x", {}), Exception);
    EXPECT_FALSE(std::filesystem::exists(entry));
}
}  // namespace
