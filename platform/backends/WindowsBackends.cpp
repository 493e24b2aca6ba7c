// The Windows backend's implementations of the seams: WinINet for HTTP, the shell's
// notification area, the system's dialogs.
#include "platform/backends/SystemBackends.h"

#include "platform/backends/LayerToolkit.h"
#include "platform/backends/win32/Win32Backends.h"
#include "platform/backends/win32/Win32Toolkit.h"
#include "platform/backends/win32/Win32Windows.h"
#include "platform/winapi/WinInetHandles.h"

namespace {
// The toolkit over Win32: the layer's Win32-named calls, and the system's own for the message
// loop and the application's window.
class TWin32Toolkit : public TLayerToolkit {
  public:
    AnsiString ProgramName() override { return win32::ProgramName(); }
    void Start() override { win32::StartToolkit(); }
    void Stop() override { win32::StopToolkit(); }
    void RunMessageLoop() override { win32::RunMessageLoop(); }
    void QuitMessageLoops() override { win32::QuitMessageLoops(); }
    void ProcessMessages() override { win32::ProcessMessages(); }
    HWND ApplicationWindow(const AnsiString& title) override {
        return win32::ApplicationWindow(title);
    }
    // Icons come from the program's icon resources, through LoadIcon; no file is decoded.
    std::shared_ptr<const TPicture> DecodeIcon(const AnsiString&) override { return nullptr; }
};

// Before main: the application object starts the toolkit before UseSystemBackends.
[[maybe_unused]] const bool toolkitInstalled =
    (ToolkitSeam().Install(std::make_unique<TWin32Toolkit>()),
     WindowSystemSeam().Install(MakeWin32WindowSystem()), true);
}  // namespace

void UseSystemBackends() {
    HttpSeam().Install(MakeWinInet(MakeWin32Http()));
    ShellSeam().Install(MakeWin32Shell());
    InputQuerySeam().Install(MakeWin32InputQuery());
    LoginPromptSeam().Install(MakeWin32LoginPrompt());
    ErrorBoxSeam().Install(MakeWin32ErrorBox());
}
