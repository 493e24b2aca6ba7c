// Message windows, message delivery, the pointer, the foreground window, window states and the
// program's icons over Qt.
#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/backend/Host.h"
#include "platform/backend/Toolkit.h"
#include "platform/backend/WindowCodes.h"
#include "platform/backends/qt/QtHandles.h"
#include "platform/backends/qt/QtToolkit.h"
#include "platform/backends/qt/QtX11States.h"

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

// Icon resources: each name is loaded once and keeps its handle for the life of the program, as
// the shared icons of the original platform did.
struct TIconTable {
    std::map<AnsiString, HICON> byName;
    std::map<HICON, std::shared_ptr<const TPicture>> pictures;
};
TIconTable& Icons() {
    static TIconTable table;
    return table;
}

constexpr const char* kExStyle = "zelmarExStyle";

BOOL Apply(HWND wnd, int cmdShow) {
    auto* w = qobject_cast<QWidget*>(HandleObject(wnd));
    if (!w) return 0;
    const BOOL wasVisible = w->isVisible();
    if (cmdShow == backend::window::Hide) {
        w->hide();
    } else if (wnd != Host().Handle()) {  // the application's window is never mapped
        if (w->isWindow()) MarkSkipTaskbar(w);
        w->show();
    }
    return wasVisible;
}

class TQtWindowSystem : public TWindowSystem {
  public:
    HWND AllocateWindow(TProcedure procedure) override {
        auto window = std::make_unique<TMessageWindow>(std::move(procedure));
        return window.release()->Handle();  // owned through its handle until DeallocateWindow
    }

    void DeallocateWindow(HWND wnd) override {
        // Only message windows are ours to destroy; deleting the object also drops its queue.
        std::unique_ptr<TMessageWindow> window(dynamic_cast<TMessageWindow*>(HandleObject(wnd)));
    }

    BOOL Post(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        QObject* target = HandleObject(wnd);
        if (!target) return 0;
        // Qt takes the event and frees it after delivery, or with the target.
        QCoreApplication::postEvent(target, new TMessageEvent(msg, wParam, lParam));
        return 1;
    }

    LRESULT Send(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        QObject* target = HandleObject(wnd);
        if (!target) return 0;
        TMessageEvent event(msg, wParam, lParam);
        QCoreApplication::sendEvent(target, &event);
        return event.Result;
    }

    LRESULT DefaultProcedure(HWND, UINT, WPARAM, LPARAM) override { return 0; }

    BOOL CursorPosition(int& x, int& y) override {
        const QPoint pos = QCursor::pos();
        x = pos.x();
        y = pos.y();
        return 1;
    }

    BOOL BringToForeground(HWND wnd) override {
        auto* widget = dynamic_cast<QWidget*>(HandleObject(wnd));
        if (!widget) return 0;
        if (widget->isVisible()) {
            widget->raise();
            widget->activateWindow();
        }
        return 1;
    }

    BOOL Show(HWND wnd, int cmdShow) override { return Apply(wnd, cmdShow); }

    BOOL ShowLater(HWND wnd, int cmdShow) override {
        QObject* target = HandleObject(wnd);
        if (!target) return 0;
        QTimer::singleShot(0, target, [wnd, cmdShow] { Apply(wnd, cmdShow); });
        return 1;
    }

    Integer ExtendedStyle(HWND wnd) override {
        QObject* target = HandleObject(wnd);
        return target ? target->property(kExStyle).toInt() : 0;
    }

    Integer SetExtendedStyle(HWND wnd, Integer style) override {
        QObject* target = HandleObject(wnd);
        if (!target) return 0;
        const Integer previous = target->property(kExStyle).toInt();
        target->setProperty(kExStyle, style);
        auto* w = qobject_cast<QWidget*>(target);
        if (w && w->isWindow() && (style & backend::window::ToolWindow)) MarkSkipTaskbar(w);
        return previous;
    }

    // The toolkit decodes the icon file of that name among the program's embedded files.
    HICON ProgramIcon(const AnsiString& name) override {
        auto& table = Icons();
        if (const auto it = table.byName.find(name); it != table.byName.end()) return it->second;
        const auto bytes = qt::EmbeddedFile("icons/" + name + ".ico");
        if (!bytes) return nullptr;
        std::shared_ptr<const TPicture> picture = qt::DecodeIcon(*bytes);
        if (!picture) return nullptr;
        const HICON handle = reinterpret_cast<HICON>(0x2000 + 4 * (table.byName.size() + 1));
        table.byName[name] = handle;
        table.pictures[handle] = std::move(picture);
        return handle;
    }
};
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

const TPicture* qt::IconPicture(HICON icon) {
    const auto it = Icons().pictures.find(icon);
    return it == Icons().pictures.end() ? nullptr : it->second.get();
}

QEvent::Type TMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TMessageWindow::TMessageWindow(TWindowSystem::TProcedure procedure)
    : procedure_(std::move(procedure)), handle_(RegisterHandle(this)) {}

bool TMessageWindow::event(QEvent* e) {
    if (e->type() != TMessageEvent::EventType()) return QObject::event(e);
    auto* message = static_cast<TMessageEvent*>(e);
    message->Result = procedure_(message->Msg, message->WParam, message->LParam);
    return true;
}

std::unique_ptr<TWindowSystem> MakeQtWindowSystem() {
    return std::make_unique<TQtWindowSystem>();
}
