// The tray menu as a StatusNotifierItem host reads it over D-Bus: captions as labels, the layout
// of a captured menu, the chosen item's command reaching the menu, and a menu that changed
// before the host showed it.
#include "platform/backends/qt/QtDBusMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// A single & marks the access key and becomes _, a doubled && becomes a literal &, a literal _ is
// doubled, and a lone trailing & is dropped. For example, "&_x" gives "_" for the marker, then
// "__" for the underscore, then "x", which makes "___x". Windows-1252 bytes come out as Unicode
// characters.
TEST(DBusMenuLabel, AccessKeysAndUnderscores) {
    const struct {
        const char* caption;
        const char* label;
    } cases[] = {
        {"&Close", "_Close"},
        {"Router IP address...", "Router IP address..."},
        {"Save && &quit", "Save & _quit"},
        {"log_file", "log__file"},
        {"&_x", "___x"},
        {"end&", "end"},
        {"\xe9t\xe9 &\xe0", "\u00e9t\u00e9 _\u00e0"},  // Windows-1252 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(DBusMenuLabel(c.caption).toStdString(), c.label) << c.caption;
}

// The item's properties as "name=value" in name order, and its children's after ">".
std::string Render(const TDBusMenuLayout& layout) {
    // The text is still just "(" before the first property, so only later properties get a leading
    // space. Properties come out in the map's key order.
    std::string text = "(";
    for (auto it = layout.properties.begin(); it != layout.properties.end(); ++it)
        text += (text.size() > 1 ? " " : "") + it.key().toStdString() + "=" +
                it.value().toString().toStdString();
    // The " >" appears even when the item has no properties, as in "( > ...)" for a root asked
    // only for labels.
    if (!layout.children.isEmpty()) text += " >";
    for (const TDBusMenuLayout& child : layout.children) text += " " + Render(child);
    return text + ")";
}

class DBusMenuTest : public ::testing::Test {
  protected:
    // The menu is Open, a separator, and More with a submenu of two items. All of them are owned
    // by owner, so they are destroyed with it.
    void SetUp() override {
        Application.Initialize();
        owner = std::make_unique<TComponent>(nullptr);
        menu = NewComponent<TPopupMenu>(owner.get());
        open = Add(menu->Items(), "&Open");
        line = Add(menu->Items(), "-");
        more = Add(menu->Items(), "&More");
        first = Add(more, "A_b");
        second = Add(more, "&&c");
    }
    TMenuItem* Add(TMenuItem* parent, const char* caption) {
        TMenuItem* item = NewComponent<TMenuItem>(owner.get());
        item->Caption = caption;
        // Recording the raw caption shows which item's command actually arrived.
        item->OnClick = [this, caption](TObject*) { clicked.push_back(caption); };
        parent->Add(item);
        return item;
    }
    // What the host gets: the menu as popping it up would show it.
    std::optional<TCapturedMenu> Capture() {
        // The capture object must exist while Popup runs; Menu() then gives what was captured.
        TPopupCapture capture;
        menu->Popup(10, 20);
        return capture.Menu();
    }
    // D-Bus item ids are the items' command numbers, and the root is always id 0.
    static int Id(const TMenuItem* item) { return static_cast<int>(item->Command()); }

    std::unique_ptr<TComponent> owner;
    TPopupMenu* menu;
    TMenuItem *open, *line, *more, *first, *second;
    Strings clicked;
};

TEST_F(DBusMenuTest, LayoutOfACapturedMenu) {
    const std::optional<TCapturedMenu> captured = Capture();
    ASSERT_TRUE(captured);
    // A depth of -1 takes every level, and an empty property list takes every property.
    const TDBusMenuLayout all = DBusMenuLayout(captured->Root, -1, {});
    EXPECT_EQ(Render(all),
              "(children-display=submenu > (label=_Open) (type=separator)"
              " (children-display=submenu label=_More > (label=A__b) (label=&c)))");
    EXPECT_EQ(all.id, 0);
    ASSERT_EQ(all.children.size(), 3);
    EXPECT_EQ(all.children[0].id, Id(open));
    EXPECT_EQ(all.children[1].id, Id(line));
    EXPECT_EQ(all.children[2].id, Id(more));
    EXPECT_EQ(all.children[2].children[1].id, Id(second));

    // Depth 1 stops at the root's children. Asking only for "label" drops children-display and
    // type, so the separator renders as "()".
    EXPECT_EQ(Render(DBusMenuLayout(captured->Root, 1, {QStringLiteral("label")})),
              "( > (label=_Open) () (label=_More))");
    // Depth 0 on a submenu gives only its own properties; children-display still says submenu.
    EXPECT_EQ(Render(DBusMenuLayout(captured->Root.Items[2], 0, {})),
              "(children-display=submenu label=_More)");
}

TEST_F(DBusMenuTest, OnlyAClickOnACommandReachesTheMenu) {
    TDBusMenu exported(QDBusConnection(QStringLiteral("not connected")), QStringLiteral("/MenuBar"),
                       [this] { return Capture(); });
    TDBusMenuLayout layout;
    exported.GetLayout(0, -1, {}, layout);
    // The root, the separator, the submenu and an unknown id each take a click without effect, and
    // a hover is not a click either. Messages are processed before the check because clicks arrive
    // through the message queue.
    for (const int id : {0, Id(line), Id(more), 999999}) exported.Event(id, "clicked", {}, 0);
    exported.Event(Id(open), "hovered", {}, 0);
    Application.ProcessMessages();
    EXPECT_THAT(clicked, IsEmpty());

    exported.Event(Id(second), "clicked", {}, 0);
    // EventGroup returns only the ids it could not find; the known click in the same group still
    // goes through.
    const QList<int> errors =
        exported.EventGroup({{Id(open), "clicked", {}, 0}, {999999, "clicked", {}, 0}});
    EXPECT_THAT(errors, ElementsAre(999999));
    Application.ProcessMessages();
    EXPECT_THAT(clicked, ElementsAre("&&c", "&Open"));
}

TEST_F(DBusMenuTest, AMenuChangedBeforeShowingIsReadAgain) {
    bool popsUp = true;
    TDBusMenu exported(QDBusConnection(QStringLiteral("not connected")), QStringLiteral("/MenuBar"),
                       [&] { return popsUp ? Capture() : std::nullopt; });
    std::vector<uint> updates;
    // Packs both values into one number. A parent of 0 leaves just the revision.
    QObject::connect(&exported, &TDBusMenu::LayoutUpdated, [&](uint revision, int parent) {
        updates.push_back(revision + 1000 * parent);
    });
    TDBusMenuLayout layout;
    const uint revision = exported.GetLayout(0, -1, {}, layout);
    // Capturing again gave the same layout, so nothing is signalled and false is returned.
    EXPECT_FALSE(exported.AboutToShow(0));
    EXPECT_THAT(updates, IsEmpty());

    open->Caption = "&Opened";
    // The changed caption makes the capture differ, so the revision goes up by one for the root.
    EXPECT_TRUE(exported.AboutToShow(0));
    EXPECT_THAT(updates, ElementsAre(revision + 1));
    EXPECT_EQ(exported.GetLayout(Id(open), 0, {}, layout), revision + 1);
    EXPECT_EQ(Render(layout), "(label=_Opened)");

    // A right click that pops nothing up leaves the host an empty menu.
    popsUp = false;
    // GetLayout captures again. With no popup the root is empty, which is also a change, so the
    // revision rises once more.
    EXPECT_EQ(exported.GetLayout(0, -1, {}, layout), revision + 2);
    EXPECT_EQ(Render(layout), "(children-display=submenu)");
}

}  // namespace
