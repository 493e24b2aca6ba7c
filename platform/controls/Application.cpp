// The application object over the backend's toolkit.
#include <memory>

#include "platform/backend/Toolkit.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/Forms.h"

TApplication Application;

TApplication::TApplication() : TComponent(nullptr), Title(backend::ProgramName()) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    backend::StartToolkit();
}

void TApplication::Run() {
    if (!terminated_) backend::RunMessageLoop();
    Shutdown();
}

void TApplication::Shutdown() {
    DestroyComponents();
    handle_ = nullptr;
    backend::StopToolkit();
    terminated_ = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    backend::QuitMessageLoops();
}

void TApplication::ProcessMessages() {
    backend::ProcessMessages();
}

HWND TApplication::Handle() {
    if (!handle_) handle_ = backend::ApplicationWindow(Title);
    return handle_;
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
