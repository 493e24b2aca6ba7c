// The com.canonical.dbusmenu interface over QtDBus: the layout and properties a host reads, the
// events its menu sends back, and the marshalling of the interface's nested types.
#include "platform/backends/qt/QtDBusMenu.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QPointer>

#include "platform/backend/WindowCodes.h"
#include "platform/backend/WindowSystem.h"
#include "platform/backends/qt/QtText.h"

// Serves a captured menu over the dbusmenu interface. TDBusMenu exports itself at a path on the
// bus and asks its capture function for a fresh menu on GetLayout and on each AboutToShow call,
// raising the revision whenever the menu differs. Item ids are the items' command numbers, with id
// 0 taken as the top level. Layout and property queries are answered from the captured tree, and a
// click on a leaf item posts a Command message to the menu's window. The stream operators marshal
// the interface's structures: a layout is an id, its properties and an array of variants, each
// wrapping a child layout.
QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuLayout& item) {
    out.beginStructure();
    out << item.id << item.properties;
    out.beginArray(qMetaTypeId<QDBusVariant>());
    for (const TDBusMenuLayout& child : item.children)
        out << QDBusVariant(QVariant::fromValue(child));
    out.endArray();
    out.endStructure();
    return out;
}
// Children are cleared first, so an item that is read into again holds only the new ones; each
// child comes out of its variant through qdbus_cast, which reads it recursively.
const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuLayout& item) {
    in.beginStructure();
    in >> item.id >> item.properties;
    in.beginArray();
    item.children.clear();
    while (!in.atEnd()) {
        QDBusVariant child;
        in >> child;
        item.children.append(qdbus_cast<TDBusMenuLayout>(child.variant()));
    }
    in.endArray();
    in.endStructure();
    return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuProperties& item) {
    out.beginStructure();
    out << item.id << item.properties;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuProperties& item) {
    in.beginStructure();
    in >> item.id >> item.properties;
    in.endStructure();
    return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuRemoved& item) {
    out.beginStructure();
    out << item.id << item.names;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuRemoved& item) {
    in.beginStructure();
    in >> item.id >> item.names;
    in.endStructure();
    return in;
}
// The fields go in the order of the structure's signature, and both directions must use the same
// order.
QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuEvent& event) {
    out.beginStructure();
    out << event.id << event.eventId << event.data << event.timestamp;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuEvent& event) {
    in.beginStructure();
    in >> event.id >> event.eventId >> event.data >> event.timestamp;
    in.endStructure();
    return in;
}

namespace {

// Also by name: QtDBus finds the types of the exported methods by the names they are declared
// with.
void RegisterTypes() {
    // The static local runs the lambda only once, however many menus are made.
    static const bool registered = [] {
        qRegisterMetaType<TDBusMenuPropertiesList>("TDBusMenuPropertiesList");
        qRegisterMetaType<TDBusMenuRemovedList>("TDBusMenuRemovedList");
        qRegisterMetaType<TDBusMenuEventList>("TDBusMenuEventList");
        qDBusRegisterMetaType<TDBusMenuLayout>();
        qDBusRegisterMetaType<TDBusMenuProperties>();
        qDBusRegisterMetaType<TDBusMenuPropertiesList>();
        qDBusRegisterMetaType<TDBusMenuRemoved>();
        qDBusRegisterMetaType<TDBusMenuRemovedList>();
        qDBusRegisterMetaType<TDBusMenuEvent>();
        qDBusRegisterMetaType<TDBusMenuEventList>();
        qDBusRegisterMetaType<QList<int>>();
        return true;
    }();
    (void)registered;
}

// Properties left out have the interface's defaults: a standard, enabled, visible item.
QVariantMap Properties(const TCapturedItem& item, bool topLevel, const QStringList& names) {
    // The top level gets only children-display. A line below it is a separator, any other item
    // gets its label, and items with children are marked as submenus. With no names every property
    // is returned; otherwise only the asked names that exist, and unknown ones are dropped.
    QVariantMap all;
    if (item.IsLine() && !topLevel) {
        all.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        if (!topLevel) all.insert(QStringLiteral("label"), DBusMenuLabel(item.Caption));
        if (!item.Items.empty() || topLevel)
            all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    }
    if (names.isEmpty()) return all;
    QVariantMap asked;
    for (const QString& name : names) {
        if (all.contains(name)) asked.insert(name, all.value(name));
    }
    return asked;
}

const TCapturedItem* FindIn(const TCapturedItem& item, int id) {
    // A depth-first search that returns the first item whose Command equals id, so if two items
    // share a command number the earlier one wins.
    if (static_cast<int>(item.Command) == id) return &item;
    for (const TCapturedItem& child : item.Items) {
        if (const TCapturedItem* found = FindIn(child, id)) return found;
    }
    return nullptr;
}

}  // namespace

// Converts the menu's "&" mnemonics to the interface's "_" form and doubles literal underscores:
// "&Save_As" becomes "_Save__As", "A&&B" becomes "A&B", and a trailing "&" is dropped.
QString DBusMenuLabel(const AnsiString& caption) {
    const QString text = ToQString(caption);
    QString label;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'_') {
            label += QStringLiteral("__");
        } else if (c != u'&') {
            label += c;
        } else if (i + 1 < text.size()) {
            // "&&" is a plain "&"; "&x" marks x.
            const QChar next = text.at(++i);
            if (next == u'&') {
                label += u'&';
            } else {
                label += u'_';
                label += next == u'_' ? QStringLiteral("__") : QString(next);
            }
        }
    }
    return label;
}

