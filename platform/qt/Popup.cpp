// Shows a popup menu as a QMenu, in a nested loop of its own.
#include <QMenu>

#include "platform/Menus.h"
#include "platform/Windows.h"
#include "platform/qt/Text.h"

namespace {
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
}  // namespace

void TPopupMenu::Popup(int X, int Y) {
    QMenu menu;
    Fill(menu, *Items());
    menu.ensurePolished();
    const int width = menu.sizeHint().width();
    QPoint at(X, Y);
    if (Alignment == paRight) at.rx() -= width;
    if (Alignment == paCenter) at.rx() -= width / 2;
    if (QAction* chosen = menu.exec(at)) {
        PostMessage(window_, WM_COMMAND, chosen->data().toUInt(), 0);
    }
}
