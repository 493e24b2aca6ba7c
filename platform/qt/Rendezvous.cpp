// The rendezvous over Unix domain sockets and a lock file (flock); the listening side runs in
// Qt's event loop through socket notifiers.
#include "platform/Rendezvous.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <utility>

#include "platform/Dispatch.h"
#include "platform/XdgFolders.h"

namespace {
// How long a start waits for a running program's answer. A program answers from its event
// loop, which its dialogs keep running, so only a program that hangs keeps a start waiting.
constexpr int AnswerMs = 3000;

// A file descriptor, closed when it goes.
class TFd {
  public:
    explicit TFd(int fd = -1) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    TFd(TFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TFd& operator=(TFd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

// The sockets of programs that keep the same log share a prefix: a hash of the log's path.
std::string LogKey(const AnsiString& logFile) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : logFile) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

TFd UnixSocket() {
    return TFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

enum class TReply { TookOver, Declined, Gone, Silent };

// Asks the program listening at `path` to take the start for `address` over.
TReply Ask(const std::string& path, const AnsiString& address) {
    sockaddr_un where;
    const TFd socket = UnixSocket();
    if (!socket || !SocketAddress(path, where)) return TReply::Silent;
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        return errno == ECONNREFUSED || errno == ENOENT ? TReply::Gone : TReply::Silent;
    }
    // The address and its NUL: a small message on a stream socket, taken whole.
    const std::string request = address + '\0';
    if (::send(socket.Get(), request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
        return TReply::Silent;
    }
    pollfd wait{socket.Get(), POLLIN, 0};
    int ready;
    while ((ready = ::poll(&wait, 1, AnswerMs)) < 0 && errno == EINTR) {
    }
    char answer = 0;
    if (ready != 1 || ::recv(socket.Get(), &answer, 1, 0) != 1) return TReply::Silent;
    return answer == '1' ? TReply::TookOver : TReply::Declined;
}

// The names in `folder` that begin with `prefix`.
std::list<std::string> NamesBeginningWith(const std::string& folder, const std::string& prefix) {
    std::list<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
                names.push_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    return names;
}

void Warn(const std::string& problem) {
    std::fprintf(stderr, "zelmar-status: %s; a second start for this router will not be noticed\n",
                 problem.c_str());
}
}  // namespace

// Listens on this program's socket and answers each start that asks.
class TRendezvous::TListener {
  public:
    TListener(TFd socket, std::string path)
        : socket_(std::move(socket)),
          path_(std::move(path)),
          notifier_(socket_.Get(), QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Accept(); });
        // A program on its way out takes no start over.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &notifier_,
                         [this] { Stop(); });
    }
    ~TListener() { Stop(); }
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;

    void Serve(TAnswer answer) {
        answer_ = std::move(answer);
        for (auto it = asking_.begin(); it != asking_.end(); ++it) Reply(it);
    }

  private:
    // One start that asks: its socket, the notifier that says more came, what came so far.
    struct TAsking {
        explicit TAsking(int fd) : socket(fd), notifier(fd, QSocketNotifier::Read) {}
        TFd socket;
        QSocketNotifier notifier;
        std::string request;
    };
    using TAskingIt = std::list<TAsking>::iterator;

    void Accept() {
        const int fd = ::accept4(socket_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        const TAskingIt it = asking_.emplace(asking_.end(), fd);
        QObject::connect(&it->notifier, &QSocketNotifier::activated, [this, it] { Read(it); });
    }

    void Read(TAskingIt it) {
        char buffer[256];
        const ssize_t n = ::recv(it->socket.Get(), buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n <= 0) return Forget(it);  // it hung up before asking
        it->request.append(buffer, static_cast<std::size_t>(n));
        Reply(it);
    }

    // Answers once the whole address is in (up to its NUL) and an answer can be given.
    void Reply(TAskingIt it) {
        const std::size_t end = it->request.find('\0');
        if (!answer_ || end == std::string::npos || !it->notifier.isEnabled()) return;
        bool tookOver = false;
        Dispatch([&] { tookOver = answer_(it->request.substr(0, end)); });
        (void)::send(it->socket.Get(), tookOver ? "1" : "0", 1, MSG_NOSIGNAL);
        Forget(it);
    }

    // Done with a start; it goes once its notifier's signal has returned.
    void Forget(TAskingIt it) {
        it->notifier.setEnabled(false);
        QMetaObject::invokeMethod(
            &notifier_, [this, it] { asking_.erase(it); }, Qt::QueuedConnection);
    }

    void Stop() {
        notifier_.setEnabled(false);
        socket_ = TFd();
        ::unlink(path_.c_str());
    }

    TFd socket_;
    std::string path_;
    QSocketNotifier notifier_;
    TAnswer answer_;
    std::list<TAsking> asking_;
};

TRendezvous::TRendezvous(const AnsiString& logFile, const AnsiString& address) {
    const AnsiString runtime = XdgRuntimeDir();
    if (runtime.empty()) {
        Warn("XDG_RUNTIME_DIR is not set");
        return;
    }
    const std::string folder = runtime + "/zelmar-status";
    if (const int error = MakePrivateFolders(folder)) {
        Warn("cannot make " + folder + ": " + std::strerror(error));
        return;
    }
    const std::string key = LogKey(logFile);
    // Held until this program listens (or has handed over); closing the file releases it.
    const TFd lock(
        ::open((folder + "/" + key + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock) {
        while (::flock(lock.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

    for (const std::string& name : NamesBeginningWith(folder, key + "-")) {
        const std::string path = folder + "/" + name;
        switch (Ask(path, address)) {
            case TReply::TookOver:
                handedOver_ = true;
                std::printf("zelmar-status: already running%s%s; handed over to it\n",
                            address.empty() ? "" : " for ", address.c_str());
                return;
            case TReply::Gone:
                ::unlink(path.c_str());  // its program ended without taking it away
                break;
            case TReply::Declined:
            case TReply::Silent:
                break;
        }
    }

    const std::string path = folder + "/" + key + "-" + std::to_string(::getpid());
    sockaddr_un where;
    TFd socket = UnixSocket();
    if (!socket || !SocketAddress(path, where)) {
        Warn("cannot make a socket at " + path);
        return;
    }
    ::unlink(path.c_str());  // a socket left by an earlier program that had this process id
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(socket.Get(), 8) != 0) {
        Warn("cannot listen on " + path + ": " + std::strerror(errno));
        return;
    }
    listener_ = std::make_unique<TListener>(std::move(socket), path);
}

TRendezvous::~TRendezvous() = default;

bool TRendezvous::HandedOver() const {
    return handedOver_;
}

void TRendezvous::Serve(TAnswer answer) {
    if (listener_) listener_->Serve(std::move(answer));
}
