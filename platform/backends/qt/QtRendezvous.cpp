// The rendezvous on Linux: the routers' locks beside the log (RouterLock), and a Unix socket per
// running program in $XDG_RUNTIME_DIR/zelmar-status/, named after the log and the program's
// process, on which the listening side answers in Qt's event loop through socket notifiers.
#include "platform/services/Rendezvous.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>

#include "platform/backend/Host.h"
#include "platform/backends/qt/QtRendezvousAsk.h"
#include "platform/backends/qt/QtRouterLock.h"
#include "platform/backends/xdg/XdgFolders.h"
#include "platform/services/RouterClaimSeam.h"

namespace {
// How long a start waits, in all, for the locks and the answers it needs; and how long a
// listener waits for a question. A program answers from its event loop, which its dialogs
// keep running, so only a program that hangs lets the deadline pass.
constexpr std::chrono::milliseconds AnswerTime{3000};

// The sockets of programs that keep the same log share a prefix: a hash of the log's path.
std::string LogKey(const AnsiString& logFile) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : logFile) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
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

bool SameUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}

// A listening socket under its name, which goes with it.
struct TListening {
    TListening() = default;
    TListening(TListening&& other) noexcept
        : socket(std::move(other.socket)), path(std::exchange(other.path, {})) {}
    TListening& operator=(TListening&&) = delete;
    ~TListening() { Close(); }
    void Close() {
        if (!path.empty()) ::unlink(path.c_str());
        path.clear();
        socket = TUnixFd();
    }
    TUnixFd socket;
    std::string path;
};

// Listens at `path`. The socket gets its name only once it listens (it is made under another
// name and renamed), so a start that finds the name refused knows the program has gone.
std::string Listen(const std::string& path, TListening& listening) {
    const std::string made = path + ".new";
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (made.size() >= sizeof where.sun_path) return "the path " + path + " is too long";
    std::memcpy(where.sun_path, made.c_str(), made.size() + 1);
    TUnixFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    ::unlink(made.c_str());  // left by an earlier program that had this process id
    if (!socket || ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) ||
        ::listen(socket.Get(), 8) || ::rename(made.c_str(), path.c_str())) {
        const std::string problem = "cannot listen on " + path + ": " + std::strerror(errno);
        ::unlink(made.c_str());
        return problem;
    }
    listening.socket = std::move(socket);
    listening.path = path;
    return {};
}

