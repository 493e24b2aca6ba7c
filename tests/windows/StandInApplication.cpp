// The application object as far as the desktop backend needs it for its tests: Dispatch asks
// whether the program's end has begun and hands exceptions to HandleException, which reports
// them in the installed error box. The program's own application object takes its place there.
#include <exception>

#include "platform/ErrorBox.h"
#include "platform/controls/Forms.h"

class TApplicationPrivate {};

TApplication Application;

TApplication::TApplication() : TComponent(nullptr), Title("Win32Desktop_test") {}

TApplication::~TApplication() = default;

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
