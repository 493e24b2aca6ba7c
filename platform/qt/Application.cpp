// The application object over QApplication.
#include <QApplication>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ErrorBox.h"
#include "platform/Forms.h"
#include "platform/core/Loader.h"
#include "platform/qt/Handles.h"
#include "platform/qt/Icons.h"
#include "platform/qt/SessionPlatform.h"

TApplication Application;

namespace {
// The command line as the kernel has it: QApplication wants argc and argv that outlive it, and
// the units read the command line themselves, so Initialize takes none.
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

class TApplicationPrivate {
  public:
    std::vector<std::string> args = CommandLine();
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QWidget> window;  // Application.Handle: created on demand, never shown
    HWND handle = nullptr;
};

TApplication::TApplication() : TComponent(nullptr), d_(std::make_unique<TApplicationPrivate>()) {
    const std::string& program = d_->args.front();
    Title = program.substr(program.find_last_of('/') + 1);
}

TApplication::~TApplication() {
    // This runs among the static destructors, when Qt's own statics may be gone already: the
    // toolkit cannot be taken down safely any more, so the operating system reclaims it.
    // Run and Shutdown take it down in time.
    (void)d_->window.release();
    (void)d_->app.release();
}

void TApplication::Initialize() {
    if (QCoreApplication::instance()) return;
    d_->argv.clear();
    for (std::string& arg : d_->args) d_->argv.push_back(arg.data());
    d_->argv.push_back(nullptr);
    d_->argc = static_cast<int>(d_->args.size());
    if (PrefersXcb(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                   std::getenv("QT_QPA_PLATFORM"))) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    d_->app = std::make_unique<QApplication>(d_->argc, d_->argv.data());
    UseArgumentsLeftByToolkit(d_->argc, d_->argv.data());
    // Only the main form's closing ends the program; windows of its own never do.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's main icon stands for all of its windows and dialogs.
    if (const HICON icon = LoadIcon(HInstance, "MAINICON")) {
        QApplication::setWindowIcon(IconFromHandle(icon));
    }
}

void TApplication::Run() {
    if (!terminated_) QApplication::exec();
    Shutdown();
}

void TApplication::Shutdown() {
    DestroyComponents();
    d_->window.reset();
    d_->handle = nullptr;
    d_->app.reset();
    terminated_ = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

HWND TApplication::Handle() {
    if (!d_->window) {
        d_->window = std::make_unique<QWidget>();
        d_->window->setWindowTitle(QString::fromStdString(Title));
        d_->handle = RegisterHandle(d_->window.get());
    }
    return d_->handle;
}

void TApplication::HandleException(TObject*) {
    AnsiString message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "An unknown error occurred.";
    }
    ShowErrorBox(Title, message);
}

void TApplication::DestroyComponents() {
    MainForm = nullptr;
    while (ComponentCount() > 0) {
        std::unique_ptr<TComponent> doomed(Components(ComponentCount() - 1));
    }
}

void TDataModule::AfterConstruction() {
    ReadRootDescription(*this);
    if (OnCreate) OnCreate(this);
}

bool TDataModule::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    if (name == "OnCreate") {
        OnCreate = reader.Handler<TNotifyEvent>(value);
        return true;
    }
    return TComponent::WriteProperty(name, value, reader);
}
