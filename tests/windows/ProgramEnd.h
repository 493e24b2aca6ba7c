// The program's end as the Win32 message loop sees it, for tests that cannot include the SDK
// next to the layer's Win32 names.
#pragma once

// Posts WM_QUIT, as the program does when it ends.
void BeginProgramEnd();
// Takes a WM_QUIT that the loops left waiting out of the queue, so that the next test starts
// with a program that runs.
void ForgetProgramEnd();
