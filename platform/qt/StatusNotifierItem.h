// One icon in a StatusNotifierItem host: the notification area that KDE Plasma, Xfce, Cinnamon
// and GNOME's AppIndicator extension run over D-Bus. The item lives on a bus connection of its
// own (the host finds every item at the same object path), registers with the desktop's
// StatusNotifierWatcher when it is made and leaves the host when it is destroyed.
#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class TStatusNotifierItemAdaptor;

class TStatusNotifierItem : public QObject {
    Q_OBJECT
  public:
    // id names the program to the host, title is what the host lists it as.
    TStatusNotifierItem(const QString& id, const QString& title);
    ~TStatusNotifierItem() override;

    void SetPicture(const QImage& picture);
    void SetToolTip(const QString& text);

  signals:
    // The host's Activate (Trigger), ContextMenu (Context) and SecondaryActivate (MiddleClick).
    void Activated(QSystemTrayIcon::ActivationReason reason);

  private:
    friend class TStatusNotifierItemAdaptor;

    QString service_;
    QDBusConnection bus_;
    TStatusNotifierItemAdaptor* adaptor_;  // owned as a child
    QString id_;
    QString title_;
    QImage picture_;
    QString toolTip_;
};