// Answers the starts that ask on this program's socket.
class TListener {
  public:
    TListener(TListening listening, TRendezvous::TAnswer answer)
        : listening_(std::move(listening)),
          answer_(std::move(answer)),
          notifier_(listening_.socket.Get(), QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Accept(); });
        // A program on its way out takes no start over.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &notifier_,
                         [this] { Stop(); });
    }
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;

  private:
    // One start that asks: its socket, the notifier that says more came, what came so far, and
    // how long it may take to ask.
    struct TAsking {
        explicit TAsking(int fd) : socket(fd), notifier(fd, QSocketNotifier::Read) {}
        TUnixFd socket;
        QSocketNotifier notifier;
        QTimer limit;
        std::string question;
    };
    using TAskingIt = std::list<TAsking>::iterator;

    void Accept() {
        const int fd =
            ::accept4(listening_.socket.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        // Another user's start is not answered: it would learn the router, or make this
        // program show its window.
        if (!SameUser(fd)) {
            ::close(fd);
            return;
        }
        const TAskingIt it = asking_.emplace(asking_.end(), fd);
        QObject::connect(&it->notifier, &QSocketNotifier::activated, [this, it] { Read(it); });
        it->limit.setSingleShot(true);
        QObject::connect(&it->limit, &QTimer::timeout, [this, it] { Forget(it); });
        it->limit.start(AnswerTime);
    }

    void Read(TAskingIt it) {
        char buffer[512];
        const ssize_t n = ::recv(it->socket.Get(), buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n <= 0) return Forget(it);  // it hung up before asking
        it->question.append(buffer, static_cast<std::size_t>(n));
        const std::size_t end = it->question.find('\0');
        if (end == std::string::npos) {
            if (it->question.size() >= MaxQuestion) Forget(it);
            return;
        }
        // A start that gave up waiting is not answered: a program that was stopped would
        // otherwise open its window, when it goes on, for each start that asked meanwhile.
        char more = 0;
        if (::recv(it->socket.Get(), &more, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return Forget(it);
        bool tookOver = false;
        Host().Dispatch([&] { tookOver = answer_(it->question.substr(0, end)); });
        (void)::send(it->socket.Get(), tookOver ? "1" : "0", 1, MSG_NOSIGNAL);
        Forget(it);
    }

    // Done with a start; it goes once the signal that called this has returned.
    void Forget(TAskingIt it) {
        if (!it->notifier.isEnabled()) return;
        it->notifier.setEnabled(false);
        it->limit.stop();
        QMetaObject::invokeMethod(
            &notifier_, [this, it] { asking_.erase(it); }, Qt::QueuedConnection);
    }

    void Stop() {
        notifier_.setEnabled(false);
        listening_.Close();
    }

    TListening listening_;
    TRendezvous::TAnswer answer_;
    QSocketNotifier notifier_;
    std::list<TAsking> asking_;
};
}  // namespace

class TRendezvous::TState {
  public:
    TState(const AnsiString& logFile, const AnsiString& address)
        : logFile_(logFile), claim_(RouterClaimSeam(), [this](const AnsiString& routerAddress) {
              return ClaimFromDialog(routerAddress);
          }) {
        // A start that waits ends at once by a signal that ends the program.
        TDeadline deadline(AnswerTime, [this](int signal) { EndBy(signal); });
        OpenFolder(address.empty(), deadline);
        if (address.empty()) {
            AskEveryone(deadline);
        } else {
            EndUnlessClaimed(address, deadline);
        }
        startLock_ = TUnixFd();
    }

    void Serve(TAnswer answer) {
        if (listening_.socket) listener_.emplace(std::move(listening_), std::move(answer));
    }

    std::optional<int> ended;

  private:
    enum class TClaim { Claimed, Shown, Silent };

    // The folder where this program listens and the others are found, when it is the user's
    // alone. A start without an address listens under a lock, so that two such starts at the
    // same moment do not both find nobody.
    void OpenFolder(bool underLock, TDeadline& deadline) {
        const AnsiString runtime = XdgRuntimeDir();
        const std::string folder = runtime + "/zelmar-status";
        std::string problem = runtime.empty() ? "XDG_RUNTIME_DIR is not set"
                                              : PrivateFolderProblem(runtime, ::getuid());
        if (problem.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            problem = "cannot make " + folder + ": " + std::strerror(errno);
        }
        if (problem.empty()) problem = PrivateFolderProblem(folder, ::getuid());
        const std::string key = folder + "/" + LogKey(logFile_);
        if (problem.empty() && underLock) {
            startLock_ = TUnixFd(
                ::open((key + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
            // A start that hangs holding it keeps the others waiting only until their deadline.
            while (startLock_ && ::flock(startLock_.Get(), LOCK_EX | LOCK_NB) != 0 &&
                   deadline.Pause()) {
            }
        }
        if (problem.empty()) problem = Listen(key + "." + std::to_string(::getpid()), listening_);
        if (!problem.empty()) {
            std::fprintf(stderr,
                         "zelmar-status: %s: no rendezvous with the other programs; a start for "
                         "this program's router ends without showing its window\n",
                         problem.c_str());
            return;
        }
        folder_ = folder;
        keyPrefix_ = LogKey(logFile_) + ".";
    }

    // Asks the other programs of this log to take a start without an address over.
    void AskEveryone(TDeadline& deadline) {
        if (folder_.empty()) return;
        for (const std::string& name : NamesBeginningWith(folder_, keyPrefix_)) {
            const std::string path = folder_ + "/" + name;
            if (path == listening_.path ||
                name.find_first_not_of("0123456789", keyPrefix_.size()) != std::string::npos) {
                continue;
            }
            switch (Ask(path, "", deadline)) {
                case TReply::Shown:
                    std::printf("zelmar-status: already running; handed over to it\n");
                    ended = 0;
                    return;
                case TReply::Gone:
                    ::unlink(path.c_str());  // its program ended without taking it away
                    break;
                case TReply::Declined:
                case TReply::Silent:
                    break;
            }
        }
    }

    void EndUnlessClaimed(const AnsiString& address, TDeadline& deadline) {
        switch (Claim(address, deadline)) {
            case TClaim::Claimed:
                break;
            case TClaim::Shown:
                std::printf("zelmar-status: already running for %s; handed over to it\n",
                            address.c_str());
                ended = 0;
                break;
            case TClaim::Silent:
                ended = 1;
                break;
        }
    }

    bool ClaimFromDialog(const AnsiString& address) {
        // A signal only ends the wait here: the message loop then ends the program as "&Close"
        // does.
        TDeadline deadline(AnswerTime, nullptr);
        if (router_ || watched_) return Claim(address, deadline) == TClaim::Claimed;
        // Confirmed while this program watches nothing yet: the start ends as one given that
        // address.
        EndUnlessClaimed(address, deadline);
        return !ended;
    }

    // Takes the router's lock; while another program holds it, asks that program to show its
    // window until it does or the deadline passes.
    TClaim Claim(const AnsiString& address, TDeadline& deadline) {
        if (router_ && routerAddress_ == address) return TClaim::Claimed;
        for (;;) {
            TRouterLock lock(logFile_, address);
            if (lock.Held() || !lock.Problem().empty()) {
                if (!lock.Problem().empty()) {
                    std::fprintf(stderr, "zelmar-status: %s: another program may watch %s too\n",
                                 lock.Problem().c_str(), address.c_str());
                }
                router_.reset();  // lets go of the router watched so far
                if (lock.Held()) router_.emplace(std::move(lock));
                routerAddress_ = address;
                watched_ = true;
                return TClaim::Claimed;
            }
            const pid_t holder = lock.Holder();
            if (holder != 0 && folder_.empty()) {
                std::fprintf(stderr, "zelmar-status: process %d watches %s already\n",
                             static_cast<int>(holder), address.c_str());
                return TClaim::Silent;
            }
            const TReply reply =
                holder == 0
                    ? TReply::Declined
                    : Ask(folder_ + "/" + keyPrefix_ + std::to_string(holder), address, deadline);
            if (reply == TReply::Shown) return TClaim::Shown;
            // Declined or gone: the lock may have changed hands meanwhile.
            if (reply == TReply::Silent || !deadline.Pause()) {
                if (holder != 0) {
                    std::fprintf(stderr,
                                 "zelmar-status: process %d watches %s and did not answer "
                                 "within %lld s\n",
                                 static_cast<int>(holder), address.c_str(),
                                 static_cast<long long>(AnswerTime.count() / 1000));
                } else {
                    std::fprintf(stderr,
                                 "zelmar-status: another program watches %s and did not say "
                                 "which within %lld s\n",
                                 address.c_str(),
                                 static_cast<long long>(AnswerTime.count() / 1000));
                }
                return TClaim::Silent;
            }
        }
    }

    // Ends this start by the signal that came while it waited, as if it had not been caught.
    [[noreturn]] void EndBy(int signal) {
        listening_.Close();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        std::_Exit(128 + signal);
    }

    std::string logFile_;
    std::string folder_;     // empty: no rendezvous
    std::string keyPrefix_;  // of this log's sockets
    TUnixFd startLock_;
    TListening listening_;
    std::optional<TListener> listener_;
    std::optional<TRouterLock> router_;
    AnsiString routerAddress_;
    bool watched_ = false;  // a router was this program's once
    const TOverride<TRouterClaim> claim_;
};

TRendezvous::TRendezvous(const AnsiString& logFile, const AnsiString& address)
    : state_(std::make_unique<TState>(logFile, address)) {}

TRendezvous::~TRendezvous() = default;

std::optional<int> TRendezvous::Ended() const {
    return state_->ended;
}

void TRendezvous::Serve(TAnswer answer) {
    state_->Serve(std::move(answer));
}
