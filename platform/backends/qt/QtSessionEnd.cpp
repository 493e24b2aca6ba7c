// The session's end over POSIX signals and Qt.
//
// Signals: a handler that only writes a byte into a pipe, which the message loop watches (the
// handler is installed before any thread exists, and every thread shares it; a blocked signal
// mask would be inherited by programs started from here, such as a D-Bus daemon launched on
// demand). The session manager: Qt turns its "die" message into a Quit event to the
// application, which is taken here before Qt acts on it. The display: when its connection
// breaks, Qt's X11 backend calls exit(1) from the message loop; an exit handler runs the end
// there and leaves with status 0, before anything is torn down under the toolkit's threads.
#include "platform/services/SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/backend/Host.h"
#include "platform/backends/qt/QtEndSignals.h"
#include "platform/services/SessionEndAction.h"

namespace {
std::array<int, 2> signalPipe = {-1, -1};  // read end, write end

extern "C" void OnBrokenPipe(int) {}

extern "C" void OnEndSignal(int signal) {
    const int saved = errno;
    // Which signal came: a start that waits for another program ends by it at once.
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Lives as long as the application object: reads the signal pipe and takes the Quit event.
class TSessionWatch : public QObject {
  public:
    TSessionWatch() : QObject(QCoreApplication::instance()) {
        if (signalPipe[0] >= 0) {
            auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, [] {
                std::array<char, 64> bytes{};
                while (::read(signalPipe[0], bytes.data(), bytes.size()) > 0) {
                }
                backend::EndForTheSession();
            });
        }
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
        backend::EndForTheSession();
        return true;
    }
};

void EndWhenTheDisplayBreaks() {
    // A normal end has taken the application object down before main returned.
    if (!QCoreApplication::instance() || Host().Terminated() || !backend::SessionEndAction())
        return;
    backend::EndForTheSession();
    std::fflush(nullptr);
    std::_Exit(0);
}
}  // namespace

int EndSignalPipe() {
    return signalPipe[0];
}

void CatchEndSignals() {
    // A write to a pipe nobody reads any more (standard error piped into a program that has
    // ended) fails quietly instead of ending the program in the middle of a period. A handler
    // that does nothing rather than SIG_IGN: programs started from here get the default again.
    struct sigaction brokenPipe {};
    brokenPipe.sa_handler = OnBrokenPipe;
    sigemptyset(&brokenPipe.sa_mask);
    brokenPipe.sa_flags = SA_RESTART;
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
        ::sigaction(SIGPIPE, &brokenPipe, nullptr);

    if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

void OnSessionEnd(std::function<void()> end) {
    backend::SessionEndAction() = std::move(end);
    static QPointer<TSessionWatch> watch;
    if (!watch && QCoreApplication::instance()) watch = new TSessionWatch;
    static const bool atExit = (std::atexit(EndWhenTheDisplayBreaks), true);
    (void)atExit;
}
