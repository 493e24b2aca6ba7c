// Controls over QWidget: each control owns one widget that follows its bounds, parent and
// visibility, and reports painting and the mouse back to it.
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>

#include "platform/Dispatch.h"
#include "platform/Forms.h"
#include "platform/qt/ControlWidget.h"
#include "platform/qt/Handles.h"

namespace {
// buttons() gives the buttons held during the event: on a press it includes the pressed button,
// and on a release it leaves out the released one.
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

// Any button other than left, right or middle gives false, and both callers then drop the event.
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

TControlWidget::TControlWidget(TControl* control) : control_(control) {
    // Moves are reported with no button held too, as the original platform did.
    setMouseTracking(true);
}

void TControlWidget::ExpectGeometry(const QPoint& pos, const QSize& size) {
    geometryPending_ = true;
    expectedPos_ = pos;
    expectedSize_ = size;
}

// The surface points at this stack frame's painter and is unset afterwards, so canvas calls made
// outside Paint draw nothing.
void TControlWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvasPrivate surface{&painter};
    TCanvas* canvas = control_->Canvas();
    canvas->SetSurface(&surface);
    Dispatch([&] { control_->Paint(); });
    canvas->SetSurface(nullptr);
}

// A double click adds ssDouble to its MouseDown and is followed by DblClick; a left press is
// remembered so that its release can click.
void TControlWidget::Press(QMouseEvent* event, bool second) {
    TMouseButton button;
    if (!ButtonOf(event, button)) return;
    TShiftState shift = ShiftOf(event);
    if (second) shift.Include(ssDouble);
    if (button == mbLeft) leftPressed_ = true;
    const QPoint p = event->position().toPoint();
    // A MouseDown handler may destroy the control and its widget; the QPointer then turns null,
    // and DblClick is skipped.
    QPointer<QWidget> alive(this);
    Dispatch([&] { control_->MouseDown(button, shift, p.x(), p.y()); });
    if (second && alive) Dispatch([&] { control_->DblClick(); });
}

void TControlWidget::mousePressEvent(QMouseEvent* event) {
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
    Dispatch([&] { control_->MouseMove(ShiftOf(event), p.x(), p.y()); });
}

// A click needs a left press that began on this widget and a release inside it: a press at (5,5)
// released at (-3,5) gives MouseUp but no Click.
void TControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    TMouseButton button;
    if (!ButtonOf(event, button)) return;
    const QPoint p = event->position().toPoint();
    const bool click = button == mbLeft && leftPressed_ && rect().contains(p);
    // The flag is cleared before any handler runs, so a handler that opens a dialog cannot leave
    // it set.
    if (button == mbLeft) leftPressed_ = false;
    QPointer<QWidget> alive(this);
    Dispatch([&] { control_->MouseUp(button, ShiftOf(event), p.x(), p.y()); });
    if (click && alive) Dispatch([&] { control_->Click(); });
}

void TControlWidget::closeEvent(QCloseEvent* event) {
    // The window manager's close button: the form decides, as its Close does.
    event->ignore();
    if (auto* form = dynamic_cast<TForm*>(control_)) Dispatch([&] { form->Close(); });
}

void TControlWidget::moveEvent(QMoveEvent*) {
    WindowGeometryChanged();
}

void TControlWidget::resizeEvent(QResizeEvent*) {
    WindowGeometryChanged();
}

// Only a visible top-level window reports bounds back. A child's bounds come from ApplyBounds
// alone.
void TControlWidget::WindowGeometryChanged() {
    if (!isWindow() || !isVisible()) return;
    if (geometryPending_) {
        // After ApplyBounds, reports are dropped until the position and the size both match the
        // request; the first report that matches ends the wait, and later reports pass.
        if (pos() != expectedPos_ || size() != expectedSize_) return;  // stale report
        geometryPending_ = false;
    }
    Dispatch([&] { control_->BoundsFromWindow(x(), y(), width(), height()); });
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      d_(std::make_unique<TControlPrivate>()),
      font_(std::make_unique<TFont>()),
      canvas_(std::make_unique<TCanvas>()) {
    d_->widget = std::make_unique<TControlWidget>(this);
    // A font change that does not come from the parent stops the control following its parent's
    // font.
    font_->OnChange = [this] {
        if (!fontFromParent_) parentFont_ = false;
        FontChanged();
    };
}

TControl::~TControl() {
    // The handler is unhooked first, so no font change reaches a control that is being destroyed.
    font_->OnChange = nullptr;
    if (parent_) parent_->RemoveControl(this);
    parent_ = nullptr;
}

void TControl::ApplyBounds() {
    QWidget* w = d_->widget.get();
    const QSize size(std::max(0, width_), std::max(0, height_));
    // A top-level window is moved and resized in two steps, and its report back is awaited; a
    // child gets its whole geometry at once, relative to its parent. Sizes below 0 are clamped to
    // 0 in both cases.
    if (w->isWindow()) {
        d_->widget->ExpectGeometry({left_, top_}, size);
        w->move(left_, top_);
        w->resize(size);
    } else {
        w->setGeometry(left_, top_, size.width(), size.height());
    }
}

void TControl::ApplyParent() {
    QWidget* w = d_->widget.get();
    // With no parent the widget becomes a top-level window; its bounds are applied again because a
    // new parent changes what the coordinates are relative to.
    w->setParent(parent_ ? WidgetOf(*parent_) : nullptr);
    ApplyBounds();
}

void TControl::UpdateShowing() {
    d_->widget->setVisible(ShowingWanted());
}

void TControl::Invalidate() {
    d_->widget->update();
}

void TControl::Repaint() {
    d_->widget->repaint();
}

void TControl::BringToFront() {
    QWidget* w = d_->widget.get();
    w->raise();
    // Only a visible window is made active.
    if (w->isWindow() && w->isVisible()) w->activateWindow();
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    aligning_ = true;  // the children go one by one; nothing is laid out on the way
    // Each child's destructor removes it from controls_ through RemoveControl, so the list shrinks
    // by one on each pass and the loop ends.
    while (!controls_.empty()) {
        std::unique_ptr<TControl> doomed(controls_.back());
    }
}

HWND TWinControl::Handle() {
    // The widget is registered once, on first use, and the same handle is returned after that.
    if (!handle_) handle_ = RegisterHandle(WidgetOf(*this));
    return handle_;
}
