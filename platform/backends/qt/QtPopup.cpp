// Shows a popup menu as a QMenu, in a nested loop of its own, or hands it to the capture that
// is on.
#include <QMenu>

#include "platform/backends/qt/QtPopupCapture.h"
#include "platform/backends/qt/QtText.h"
#include "platform/backends/qt/QtToolkit.h"

namespace {
// The innermost capture that is on; each capture keeps the one before it in outer_, so the
// captures form a stack.
TPopupCapture* current = nullptr;

// Builds the menu recursively: a line becomes a separator, an entry with items becomes a submenu,
// and any other entry becomes an action carrying its command.
void Fill(QMenu& menu, const backend::TMenuEntry& entries) {
    for (const backend::TMenuEntry& item : entries.Items) {
        if (item.IsLine()) {
            menu.addSeparator();
        } else if (!item.Items.empty()) {
            Fill(*menu.addMenu(ToQString(item.Caption)), item);
        } else {
            menu.addAction(ToQString(item.Caption))->setData(item.Command);
        }
    }
}
}  // namespace

TPopupCapture::TPopupCapture() : outer_(current) {
    current = this;
}

// Captures must end in the reverse order of their start, so that current gets back the one before.
TPopupCapture::~TPopupCapture() {
    current = outer_;
}

TPopupCapture* TPopupCapture::Current() {
    return current;
}

UINT TQtToolkit::TrackPopupMenu(HWND owner, const backend::TMenuEntry& menu, int X, int Y,
                                TPopupAlignment alignment) {
    // With a capture on, nothing is shown and 0 is returned, as if nothing was chosen.
    if (TPopupCapture* capture = TPopupCapture::Current()) {
        capture->Record({owner, menu});
        return 0;
    }
    QMenu shown;
    Fill(shown, menu);
    shown.ensurePolished();
    // For example, with a width of 200 and X at 500, paRight puts the left edge at 300 and
    // paCenter puts it at 400.
    const int width = shown.sizeHint().width();
    QPoint at(X, Y);
    if (alignment == paRight) at.rx() -= width;
    if (alignment == paCenter) at.rx() -= width / 2;
    QAction* chosen = shown.exec(at);
    return chosen ? chosen->data().toUInt() : 0;
}