TDBusMenuLayout DBusMenuLayout(const TCapturedItem& item, int depth, const QStringList& names) {
    TDBusMenuLayout layout{
        static_cast<int>(item.Command), Properties(item, item.Command == 0, names), {}};
    // A depth of 0 gives the item alone, a negative depth gives the whole subtree, and depth n
    // stops n levels down: depth 1 gives direct children with no grandchildren.
    if (depth == 0) return layout;
    for (const TCapturedItem& child : item.Items)
        layout.children.append(DBusMenuLayout(child, depth < 0 ? depth : depth - 1, names));
    return layout;
}

TDBusMenu::TDBusMenu(const QDBusConnection& bus, const QString& path, TCapture capture)
    : bus_(bus), path_(path), capture_(std::move(capture)) {
    RegisterTypes();
    // Slots, signals and properties are exported as they are declared, which is why RegisterTypes
    // must run first.
    bus_.registerObject(path_, this,
                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                            QDBusConnection::ExportAllProperties);
}

TDBusMenu::~TDBusMenu() {
    bus_.unregisterObject(path_);
}

std::optional<bool> TDBusMenu::Recapture() {
    const QPointer<TDBusMenu> alive(this);
    // Copying capture_ keeps the function alive even if the call destroys this menu, and the
    // QPointer reveals that case. The result is nullopt when the menu was destroyed, false when
    // the menu is unchanged, and true with a new revision when it changed. An empty capture counts
    // as an empty menu.
    const TCapture capture = capture_;
    TCapturedMenu menu = capture().value_or(TCapturedMenu{});
    if (!alive) return std::nullopt;
    if (menu == menu_) return false;
    menu_ = std::move(menu);
    ++revision_;
    return true;
}

const TCapturedItem* TDBusMenu::Find(int id) const {
    return FindIn(menu_.Root, id);
}

void TDBusMenu::NoSuchItem(int id) {
    // An error reply is sent only to a caller on the bus; a direct call just gets the default
    // result.
    if (calledFromDBus())
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("The menu has no item %1").arg(id));
}

uint TDBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                          TDBusMenuLayout& layout) {
    // Revision 0 is returned when the menu was destroyed while it was being captured.
    if (!Recapture().has_value()) return 0;
    const TCapturedItem* parent = Find(parentId);
    if (!parent) {
        NoSuchItem(parentId);
        return 0;
    }
    layout = DBusMenuLayout(*parent, recursionDepth, propertyNames);
    return revision_;
}

TDBusMenuPropertiesList TDBusMenu::GetGroupProperties(const QList<int>& ids,
                                                      const QStringList& propertyNames) {
    TDBusMenuPropertiesList answer;
    // Unknown ids are skipped without an error, so the answer may hold fewer entries than ids.
    for (const int id : ids) {
        if (const TCapturedItem* item = Find(id))
            answer.append({id, Properties(*item, id == 0, propertyNames)});
    }
    return answer;
}

QDBusVariant TDBusMenu::GetProperty(int id, const QString& name) {
    const TCapturedItem* item = Find(id);
    if (!item) {
        NoSuchItem(id);
        return {};
    }
    const QVariantMap properties = Properties(*item, id == 0, {name});
    // A property the item does not have gives an error reply and an empty variant.
    if (properties.isEmpty() && calledFromDBus())
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("The item has no property %1").arg(name));
    return QDBusVariant(properties.value(name));
}

bool TDBusMenu::Handle(int id, const QString& eventId) {
    const TCapturedItem* item = Find(id);
    if (!item) return false;
    // Only an item that does something when chosen has a command for the menu's window.
    if (eventId == QLatin1String("clicked") && id != 0 && !item->IsLine() && item->Items.empty())
        WindowSystem().Post(menu_.Window, backend::message::Command, item->Command, 0);
    return true;
}

void TDBusMenu::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    if (!Handle(id, eventId)) NoSuchItem(id);
}

QList<int> TDBusMenu::EventGroup(const TDBusMenuEventList& events) {
    QList<int> idErrors;
    for (const TDBusMenuEvent& event : events) {
        // The ids of events whose item could not be found are returned.
        if (!Handle(event.id, event.eventId)) idErrors.append(event.id);
    }
    return idErrors;
}

bool TDBusMenu::AboutToShow(int id) {
    const std::optional<bool> changed = Recapture();
    if (!changed) return false;
    // A changed menu is announced with LayoutUpdated for the top level before the id is checked;
    // the return value tells the host whether it must fetch the layout again.
    if (*changed) emit LayoutUpdated(revision_, 0);
    if (!Find(id)) NoSuchItem(id);
    return *changed;
}

QList<int> TDBusMenu::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    const std::optional<bool> changed = Recapture();
    if (!changed) return {};
    if (*changed) emit LayoutUpdated(revision_, 0);
    QList<int> updatesNeeded;
    // Unknown ids go to idErrors whether or not the menu changed; the known ones are returned as
    // needing an update only when it changed.
    for (const int id : ids) (Find(id) ? updatesNeeded : idErrors).append(id);
    return *changed ? updatesNeeded : QList<int>{};
}
