// A menu exported over com.canonical.dbusmenu, for the StatusNotifierItem hosts that draw an
// item's menu themselves (Xfce's panel, KDE Plasma, GNOME's AppIndicator extension) instead of
// asking the program to pop it up. The host reads the layout and sends the user's choice back as
// an event; the menu is captured afresh whenever the host asks for it or is about to show it,
// and a chosen item's command is posted to the menu's window, as the popup posts it.
// Item ids are the items' commands; the top level is 0.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "platform/backends/qt/QtPopupCapture.h"

// The types of the interface's methods and signals.
struct TDBusMenuLayout {  // (ia{sv}av): an item, its properties and, nested, its children
    int id = 0;
    QVariantMap properties;
    QList<TDBusMenuLayout> children;
};
struct TDBusMenuProperties {  // (ia{sv})
    int id = 0;
    QVariantMap properties;
};
using TDBusMenuPropertiesList = QList<TDBusMenuProperties>;
struct TDBusMenuRemoved {  // (ias)
    int id = 0;
    QStringList names;
};
using TDBusMenuRemovedList = QList<TDBusMenuRemoved>;
struct TDBusMenuEvent {  // (isvu)
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using TDBusMenuEventList = QList<TDBusMenuEvent>;

Q_DECLARE_METATYPE(TDBusMenuLayout)
Q_DECLARE_METATYPE(TDBusMenuProperties)
Q_DECLARE_METATYPE(TDBusMenuRemoved)
Q_DECLARE_METATYPE(TDBusMenuEvent)

// A menu caption as a dbusmenu label: the access key's "&" becomes "_", "&&" a plain "&", and
// a plain "_" is doubled.
QString DBusMenuLabel(const AnsiString& caption);

// The layout of a captured item down to `depth` levels (-1: all), with the properties named
// (none named: all of them).
TDBusMenuLayout DBusMenuLayout(const TCapturedItem& item, int depth, const QStringList& names);

class TDBusMenu : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

  public:
    // Captures the menu as the program would pop it up now; nothing when it would pop none up.
    using TCapture = std::function<std::optional<TCapturedMenu>()>;

    // Exports the menu at `path` on `bus` until destroyed.
    TDBusMenu(const QDBusConnection& bus, const QString& path, TCapture capture);
    ~TDBusMenu() override;

    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

  public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   TDBusMenuLayout& layout);
    TDBusMenuPropertiesList GetGroupProperties(const QList<int>& ids,
                                               const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const TDBusMenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

  signals:
    // The interface's signals. This menu changes only as a whole, between two captures, so it
    // tells of a change by LayoutUpdated alone.
    void ItemsPropertiesUpdated(const TDBusMenuPropertiesList& updatedProps,
                                const TDBusMenuRemovedList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

  private:
    // Captures the menu again; a menu that differs from the one the host has read gets a new
    // revision. Answers whether it did, or nothing when this menu went away meanwhile (the
    // right-click path runs the program's pending messages, which may take the icon away).
    std::optional<bool> Recapture();
    const TCapturedItem* Find(int id) const;
    // Answers the call with an error naming the unknown item.
    void NoSuchItem(int id);
    // Carries out one event; false for an item the menu does not hold.
    bool Handle(int id, const QString& eventId);

    QDBusConnection bus_;
    QString path_;
    TCapture capture_;
    TCapturedMenu menu_;
    uint revision_ = 0;
};
