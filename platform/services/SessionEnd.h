// The session ending the program from outside: the signals SIGTERM, SIGINT and SIGHUP, the
// session manager ending the session, and the connection to the display going away. The
// program says what its end is; each of these then ends it that way.
#pragma once

#include <functional>

// Makes the end signals come to the message loop instead of ending the process on the spot. A
// signal the program was started with ignored (nohup) stays ignored. A write to a closed pipe
// fails instead of ending the program. Call it first in main, before anything starts a thread
// (the toolkit, D-Bus and the name resolver do), so that no thread ever runs while a signal
// would still end the process.
void CatchEndSignals();

// Once the application object exists: each way of being ended runs `end` once, on the GUI
// thread, from the message loop or a loop nested in it (a signal that came earlier as soon as a
// loop runs), and then the program ends (Application.Terminate). Nothing runs when the program's
// end has begun already. An error that `end` raises is only written to the standard error:
// nobody is left to answer a box. When the display goes away, the toolkit ends the process on
// the spot; `end` still runs first, and the process ends with status 0. An empty `end` stops it.
void OnSessionEnd(std::function<void()> end);
