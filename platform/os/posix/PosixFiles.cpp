// Files over POSIX file descriptors.
#include "platform/core/OsFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace backend {
namespace {
AnsiString CurrentFolder() {
    std::string folder(4096, '\0');
    if (!getcwd(folder.data(), folder.size())) return "/";
    folder.resize(folder.find('\0'));
    return folder;
}
}  // namespace

AnsiString FullFileName(const AnsiString& name) {
    const AnsiString full =
        !name.empty() && name.front() == '/' ? name : CurrentFolder() + "/" + name;

    std::vector<AnsiString> parts;
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t end = full.find('/', start);
        if (end == AnsiString::npos) end = full.size();
        const AnsiString part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }

    AnsiString result;
    for (const auto& part : parts) result += "/" + part;
    // A name that ends in a folder delimiter names a folder and keeps the delimiter.
    if (result.empty() || full.back() == '/') result += "/";
    return result;
}

AnsiString RunningProgramFile() {
    // The link in /proc names the program's file even after a start through a relative path
    // from a folder the program has since left.
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

unsigned long CurrentProcessId() {
    return static_cast<unsigned long>(::getpid());
}

TAppendFile::~TAppendFile() {
    if (IsOpen()) ::close(static_cast<int>(handle_));
}

int TAppendFile::Open(const AnsiString& name, bool create) {
    if (IsOpen()) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
    }
    // O_EXCL: an append that failed on an existing file must not be followed by emptying it.
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0);
    int fd;
    do {
        fd = ::open(name.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    handle_ = fd;
    return 0;
}

int TAppendFile::TryLock() {
    if (!IsOpen()) return EBADF;
    // flock, not fcntl's record locks: those belong to the process, so that closing any other
    // descriptor of the file would drop them.
    int result;
    do {
        result = ::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

void TAppendFile::Unlock() {
    if (IsOpen()) ::flock(static_cast<int>(handle_), LOCK_UN);
}

int TAppendFile::WriteAll(const char* data, std::size_t size) {
    const int fd = static_cast<int>(handle_);
    struct stat before {};
    if (::fstat(fd, &before) != 0) return errno;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing would be retried for ever.
            const int error = n == 0 ? EIO : errno;
            // The part that got in is taken back, so that a retry leaves one whole line; a file
            // that keeps the fragment reports why.
            if (done > 0 && ::ftruncate(fd, before.st_size) != 0) return errno;
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int TAppendFile::Size(std::int64_t& size) {
    struct stat now {};
    if (::fstat(static_cast<int>(handle_), &now) != 0) return errno;
    size = static_cast<std::int64_t>(now.st_size);
    return 0;
}

int TAppendFile::Close() {
    if (!IsOpen()) return EBADF;
    const int fd = static_cast<int>(handle_);
    handle_ = -1;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    return ::close(fd) != 0 ? errno : 0;
}

TReadFile::~TReadFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

int TReadFile::Open(const AnsiString& name) {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    handle_ = fd;
    return fd < 0 ? errno : 0;
}

int TReadFile::Read(char* data, std::size_t size, std::size_t& got) {
    got = 0;
    if (handle_ < 0) return EBADF;
    ssize_t n;
    do {
        n = ::read(static_cast<int>(handle_), data, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return errno;
    got = static_cast<std::size_t>(n);
    return 0;
}

bool IsMissingFileError(int error) {
    return error == ENOENT || error == ENOTDIR;
}

int WriteWholeFile(const AnsiString& name, const std::string& data) {
    int fd;
    do {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n == 0 ? EIO : errno;
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) != 0 ? errno : 0;
}

AnsiString ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace backend
