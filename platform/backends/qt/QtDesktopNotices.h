// The program's notices on the desktop: the freedesktop notification service
// (org.freedesktop.Notifications) on the session bus, each notice in place of the program's
// previous one. The GUI thread never waits for the service: every call is answered later, within
// a deadline. A notice that no service takes (none runs, no session bus, an error, no answer in
// time) goes to its fallback instead.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class TDesktopNotices {
  public:
    struct TNotice {
        QString application;  // the program's name, as the service shows it
        QString title;
        QString text;
        QImage picture;  // shown beside the text; none: the program's installed icon
        std::function<void()> fallback;
    };

    // How long a call may take before its notice goes to the fallback.
    static constexpr int DeadlineMs = 10000;

    // Sends the notice now, or, while the previous one is still on its way, as soon as that one
    // is answered, so that it takes that one's place; a third notice that comes meanwhile takes
    // the place of the second, which is never sent.
    void Show(TNotice notice);

  private:
    void Send(TNotice notice);
    void Answered(quint32 id, bool taken, const std::function<void()>& fallback);

    // The service's number for the program's last notice it took; 0: none to replace.
    quint32 shownId_ = 0;
    bool sending_ = false;
    std::optional<TNotice> next_;
};
