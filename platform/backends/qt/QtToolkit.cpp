// The toolkit under the application object: QApplication, started from the command line the
// kernel has.
#include <QApplication>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/Toolkit.h"
#include "platform/backends/qt/QtHandles.h"
#include "platform/backends/qt/QtIcons.h"
#include "platform/backends/qt/QtSessionPlatform.h"
#include "platform/winapi/Windows.h"

namespace {
// The command line as the kernel has it: QApplication wants argc and argv that outlive it, and
// the units read the command line themselves, so StartToolkit takes none.
std::vector<std::string> CommandLine() {
    std::vector<std::string> args;
    QFile file("/proc/self/cmdline");
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& arg : file.readAll().split('\0')) {
            if (!arg.isEmpty()) args.push_back(arg.toStdString());
        }
    }
    if (args.empty()) args.push_back("zelmar-status");
    return args;
}

// The toolkit has taken its own options (-platform, -display ...) and their values out of argv;
// of the rest, the units see the arguments that are no options, so the router address is the
// first argument they read.
void UseArgumentsLeftByToolkit(int argc, char** argv) {
    std::vector<char*> left{argv[0]};
    std::copy_if(argv + 1, argv + argc, std::back_inserter(left),
                 [](const char* arg) { return arg[0] != '-'; });
    SetCommandLine(static_cast<int>(left.size()), left.data());
}

struct TToolkit {
    // This runs among the static destructors, when Qt's own statics may be gone already: the
    // toolkit cannot be taken down safely any more, so the operating system reclaims it.
    // Application.Run and Shutdown take it down in time.
    ~TToolkit() {
        (void)window.release();
        (void)app.release();
    }

    std::vector<std::string> args = CommandLine();
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QWidget> window;  // the application's own: made on demand, never shown
};

TToolkit& Toolkit() {
    static TToolkit toolkit;
    return toolkit;
}
}  // namespace

namespace backend {

AnsiString ProgramName() {
    const std::string& program = Toolkit().args.front();
    return program.substr(program.find_last_of('/') + 1);
}

void StartToolkit() {
    if (QCoreApplication::instance()) return;
    TToolkit& t = Toolkit();
    t.argv.clear();
    for (std::string& arg : t.args) t.argv.push_back(arg.data());
    t.argv.push_back(nullptr);
    t.argc = static_cast<int>(t.args.size());
    if (PrefersXcb(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                   std::getenv("QT_QPA_PLATFORM"))) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    t.app = std::make_unique<QApplication>(t.argc, t.argv.data());
    UseArgumentsLeftByToolkit(t.argc, t.argv.data());
    // Only the main form's closing ends the program; windows of its own never do.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's main icon stands for all of its windows and dialogs.
    if (const HICON icon = LoadIcon(HInstance, "MAINICON")) {
        QApplication::setWindowIcon(IconFromHandle(icon));
    }
}

void RunMessageLoop() {
    QApplication::exec();
}

void QuitMessageLoops() {
    QCoreApplication::exit(0);
}

void ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

HWND ApplicationWindow(const AnsiString& title) {
    TToolkit& t = Toolkit();
    t.window = std::make_unique<QWidget>();
    t.window->setWindowTitle(QString::fromStdString(title));
    return RegisterHandle(t.window.get());
}

void StopToolkit() {
    TToolkit& t = Toolkit();
    t.window.reset();
    t.app.reset();
}

}  // namespace backend
