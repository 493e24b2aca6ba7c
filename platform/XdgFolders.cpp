// The XDG base folders over the environment and POSIX.
#include "platform/XdgFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {
// Gives the variable's value only when it is an absolute path; an unset variable or a relative one
// such as "conf" yields an empty string, which callers read as not set.
AnsiString AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? AnsiString(value) : AnsiString();
}

// HOME counts only when absolute; otherwise the password database entry of the real user id
// supplies the folder, and with no entry the result stays empty.
AnsiString Home() {
    AnsiString home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid())) home = entry->pw_dir;
    }
    return home;
}

// For example, with XDG_CONFIG_HOME unset and HOME=/home/u, the result is "/home/u/.config".
AnsiString FromEnvironmentOrHome(const char* name, const char* underHome) {
    const AnsiString folder = AbsoluteFromEnvironment(name);
    return folder.empty() ? Home() + underHome : folder;
}
}  // namespace

AnsiString XdgStateHome() {
    return FromEnvironmentOrHome("XDG_STATE_HOME", "/.local/state");
}

AnsiString XdgConfigHome() {
    return FromEnvironmentOrHome("XDG_CONFIG_HOME", "/.config");
}

// Has no fallback under home: empty when the variable is unset or relative.
AnsiString XdgRuntimeDir() {
    return AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
}

// Returns 0 when the folder exists as a folder, otherwise an errno value. For "/a/b", the search
// starts at index 1 so "/" itself is skipped; then "/a" is made, and npos takes the whole "/a/b".
// EEXIST passes, so folders that exist keep their own modes, and the final stat catches an
// existing file in the way (ENOTDIR).
int MakePrivateFolders(const AnsiString& folder) {
    // Left to right, so each missing folder is made inside one that exists.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const AnsiString part = folder.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (end == AnsiString::npos) break;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}
