// The XDG base folders over the environment and POSIX.
#include "platform/backends/xdg/XdgFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// Only a value that begins with '/' counts: unset, empty and relative values all give the empty
// string, which the callers take as unset.
AnsiString AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? AnsiString(value) : AnsiString();
}

// $HOME when it is absolute, else the home that the password database gives the real user; empty
// when neither gives one.
AnsiString Home() {
    AnsiString home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid())) home = entry->pw_dir;
    }
    return home;
}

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

AnsiString XdgRuntimeDir() {
    return AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
}

// Searching from 1 skips the root's slash; for "/a/b" the loop tries "/a", then "/a/b" (end is
// npos, so substr takes it all). EEXIST passes, so the closing stat must show that the path is a
// folder and not a file of that name.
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

// lstat, not stat, so a link even to a private folder is a problem; the first check that fails
// names it, and 077 are the group's and others' bits.
AnsiString PrivateFolderProblem(const AnsiString& folder, unsigned owner) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return folder + ": " + std::strerror(errno);
    if (S_ISLNK(info.st_mode)) return folder + " is a symbolic link";
    if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
    if (info.st_uid != owner) return folder + " belongs to another user";
    if ((info.st_mode & 077) != 0) return folder + " is open to other users";
    return {};
}
