// The application object over the backend's toolkit.
#include <memory>

#include "platform/backend/Host.h"
#include "platform/backend/Toolkit.h"
#include "platform/controls/Dispatch.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/Forms.h"

namespace {
// The toolkit is installed among the static constructors, in an order that is not the
// application object's, so its title takes the program's name when first needed.
AnsiString& NamedAfterProgram(AnsiString& title) {
    // Only an empty title is filled, so a title the program set itself is kept.
    if (title.empty()) title = Toolkit().ProgramName();
    return title;
}

// The application object as the backends see it.
class TApplicationHost : public THost {
  public:
    explicit TApplicationHost(TApplication& application) : application_(application) {}
    HWND Handle() override { return application_.Handle(); }
    AnsiString Title() override { return NamedAfterProgram(application_.Title); }
    bool Terminated() override { return application_.Terminated(); }
    void Terminate() override { application_.Terminate(); }
    void Dispatch(const std::function<void()>& f) override { ::Dispatch(f); }
    Integer ColorToRGB(Integer color) override { return ::ColorToRGB(color); }

  private:
    TApplication& application_;
};
}  // namespace

TApplication Application;

TApplication::TApplication() : TComponent(nullptr) {
    // Static, so the host lives on after the constructor for every backend call through the seam.
    static TApplicationHost host(*this);
    HostSeam().Install(&host);
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    NamedAfterProgram(Title);
    Toolkit().Start();
}

void TApplication::Run() {
    // A Terminate before Run skips the loop, but Shutdown runs either way.
    if (!terminated_) Toolkit().RunMessageLoop();
    Shutdown();
}

// Components go while the toolkit still runs; the handle is forgotten so a later Handle asks the
// toolkit afresh, and terminated_ is cleared so a later Run loops again.
void TApplication::Shutdown() {
    DestroyComponents();
    handle_ = nullptr;
    Toolkit().Stop();
    terminated_ = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    Toolkit().QuitMessageLoops();
}

void TApplication::ProcessMessages() {
    Toolkit().ProcessMessages();
}

// Made on first use, titled with Title as it stands then.
HWND TApplication::Handle() {
    if (!handle_) handle_ = Toolkit().ApplicationWindow(Title);
    return handle_;
}

// Rethrows the exception being handled to read its message, so it belongs inside a catch block;
// with none active, the bare throw ends the program through std::terminate.
void TApplication::HandleException(TObject*) {
    AnsiString message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "An unknown error occurred.";
    }
    ShowErrorBox(NamedAfterProgram(Title), message);
}

// MainForm is cleared first; the loop ends only if deleting each last component takes it out of
// the list.
void TApplication::DestroyComponents() {
    MainForm = nullptr;
    while (ComponentCount() > 0) {
        std::unique_ptr<TComponent> doomed(Components(ComponentCount() - 1));
    }
}
