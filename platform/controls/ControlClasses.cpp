// The platform's control classes, known to window descriptions by name.
#include "platform/controls/Buttons.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"

void RegisterControlClasses() {
    static const bool registered = [] {
        RegisterClass<TPanel>();
        RegisterClass<TLabel>();
        RegisterClass<TTimer>();
        RegisterClass<TSpeedButton>();
        return true;
    }();
    (void)registered;
}
