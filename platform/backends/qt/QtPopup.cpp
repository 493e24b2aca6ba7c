// Shows a popup menu as a QMenu, in a nested loop of its own, or hands it to the capture that
// is on.
#include <QMenu>

#include "platform/backend/Popup.h"
#include "platform/backends/qt/QtPopupCapture.h"
#include "platform/backends/qt/QtText.h"

namespace {
TPopupCapture* current = nullptr;

void Fill(QMenu& menu, const TMenuItem& items) {
    for (int i = 0; i < items.Count(); ++i) {
        const TMenuItem& item = *items.Items(i);
        if (item.IsLine()) {
            menu.addSeparator();
        } else if (item.Count() > 0) {
            Fill(*menu.addMenu(ToQString(item.Caption)), item);
        } else {
            menu.addAction(ToQString(item.Caption))->setData(item.Command());
        }
    }
}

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

UINT backend::TrackPopupMenu(HWND owner, const TMenuItem& items, int X, int Y,
                             TPopupAlignment alignment) {
    if (TPopupCapture* capture = TPopupCapture::Current()) {
        capture->Record({owner, Copy(items, 0)});
        return 0;
    }
    QMenu menu;
    Fill(menu, items);
    menu.ensurePolished();
    const int width = menu.sizeHint().width();
    QPoint at(X, Y);
    if (alignment == paRight) at.rx() -= width;
    if (alignment == paCenter) at.rx() -= width / 2;
    QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toUInt() : 0;
}
