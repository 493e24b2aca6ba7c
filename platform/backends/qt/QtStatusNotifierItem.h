// One icon in a StatusNotifierItem host: the notification area that KDE Plasma, Xfce, Cinnamon
// and GNOME's AppIndicator extension run over D-Bus. The item lives on a bus connection of its
// own (the host finds every item at the same object path), registers with the desktop's
// StatusNotifierWatcher when it is made and leaves the host when it is destroyed. Its menu is
// exported beside it for hosts that draw the menu themselves; hosts that ask the program to show
// it (ContextMenu) get the program's own popup.
#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <memory>

#include "platform/backends/qt/QtDBusMenu.h"

class TStatusNotifierItemAdaptor;

class TStatusNotifierItem : public QObject {
    Q_OBJECT
  public:
    // id names the program to the host, title is what the host lists it as; menu captures the
    // menu that the icon's right click pops up.
    TStatusNotifierItem(const QString& id, const QString& title, TDBusMenu::TCapture menu);
    ~TStatusNotifierItem() override;

    // The icon's picture in every size it has: the host takes the one that fits its panel.
    void SetPictures(const QList<QImage>& pictures);
    void SetToolTip(const QString& text);

  signals:
    // The host's Activate (Trigger), ContextMenu (Context) and SecondaryActivate (MiddleClick).
    void Activated(QSystemTrayIcon::ActivationReason reason);

  private:
    friend class TStatusNotifierItemAdaptor;

    QString service_;
    QDBusConnection bus_;
    TStatusNotifierItemAdaptor* adaptor_;  // owned as a child
    std::unique_ptr<TDBusMenu> menu_;
    QString id_;
    QString title_;
    QList<QImage> pictures_;
    QString toolTip_;
};
