// The router's lock over flock, in a file beside the log.
#include "platform/backends/qt/QtRouterLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backends/xdg/XdgFolders.h"

namespace {
// The router in a file name: a hash of the address, which may hold any character.
std::string RouterKey(const std::string& address) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : address) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
}

// A hidden file beside the log, for this user and router.
std::string LockPath(const std::string& logFile, const std::string& address) {
    const std::size_t slash = logFile.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : logFile.substr(0, slash);
    const std::string name = slash == std::string::npos ? logFile : logFile.substr(slash + 1);
    return folder + "/." + name + "." + std::to_string(::getuid()) + "." + RouterKey(address) +
           ".lock";
}

std::string Folder(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

pid_t ReadHolder(int fd) {
    char text[24] = {};
    if (::pread(fd, text, sizeof text - 1, 0) <= 0) return 0;
    const long pid = std::strtol(text, nullptr, 10);
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}
}  // namespace

TRouterLock::TRouterLock(const std::string& logFile, const std::string& address)
    : path_(LockPath(logFile, address)) {
    // A holder that lets go removes the file; a lock taken on the file it removed is retaken on
    // the file of that name now.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto open = [&] {
            return TUnixFd(::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        };
        TUnixFd file = open();
        // The packaged program's log folder is made on the first start.
        if (!file && errno == ENOENT && MakePrivateFolders(Folder(path_)) == 0) file = open();
        if (!file) {
            problem_ = "cannot open " + path_ + ": " + std::strerror(errno);
            return;
        }
        struct stat opened {};
        if (::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_uid != ::getuid() || (opened.st_mode & 077) != 0) {
            problem_ = path_ + " is not the user's own private file";
            return;
        }
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                holder_ = ReadHolder(file.Get());
            } else {
                problem_ = "cannot lock " + path_ + ": " + std::strerror(errno);
            }
            return;
        }
        struct stat named {};
        if (::stat(path_.c_str(), &named) != 0 || named.st_ino != opened.st_ino ||
            named.st_dev != opened.st_dev) {
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(file.Get(), 0) != 0 ||
            ::pwrite(file.Get(), pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            // Held all the same: only a start that finds it taken misses the name.
            std::fprintf(stderr, "zelmar-status: cannot write %s: %s\n", path_.c_str(),
                         std::strerror(errno));
        }
        file_ = std::move(file);
        held_ = true;
        return;
    }
}

TRouterLock::~TRouterLock() {
    if (held_ && file_) ::unlink(path_.c_str());
}

TRouterLock::TRouterLock(TRouterLock&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      held_(std::exchange(other.held_, false)),
      holder_(other.holder_),
      problem_(std::move(other.problem_)) {}
