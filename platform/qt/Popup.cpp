// Shows a popup menu as a QMenu, in a nested loop of its own, or hands it to the capture that
// is on.
#include <QMenu>

#include "platform/Menus.h"
#include "platform/Windows.h"
#include "platform/qt/PopupCapture.h"
#include "platform/qt/Text.h"

namespace {
// The innermost capture that is alive; captures nest, and each one remembers the capture outside
// it.
TPopupCapture* current = nullptr;

void Fill(QMenu& menu, const TMenuItem& items) {
    for (int i = 0; i < items.Count(); ++i) {
        const TMenuItem& item = *items.Items(i);
        if (item.IsLine()) {
            menu.addSeparator();
        } else if (item.Count() > 0) {
            Fill(*menu.addMenu(ToQString(item.Caption)), item);
        } else {
            // Each leaf item carries its command as data, so the chosen action gives that command
            // back.
            menu.addAction(ToQString(item.Caption))->setData(item.Command());
        }
    }
}

// The top level copy gets command 0; each item below it gets the command of its own item.
TCapturedItem Copy(const TMenuItem& item, UINT command) {
    TCapturedItem copy{item.Caption, command, {}};
    for (int i = 0; i < item.Count(); ++i)
        copy.Items.push_back(Copy(*item.Items(i), item.Items(i)->Command()));
    return copy;
}
}  // namespace

TPopupCapture::TPopupCapture() : outer_(current) {
    current = this;
}

TPopupCapture::~TPopupCapture() {
    current = outer_;
}

TPopupCapture* TPopupCapture::Current() {
    return current;
}

// While a capture is on, the menu is recorded and not shown.
void TPopupMenu::Popup(int X, int Y) {
    if (TPopupCapture* capture = TPopupCapture::Current()) {
        capture->Record({window_, Copy(*Items(), 0)});
        return;
    }
    QMenu menu;
    Fill(menu, *Items());
    menu.ensurePolished();
    const int width = menu.sizeHint().width();
    QPoint at(X, Y);
    // paRight puts the menu's right edge at X: a menu 120 pixels wide at X = 500 opens at 380.
    if (Alignment == paRight) at.rx() -= width;
    if (Alignment == paCenter) at.rx() -= width / 2;
    if (QAction* chosen = menu.exec(at)) {
        // The command is posted, not sent, so window_ handles it after Popup has returned.
        PostMessage(window_, WM_COMMAND, chosen->data().toUInt(), 0);
    }
}
