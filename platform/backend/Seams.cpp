// The seams of the toolkit and the host, below both the controls and the backends.
#include <stdexcept>

#include "platform/backend/Host.h"
#include "platform/backend/Toolkit.h"
#include "platform/backend/WindowSystem.h"

// The function-local static makes the seam exist on first use, whatever order other files' statics
// start in.
TSeam<std::unique_ptr<TToolkit>>& ToolkitSeam() {
    static TSeam<std::unique_ptr<TToolkit>> seam;
    return seam;
}

// Throws logic_error while the seam is empty, instead of dereferencing a null pointer.
TToolkit& Toolkit() {
    if (!ToolkitSeam().Get()) throw std::logic_error("no toolkit is installed");
    return *ToolkitSeam().Get();
}

TSeam<std::unique_ptr<TWindowSystem>>& WindowSystemSeam() {
    static TSeam<std::unique_ptr<TWindowSystem>> seam;
    return seam;
}

TWindowSystem& WindowSystem() {
    if (!WindowSystemSeam().Get()) throw std::logic_error("no window system is installed");
    return *WindowSystemSeam().Get();
}

TSeam<std::optional<TRect>>& WorkAreaSeam() {
    static TSeam<std::optional<TRect>> seam;
    return seam;
}

// A rectangle fixed in the seam takes precedence; an empty optional falls through to Toolkit(),
// which throws when no toolkit is installed.
std::optional<TRect> WorkArea() {
    return WorkAreaSeam().Get() ? WorkAreaSeam().Get() : Toolkit().WorkArea();
}

TSeam<THost*>& HostSeam() {
    static TSeam<THost*> seam;
    return seam;
}

// Throws logic_error until the application object has put itself into the seam.
THost& Host() {
    if (!HostSeam().Get()) throw std::logic_error("no application is installed");
    return *HostSeam().Get();
}
