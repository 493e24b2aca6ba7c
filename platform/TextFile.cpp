// Text-file output over POSIX file descriptors.
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SysUtils.h"

namespace {
[[noreturn]] void RaiseInOutError(int error) {
    throw EInOutError("I/O error " + std::to_string(error) + ": " + std::strerror(error), error);
}

int Open(const AnsiString& name, int flags, int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}
}  // namespace

TTextFile::~TTextFile() {
    if (fd_ >= 0) ::close(fd_);
}

void AssignFile(TTextFile& file, const AnsiString& name) {
    file.name_ = name;
}

int Append(TTextFile& file) {
    return Open(file.name_, O_WRONLY | O_APPEND, file.fd_);
}

int Rewrite(TTextFile& file) {
    // O_EXCL: an append that failed on an existing log must not be followed by emptying it.
    return Open(file.name_, O_WRONLY | O_APPEND | O_CREAT | O_EXCL, file.fd_);
}

void WriteLn(TTextFile& file, const AnsiString& line) {
    const AnsiString text = line + "\r\n";
    struct stat before {};
    if (::fstat(file.fd_, &before) != 0) RaiseInOutError(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(file.fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing would be retried for ever.
            const int error = n == 0 ? EIO : errno;
            // The part that got in is taken back, so that a retry leaves one whole line; a log
            // that keeps the fragment reports why.
            if (done > 0 && ::ftruncate(file.fd_, before.st_size) != 0) RaiseInOutError(errno);
            RaiseInOutError(error);
        }
        done += static_cast<std::size_t>(n);
    }
}

void CloseFile(TTextFile& file) {
    if (file.fd_ < 0) RaiseInOutError(EBADF);
    const int fd = file.fd_;
    file.fd_ = -1;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    if (::close(fd) != 0) RaiseInOutError(errno);
}
