// The component model and the description loader: ownership, file-order writes, nested objects,
// object properties, references, handlers, and errors that name the place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Loader.h"

namespace {

// Each test component appends what it saw here, and destructors append too, so the order of
// destruction can be checked. The fixture's SetUp clears it, so each test starts from an empty
// journal.
std::vector<std::string> journal;  // what the test components saw, in order

// Handles only Height and hands any other name to TPersistent. A "Sub.Height" line therefore shows
// up as "Sub.Height=..." in the journal, never as a write on the widget.
class TSub : public TPersistent {
    ZELMAR_CLASS(TSub)
  public:
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override {
        if (name == "Height") {
            journal.push_back("Sub.Height=" + std::to_string(value.AsInteger()));
            return true;
        }
        return TPersistent::WriteProperty(name, value, reader);
    }
};

// Takes one property of each kind the loader produces: string, boolean, enumeration, set,
// component reference and both handler signatures.
class TWidget : public TComponent {
    ZELMAR_CLASS(TWidget)
  public:
    explicit TWidget(TComponent* owner) : TComponent(owner) {}
    ~TWidget() override { journal.push_back("~" + Name()); }

    TSub Sub;
    TWidget* Buddy = nullptr;
    TComponent* Parent = nullptr;
    TNotifyEvent OnClick;
    TMouseEvent OnMouse;
    AnsiString Caption;

    // The loader resolves a dotted name such as "Sub.Height" through this method. For "Nope" the
    // base class is asked, and the error case expects "no such object property" from that path.
    TPersistent* PropertyObject(const AnsiString& name) override {
        return name == "Sub" ? &Sub : TComponent::PropertyObject(name);
    }
    // The loader passes the enclosing object here: First gets the root, and Inner gets First, even
    // though the root owns both.
    void SetParentComponent(TComponent* parent) override { Parent = parent; }
    // Returns true for the names it takes. Any other name falls through to TComponent, which the
    // error cases expect to reject "Colour" as an unknown property of TWidget.
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override {
        if (name == "Caption") {
            Caption = value.AsString();
        } else if (name == "Sub") {
            journal.push_back("Sub written");
        } else if (name == "Enabled") {
            journal.push_back(Name() + ".Enabled=" + (value.AsBoolean() ? "1" : "0"));
        } else if (name == "Align") {
            // The value is the identifier's index in the given list, so "alClient" gives 2.
            journal.push_back(
                Name() + ".Align=" + std::to_string(value.AsEnum({"alNone", "alTop", "alClient"})));
        } else if (name == "Style") {
            // Logs only how many identifiers the set holds, so "[fsBold, fsItalic]" gives 2.
            journal.push_back(Name() + ".Style=" + std::to_string(value.Items.size()));
        } else if (name == "Buddy") {
            // The assignment is deferred to the callback, so "Buddy = Second" can name a component
            // declared later in the text. A name that never turns up gives "no component named
            // Ghost".
            reader.ReferTo(value, [this](TComponent* c) { Buddy = dynamic_cast<TWidget*>(c); });
        } else if (name == "OnClick") {
            // Looks up the method the root published under the given name. Binding FirstClick to
            // the mouse event is expected to fail with "wrong signature".
            OnClick = reader.Handler<TNotifyEvent>(value);
        } else if (name == "OnMouse") {
            OnMouse = reader.Handler<TMouseEvent>(value);
        } else {
            return TComponent::WriteProperty(name, value, reader);
        }
        return true;
    }
    // Logs before delegating. The test expects every Loaded call after all property writes, in
    // creation order.
    void Loaded() override {
        journal.push_back(Name() + " loaded");
        TComponent::Loaded();
    }
};

// The class the text's root must name. Its published First and Second receive the components of
// those names, and its methods can be bound to events by name.
class TRootModule : public TComponent {
    ZELMAR_CLASS(TRootModule)
  public:
    // Registration happens in the constructor, so the handlers already exist when TReader resolves
    // them during Read.
    explicit TRootModule(TComponent* owner) : TComponent(owner) {
        PublishMethod("FirstClick", &TRootModule::FirstClick);
        PublishMethod("Mouse", &TRootModule::Mouse);
    }
    ZELMAR_PUBLISHED(TWidget, First);
    ZELMAR_PUBLISHED(TWidget, Second);
    void FirstClick(TObject* sender) { journal.push_back("click " + Name(sender)); }
    void Mouse(TObject*, TMouseButton, TShiftState, int x, int) {
        journal.push_back("mouse " + std::to_string(x));
    }
    // Assumes the sender is a TComponent, which holds for the widgets that raise these events
    // here.
    static std::string Name(TObject* o) { return static_cast<TComponent*>(o)->Name(); }
};

class Loader : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    // The file name passed here is the prefix of every error message, as in "test.desc:3:".
    void Read(const std::string& text) { TReader(root, "test.desc").Read(text); }
    TRootModule root{nullptr};
};

