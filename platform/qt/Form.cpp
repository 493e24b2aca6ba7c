// Forms over top-level QWidgets: window flags, showing with OnShow first, the taskbar states.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/controls/Forms.h"
#include "platform/qt/ControlWidget.h"
#include "platform/qt/Text.h"
#include "platform/qt/X11States.h"

TForm::~TForm() = default;

// bsNone gives a frameless window; every other border has a title, and tool windows and dialogs
// never get minimize or maximize buttons, even when those icons are requested.
void TForm::ApplyWindowFlags() {
    QWidget* w = WidgetOf(*this);
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
        const bool dialog = borderStyle_ == bsDialog;
        if (borderIcons_.Contains(biSystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (!tool && !dialog && borderIcons_.Contains(biMinimize)) {
                flags |= Qt::WindowMinimizeButtonHint;
            }
            if (!tool && !dialog && borderIcons_.Contains(biMaximize)) {
                flags |= Qt::WindowMaximizeButtonHint;
            }
        }
    }
    const bool shown = w->isVisible();
    // setWindowFlags hides a widget that is visible, so a shown form is shown again.
    w->setWindowFlags(flags);
    if (shown) w->show();
}

void TForm::TextChanged() {
    WidgetOf(*this)->setWindowTitle(ToQString(Caption()));
}

void TForm::UpdateShowing() {
    QWidget* w = WidgetOf(*this);
    // Nothing is shown or hidden while the form is being created or loaded.
    if (creating_ || ComponentState().Contains(csLoading)) return;
    if (Visible() == w->isVisible()) return;
    if (!Visible()) {
        w->hide();
        if (OnHide) OnHide(this);
        return;
    }
    // OnShow runs before the window appears and may hide the form again.
    if (OnShow) OnShow(this);
    if (!Visible()) return;  // OnShow hid it again
    if (position_ == poScreenCenter || position_ == poDesktopCenter) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // For an available area of 1920x1040 at (0,0) and a 400x300 form, the form goes to
            // (760, 370).
            SetBounds(area.x() + (area.width() - Width()) / 2,
                      area.y() + (area.height() - Height()) / 2, Width(), Height());
        }
    }
    MarkSkipTaskbar(w);
    w->show();
}

void TForm::Release() {
    // The form is deleted on a later pass of the event loop, so the handler that called Release
    // finishes first; the timer is tied to the widget, so it is dropped if the widget goes before
    // it fires.
    QTimer::singleShot(0, WidgetOf(*this), [this] { std::unique_ptr<TForm> doomed(this); });
}
