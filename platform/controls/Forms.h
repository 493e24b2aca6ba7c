// The application object, and the reading of a root's description.
#pragma once

#include <memory>

#include "platform/controls/Form.h"
#include "platform/core/Classes.h"

// The program's application object: owns the forms, runs the message loop, and reports the
// exceptions that escape events.
class TApplication : public TComponent {
    ZELMAR_CLASS(TApplication)
  public:
    TApplication();
    ~TApplication() override;

    // Starts the backend's toolkit (once; later calls do nothing). The toolkit takes its own
    // options (-platform, -display ...) off the command line; the arguments that are no options
    // become the command line the units read (ParamStr). In a Wayland session with an X11 display
    // at hand, and no platform the user chose, Qt runs on X11.
    void Initialize();

    // The caption of the error boxes; the program file's name until set.
    AnsiString Title;

    // Creates a component owned by the application and stores it in `reference` before its
    // creation step (reading its description, OnCreate) runs, as the units expect of their
    // global form references. The first one becomes the main form.
    template <class T>
    void CreateForm(T*& reference) {
        auto instance = std::make_unique<T>(this);
        reference = instance.get();
        try {
            instance->AfterConstruction();
        } catch (...) {
            reference = nullptr;
            throw;
        }
        if (!MainForm) MainForm = instance.get();
        instance.release();  // the application owns it now
    }

    // Runs the message loop until Terminate, then shuts down.
    void Run();
    // Destroys the forms (last made first), then the toolkit. A program that never runs the
    // loop (a test) calls it before leaving main, while Qt can still be taken down.
    void Shutdown();
    // Ends the message loop, nested loops included.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles the messages that are waiting, then returns.
    void ProcessMessages();

    // The application's own top-level window: hidden, never mapped.
    HWND Handle();

    // Reports the exception being handled (call inside a catch block) in the error box, captioned
    // with Title. A std::exception shows its message; anything else a generic one.
    void HandleException(TObject* Sender = nullptr);

    TComponent* MainForm = nullptr;

  private:
    void DestroyComponents();
    HWND handle_ = nullptr;
    bool terminated_ = false;
};

extern TApplication Application;

// Reads the description compiled into the program under the root's class name
// ("descriptions/<ClassName>"); raises EReadError when there is none.
void ReadRootDescription(TComponent& root);
