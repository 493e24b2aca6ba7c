// The toolkit under the application object: QApplication, started from the command line the
// kernel has.
#include "platform/backends/qt/QtToolkit.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backends/qt/QtHandles.h"
#include "platform/backends/qt/QtIcons.h"
#include "platform/backends/qt/QtSessionPlatform.h"
#include "platform/services/SessionEndAction.h"

namespace {
// The command line as the kernel has it: QApplication wants argc and argv that outlive it, and
// the units read the command line themselves, so Start takes none.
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
}  // namespace

// This runs among the static destructors, when Qt's own statics may be gone already: the toolkit
// cannot be taken down safely any more, so the operating system reclaims it. Application.Run
// and Shutdown take it down in time.
TQtToolkit::~TQtToolkit() {
    (void)window_.release();
    (void)app_.release();
}

AnsiString TQtToolkit::ProgramName() {
    const std::string& program = Args().front();
    return program.substr(program.find_last_of('/') + 1);
}

void TQtToolkit::Start() {
    if (QCoreApplication::instance()) return;
    argv_.clear();
    for (std::string& arg : Args()) argv_.push_back(arg.data());
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(Args().size());
    if (PrefersXcb(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                   std::getenv("QT_QPA_PLATFORM"))) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    app_ = std::make_unique<QApplication>(argc_, argv_.data());
    UseArgumentsLeftByToolkit(argc_, argv_.data());
    // Only the main form's closing ends the program; windows of its own never do.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's main icon stands for all of its windows and dialogs.
    if (const HICON icon = WindowSystem().ProgramIcon("MAINICON")) {
        QApplication::setWindowIcon(IconFromHandle(icon));
    }
}

void TQtToolkit::Stop() {
    window_.reset();
    app_.reset();
}

void TQtToolkit::RunMessageLoop() {
    QApplication::exec();
}

void TQtToolkit::QuitMessageLoops() {
    QCoreApplication::exit(0);
}

void TQtToolkit::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

HWND TQtToolkit::ApplicationWindow(const AnsiString& title) {
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle(QString::fromStdString(title));
    return RegisterHandle(window_.get());
}

bool TQtToolkit::EndingForTheSession() {
    return backend::EndingForTheSession();
}

std::unique_ptr<TToolkitTimer> TQtToolkit::MakeTimer(std::function<void()> OnTimeout) {
    return std::make_unique<TLoopTimer>(std::move(OnTimeout));
}

std::vector<std::string>& TQtToolkit::Args() {
    if (args_.empty()) args_ = CommandLine();
    return args_;
}

std::unique_ptr<TToolkit> MakeQtToolkit() {
    return std::make_unique<TQtToolkit>();
}
