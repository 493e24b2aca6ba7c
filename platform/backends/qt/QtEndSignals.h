// The end signals as the rest of the Linux backend sees them: a pipe that gets one byte, the
// signal's number, for each SIGTERM, SIGINT or SIGHUP that CatchEndSignals caught.
#pragma once

// The pipe's read end (non-blocking), or -1 before CatchEndSignals or when it had no pipe.
int EndSignalPipe();
