// The toolkit over Win32: the layer's Win32-named calls, and the system's half
// (Win32NativeToolkit.cpp) for the message loop and the application's window.
#include "platform/backends/win32/Win32Toolkit.h"

#include "platform/backends/LayerToolkit.h"
#include "platform/backends/win32/Win32NativeToolkit.h"

namespace {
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
}  // namespace

std::unique_ptr<TToolkit> MakeWin32Toolkit() {
    return std::make_unique<TWin32Toolkit>();
}
