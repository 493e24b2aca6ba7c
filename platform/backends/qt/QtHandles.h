// Window handles over Qt objects: the handle table, the message event that carries a window
// message through Qt's event loop, and the message-only window of TWindowSystem's
// AllocateWindow. Forms register their widgets here too, so that one handle reaches either.
#pragma once

#include <QEvent>
#include <QObject>

#include "platform/backend/WindowSystem.h"
#include "platform/core/System.h"

// Hands out a handle for `object`; the handle dies with the object.
HWND RegisterHandle(QObject* object);
// The object behind a handle; nullptr for a handle that was never given or has died.
QObject* HandleObject(HWND wnd);

// A posted or sent message on its way to the object behind a window handle.
class TMessageEvent : public QEvent {
  public:
    static QEvent::Type EventType();
    TMessageEvent(UINT msg, WPARAM wParam, LPARAM lParam)
        : QEvent(EventType()), Msg(msg), WParam(wParam), LParam(lParam) {}
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result = 0;  // set by the window that takes it
};

// The hidden window of AllocateWindow: hands each message to its window procedure.
class TMessageWindow : public QObject {
  public:
    explicit TMessageWindow(TWindowSystem::TProcedure procedure);
    HWND Handle() const { return handle_; }
    bool event(QEvent* e) override;

  private:
    TWindowSystem::TProcedure procedure_;
    HWND handle_;
};
