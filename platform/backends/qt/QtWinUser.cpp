// Window states by handle over QWidget.
#include "platform/winapi/WinUser.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "platform/backend/Host.h"
#include "platform/backends/qt/QtHandles.h"
#include "platform/backends/qt/QtX11States.h"

namespace {
// This is the name of the dynamic property on the handle's object that holds the extended style.
constexpr const char* kExStyle = "zelmarExStyle";

// Returns whether the widget was visible before the call, or 0 for a handle without a widget. Any
// command other than SW_HIDE shows the widget.
BOOL Apply(HWND wnd, int cmdShow) {
    auto* w = qobject_cast<QWidget*>(HandleObject(wnd));
    if (!w) return 0;
    const BOOL wasVisible = w->isVisible();
    if (cmdShow == SW_HIDE) {
        w->hide();
    } else if (wnd != Host().Handle()) {  // the application's window is never mapped
        if (w->isWindow()) MarkSkipTaskbar(w);
        w->show();
    }
    return wasVisible;
}
}  // namespace

BOOL ShowWindow(HWND wnd, int cmdShow) {
    return Apply(wnd, cmdShow);
}

BOOL ShowWindowAsync(HWND wnd, int cmdShow) {
    QObject* target = HandleObject(wnd);
    if (!target) return 0;
    // Returns 1 once queued. The change happens on a later pass of the event loop, and is dropped
    // if the target object is destroyed first, because the timer is bound to it.
    QTimer::singleShot(0, target, [wnd, cmdShow] { Apply(wnd, cmdShow); });
    return 1;
}

Integer GetWindowLong(HWND wnd, int index) {
    QObject* target = HandleObject(wnd);
    // Only GWL_EXSTYLE is kept; any other index, or an unknown handle, reads as 0.
    if (!target || index != GWL_EXSTYLE) return 0;
    return target->property(kExStyle).toInt();
}

Integer SetWindowLong(HWND wnd, int index, Integer value) {
    QObject* target = HandleObject(wnd);
    if (!target || index != GWL_EXSTYLE) return 0;
    const Integer previous = target->property(kExStyle).toInt();
    target->setProperty(kExStyle, value);
    auto* w = qobject_cast<QWidget*>(target);
    // A top-level widget given the tool-window bit is also kept out of the taskbar through the X11
    // states; clearing the bit later does not undo that.
    if (w && w->isWindow() && (value & WS_EX_TOOLWINDOW)) MarkSkipTaskbar(w);
    return previous;
}
