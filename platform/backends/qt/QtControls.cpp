// The controls' windows over QWidget: Qt's events turned into the surface's reports, and the
// control's asks into widget calls.
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "platform/backends/qt/QtControlWidget.h"
#include "platform/backends/qt/QtHandles.h"
#include "platform/backends/qt/QtPainterSurface.h"
#include "platform/backends/qt/QtText.h"
#include "platform/backends/qt/QtToolkit.h"
#include "platform/backends/qt/QtX11States.h"

namespace {
// Joins each control to a QWidget. Qt mouse events become the surface's reports, with modifier
// keys and held buttons gathered by ShiftOf and the changed button by ButtonOf; coordinates are
// local to the widget. A close request is ignored and reported, so the control decides whether the
// window goes. A top-level window's moves and resizes are reported only while it is visible, and
// painting wraps a QPainter in TPainterSurface for the control's own Paint.
TShiftState ShiftOf(const QMouseEvent* event) {
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event->modifiers();
    if (keys & Qt::ShiftModifier) shift.Include(ssShift);
    if (keys & Qt::ControlModifier) shift.Include(ssCtrl);
    if (keys & Qt::AltModifier) shift.Include(ssAlt);
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) shift.Include(ssLeft);
    if (buttons & Qt::RightButton) shift.Include(ssRight);
    if (buttons & Qt::MiddleButton) shift.Include(ssMiddle);
    return shift;
}

// Buttons other than left, right and middle give false, and the callers then drop the event.
bool ButtonOf(const QMouseEvent* event, TMouseButton& button) {
    switch (event->button()) {
        case Qt::LeftButton:
            button = mbLeft;
            return true;
        case Qt::RightButton:
            button = mbRight;
            return true;
        case Qt::MiddleButton:
            button = mbMiddle;
            return true;
        default:
            return false;
    }
}
}  // namespace

std::unique_ptr<TControlSurface> TQtToolkit::MakeControlSurface(TSurfaceEvents& events) {
    return std::make_unique<TControlWidget>(events);
}

TControlWidget::TControlWidget(TSurfaceEvents& events) : TControlSurface(events) {
    // Moves are reported with no button held too, as the original platform did.
    setMouseTracking(true);
}

// Every surface this toolkit makes is a TControlWidget, so the downcast holds for them; a null
// parent turns the widget into a top-level window.
void TControlWidget::Reparent(TControlSurface* parent) {
    setParent(parent ? static_cast<TControlWidget*>(parent) : nullptr);
}

void TControlWidget::Place(int left, int top, int width, int height) {
    // For a top-level window, move places the outer frame at left and top and resize sets the
    // inside size; a child widget's geometry is set exactly.
    if (isWindow()) {
        move(left, top);
        resize(width, height);
    } else {
        setGeometry(left, top, width, height);
    }
}

void TControlWidget::SetShowing(bool showing) {
    setVisible(showing);
}

bool TControlWidget::Showing() const {
    return isVisible();
}

void TControlWidget::Invalidate() {
    update();
}

void TControlWidget::Repaint() {
    repaint();
}

void TControlWidget::BringToFront() {
    raise();
    // A child is only raised; a shown top-level window is also activated.
    if (isWindow() && isVisible()) activateWindow();
}

void TControlWidget::SetCaption(const AnsiString& caption) {
    setWindowTitle(ToQString(caption));
}

void TControlWidget::SetFrame(const TWindowFrame& frame) {
    // Qt::Window keeps the widget a top-level window. Without a title bar it is frameless; with
    // one, each button is added only when asked for.
    Qt::WindowFlags flags = Qt::Window;
    if (!frame.TitleBar) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (frame.CloseButton) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (frame.MinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
        if (frame.MaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    }
    // setWindowFlags hides the widget, so a window that was visible is shown again.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) show();
}

void TControlWidget::SkipTaskbar() {
    MarkSkipTaskbar(this);
}

// Runs f once control returns to the event loop; it is tied to this widget, so nothing runs if the
// widget is gone by then.
void TControlWidget::CallLater(std::function<void()> f) {
    QTimer::singleShot(0, this, std::move(f));
}

HWND TControlWidget::Handle() {
    // The handle is registered on first request and then reused.
    if (!handle_) handle_ = RegisterHandle(this);
    return handle_;
}

void TControlWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TPainterSurface surface(painter);
    Paint(surface);
}

// second is true for a double click. A press with an unmapped button is accepted but not reported.
void TControlWidget::Press(QMouseEvent* event, bool second) {
    TMouseButton button;
    if (!ButtonOf(event, button)) return;
    const QPoint p = event->position().toPoint();
    MousePressed(button, ShiftOf(event), p.x(), p.y(), second);
}

void TControlWidget::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps the event from passing on to the parent widget.
    event->accept();
    Press(event, false);
}

void TControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    Press(event, true);
}

void TControlWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint p = event->position().toPoint();
    MouseMoved(ShiftOf(event), p.x(), p.y());
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    TMouseButton button;
    if (!ButtonOf(event, button)) return;
    const QPoint p = event->position().toPoint();
    MouseReleased(button, ShiftOf(event), p.x(), p.y());
}

void TControlWidget::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open; whether it closes is up to the control through
    // CloseRequested.
    event->ignore();
    CloseRequested();
}

void TControlWidget::moveEvent(QMoveEvent*) {
    WindowGeometryChanged();
}

void TControlWidget::resizeEvent(QResizeEvent*) {
    WindowGeometryChanged();
}

void TControlWidget::WindowGeometryChanged() {
    // A child's geometry comes from Place, so only visible top-level windows report changes made
    // by the window system.
    if (isWindow() && isVisible()) MovedByWindowSystem(x(), y(), width(), height());
}
