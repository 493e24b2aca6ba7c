// The toolkit under the application object: started once, its message loop, and the
// application's own window.
#pragma once

#include "platform/core/System.h"

namespace backend {

// The running program's file name as it was started, without its folder.
AnsiString ProgramName();
// Starts the toolkit unless it runs already. The toolkit takes its own options off the command
// line; the arguments that are no options become the command line the units read (ParamStr).
void StartToolkit();
// Runs the message loop until QuitMessageLoops.
void RunMessageLoop();
// Makes every running message loop return, nested ones included.
void QuitMessageLoops();
// Handles the messages that are waiting, then returns.
void ProcessMessages();
// The application's own top-level window, titled `title`, never shown; made on the first call.
HWND ApplicationWindow(const AnsiString& title);
// Takes the application's window and then the toolkit down; StartToolkit may start it again.
void StopToolkit();

}  // namespace backend
