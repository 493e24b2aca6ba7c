// Message windows, message delivery, the pointer and the foreground window over Qt.
#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/backend/Host.h"
#include "platform/backends/qt/QtHandles.h"

namespace {
// Never destroyed: windows may die during the program's exit, after function statics are gone.
std::map<HWND, QPointer<QObject>>& Table() {
    static auto& table = *new std::map<HWND, QPointer<QObject>>;
    return table;
}

// Handles never repeat, so a stale handle finds nothing rather than a newer window.
std::uintptr_t& NextHandle() {
    static std::uintptr_t next = 0x1000;
    return next;
}
}  // namespace

HWND RegisterHandle(QObject* object) {
    const HWND wnd = reinterpret_cast<HWND>(NextHandle() += 4);
    Table()[wnd] = object;
    QObject::connect(object, &QObject::destroyed, [wnd] { Table().erase(wnd); });
    return wnd;
}

QObject* HandleObject(HWND wnd) {
    const auto it = Table().find(wnd);
    return it == Table().end() ? nullptr : it->second.data();
}

QEvent::Type TMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TMessageWindow::TMessageWindow(TWndMethod method)
    : method_(std::move(method)), handle_(RegisterHandle(this)) {}

bool TMessageWindow::event(QEvent* e) {
    if (e->type() != TMessageEvent::EventType()) return QObject::event(e);
    auto* message = static_cast<TMessageEvent*>(e);
    Host().Dispatch([&] { method_(message->Message); });
    return true;
}

HWND AllocateHWnd(TWndMethod method) {
    auto window = std::make_unique<TMessageWindow>(std::move(method));
    return window.release()->Handle();  // owned through its handle until DeallocateHWnd
}

void DeallocateHWnd(HWND wnd) {
    // Only message windows are ours to destroy; deleting the object also drops its queue.
    std::unique_ptr<TMessageWindow> window(dynamic_cast<TMessageWindow*>(HandleObject(wnd)));
}

BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    QObject* target = HandleObject(wnd);
    if (!target) return 0;
    // Qt takes the event and frees it after delivery, or with the target.
    QCoreApplication::postEvent(target, new TMessageEvent({msg, wParam, lParam, 0}));
    return 1;
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    QObject* target = HandleObject(wnd);
    if (!target) return 0;
    TMessageEvent event({msg, wParam, lParam, 0});
    QCoreApplication::sendEvent(target, &event);
    return event.Message.Result;
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

BOOL GetCursorPos(TPoint* point) {
    if (!point) return 0;
    const QPoint pos = QCursor::pos();
    *point = {pos.x(), pos.y()};
    return 1;
}

BOOL SetForegroundWindow(HWND wnd) {
    auto* widget = dynamic_cast<QWidget*>(HandleObject(wnd));
    if (!widget) return 0;
    if (widget->isVisible()) {
        widget->raise();
        widget->activateWindow();
    }
    return 1;
}
