// Which kinds of notification area the desktop offers: a StatusNotifierItem host on the session
// bus (watched, so that a host that comes or goes is noticed) and an XEmbed tray on the X
// display.
#pragma once

#include <QObject>

class TTrayHosts : public QObject {
    Q_OBJECT
  public:
    // Asks the session bus once, at once, so the first icon already goes to the right kind.
    explicit TTrayHosts(QObject* parent);

    // A StatusNotifierItem host is registered with the desktop's StatusNotifierWatcher.
    bool StatusNotifierHost() const { return statusNotifierHost_; }
    // An XEmbed tray manager owns the tray selection of the display's screen.
    static bool XEmbedTray();

  signals:
    void StatusNotifierHostChanged();

  private slots:
    void Ask();

  private:
    void Set(bool present);

    bool statusNotifierHost_ = false;
};
