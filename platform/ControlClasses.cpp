// The platform's control classes, known to window descriptions by name.
#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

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