TEST_F(Loader, CreatesOwnedComponentsAndWritesInFileOrder) {
    Read(R"(object Root: TRootModule
  object First: TWidget
    Enabled = True
    Sub.Height = -11
    Caption = 'It''s '#233't'#233
    Align = alClient
    Style = [fsBold, fsItalic]
    Buddy = Second
    OnClick = FirstClick
    OnMouse = Mouse
    object Inner: TWidget
      Enabled = False
    end
  end
  // a comment
  object Second: TWidget
  end
end
)");
    // Inner sits inside First in the text, yet all three components, Inner included, are owned by
    // the root.
    ASSERT_EQ(root.ComponentCount(), 3);
    ASSERT_NE(root.First, nullptr);
    ASSERT_NE(root.Second, nullptr);
    EXPECT_EQ(root.First->Owner(), &root);
    // In 'It''s ' the doubled quote stands for one quote, and each #233 adds byte 0xE9, so the
    // pieces join into a single string.
    EXPECT_EQ(root.First->Caption, "It's \xe9t\xe9");
    EXPECT_EQ(root.First->Buddy, root.Second);  // a reference to a later component
    auto* inner = dynamic_cast<TWidget*>(root.FindComponent("Inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Owner(), &root);
    EXPECT_EQ(inner->Parent, root.First);
    EXPECT_EQ(root.First->Parent, &root);
    // Loading must leave csLoading cleared once Read returns.
    EXPECT_FALSE(root.First->ComponentState().Contains(csLoading));
    // The sub-object is written into, never the property that holds it.
    EXPECT_THAT(journal, ::testing::ElementsAre("First.Enabled=1", "Sub.Height=-11",
                                                "First.Align=2", "First.Style=2", "Inner.Enabled=0",
                                                "First loaded", "Inner loaded", "Second loaded"));
    // Clears the journal so that only what the handlers themselves log is compared.
    journal.clear();
    root.First->OnClick(root.First);
    root.First->OnMouse(root.First, mbRight, {}, 7, 8);
    EXPECT_THAT(journal, ::testing::ElementsAre("click First", "mouse 7"));
}

// The early reset deletes b directly, so "~b" comes first. Leaving the scope then destroys c
// before a, the last created first, and b is neither counted nor destroyed a second time.
TEST_F(Loader, OwnerDestroysItsComponentsLastFirstAndForgetsOnesDestroyedEarlier) {
    {
        TRootModule owner(nullptr);
        auto* a = NewComponent<TWidget>(&owner);
        a->SetName("a");
        auto* b = NewComponent<TWidget>(&owner);
        b->SetName("b");
        auto* c = NewComponent<TWidget>(&owner);
        c->SetName("c");
        std::unique_ptr<TWidget> early(b);
        early.reset();
        EXPECT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(owner.FindComponent("b"), nullptr);
    }
    EXPECT_THAT(journal, ::testing::ElementsAre("~b", "~c", "~a"));
}

// The name becomes the test's suffix, and the message need only appear inside the error.
struct BadCase {
    const char* name;
    const char* text;
    const char* message;  // expected inside the error
};

class LoaderErrors : public Loader, public ::testing::WithParamInterface<BadCase> {};

// FAIL is reached only if Read returns normally. An exception other than EReadError escapes and
// fails the test as well.
TEST_P(LoaderErrors, NameTheFileLineAndProperty) {
    try {
        Read(GetParam().text);
        FAIL() << "no error raised";
    } catch (const EReadError& e) {
        EXPECT_THAT(e.Message(), ::testing::HasSubstr(GetParam().message));
    }
}

// Messages have the form file:line: Object.Property: problem. Several texts stop before their
// closing "end", so the reader must raise the property's error before it reaches the end of input.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        BadCase{"UnknownProperty",
                "object Root: TRootModule\n  object First: TWidget\n    Colour = 3\n  end\nend\n",
                "test.desc:3: First.Colour: unknown property of TWidget"},
        BadCase{"UnknownClass", "object Root: TRootModule\n  object X: TNoSuchClass\n  end\nend\n",
                "test.desc:2: X: unknown class TNoSuchClass"},
        BadCase{"WrongKind",
                "object Root: TRootModule\n  object First: TWidget\n    Enabled = 1\n  end\nend\n",
                "test.desc:3: First.Enabled: expected True or False"},
        BadCase{"UnknownObjectProperty",
                "object Root: TRootModule\n  object First: TWidget\n    Nope.Height = 1\n",
                "test.desc:3: First.Nope.Height: no such object property"},
        BadCase{"UnknownHandler",
                "object Root: TRootModule\n  object First: TWidget\n    OnClick = Missing\n",
                "test.desc:3: First.OnClick: the root publishes no handler 'Missing'"},
        BadCase{"HandlerSignature",
                "object Root: TRootModule\n  object First: TWidget\n    OnMouse = FirstClick\n",
                "wrong signature"},
        BadCase{
            "UnresolvedReference",
            "object Root: TRootModule\n  object First: TWidget\n    Buddy = Ghost\n  end\nend\n",
            "test.desc:3: First.Buddy: no component named Ghost"},
        BadCase{"UnterminatedString",
                "object Root: TRootModule\n  object First: TWidget\n    Caption = 'open\n",
                "test.desc:3: First.Caption: unterminated string"},
        BadCase{"RootClass", "object Root: TOther\nend\n",
                "test.desc:1: Root: the root is a TRootModule"},
        BadCase{"MissingEnd", "object Root: TRootModule\n  object First: TWidget\n  end\n",
                "missing 'end' of Root"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
