// The real input and login dialogs over Qt, driven as a user would: keys into the fields, the
// buttons, Enter and Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/backends/qt/QtBackends.h"
#include "platform/controls/Dialogs.h"
#include "platform/winapi/LoginPrompt.h"

namespace {
// Creates one QApplication for all the tests before any runs, and destroys it after the last.
class QtApplication : public testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    // QApplication keeps references to argc and argv, so they are members that live as long as it
    // does.
    int argc_ = 1;
    // Twelve letters plus the terminator fill the thirteen bytes.
    char name_[13] = "Dialogs_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};
// GoogleTest owns the environment.
testing::Environment* const qtApplication = testing::AddGlobalTestEnvironment(new QtApplication);

using TAction = std::function<void(QDialog&)>;

// Runs act on the modal dialog once it is open. A dialog that is still open after five
// seconds is cancelled, so that a fault fails the test instead of hanging it.
class DialogDriver {
  public:
    // A zero-delay single shot fires only once an event loop runs. Here that is the modal dialog's
    // own loop, because InputQuery blocks after the driver is built. Using guard_ as the context
    // drops the call if the driver is destroyed first.
    explicit DialogDriver(TAction act) {
        QTimer::singleShot(0, &guard_, [act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT returns only from this lambda, so act is skipped.
            ASSERT_NE(dialog, nullptr) << "no modal dialog open";
            act(*dialog);
        });
        watchdog_.setSingleShot(true);
        // Rejecting makes the dialog's exec return, so the call under test finishes and the test
        // reports the failure.
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "dialog left open";
                dialog->reject();
            }
        });
        // The watchdog belongs to the driver, so it stops when the driver goes out of scope.
        watchdog_.start(5000);
    }

  private:
    QObject guard_;
    QTimer watchdog_;
};

QLineEdit& Field(QDialog& dialog, const char* name) {
    auto* edit = dialog.findChild<QLineEdit*>(name);
    // Throwing, instead of returning null, makes a renamed field fail loudly.
    if (!edit) throw std::runtime_error(std::string("no field ") + name);
    return *edit;
}

QPushButton& Button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    // Takes the first button box found in the dialog.
    return *dialog.findChild<QDialogButtonBox*>()->button(which);
}

const AnsiString preset = "127.0.0.9";

TEST(InputQueryDialog, ShowsCaptionPromptAndThePresetSelected) {
    const TOverride dialog(InputQuerySeam(), MakeQtInputQuery());
    AnsiString value = preset;
    DialogDriver driver([](QDialog& dialog) {
        // The caption is passed in as Windows-1252 bytes (E9 for é) and must appear as Unicode é.
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Can't sent request to url caf\xC3\xA9"));
        const auto labels = dialog.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0]->text(), "router ip address");
        QLineEdit& edit = Field(dialog, "Value");
        EXPECT_EQ(edit.text(), "127.0.0.9");
        EXPECT_EQ(edit.selectedText(), "127.0.0.9");
        EXPECT_EQ(edit.maxLength(), 255);
        // As the default button, OK is what Enter triggers.
        EXPECT_TRUE(Button(dialog, QDialogButtonBox::Ok).isDefault());
        const QPoint centre = dialog.screen()->geometry().center();
        // Within the width of a window frame, which the window system may add after placing.
        EXPECT_LE((dialog.geometry().center() - centre).manhattanLength(), 16);
        QTest::keyClick(&edit, Qt::Key_Escape);
    });
    // Esc rejects the dialog: InputQuery returns false and leaves the value untouched.
    EXPECT_FALSE(InputQuery("Can't sent request to url caf\xE9", "router ip address", value));
    EXPECT_EQ(value, preset);
}

// Holds the test name, the driver's actions, and the expected result and value.
struct Answer {
    const char* name;
    TAction act;
    bool result;
    AnsiString value;
};

// Makes GoogleTest print the case name instead of the struct's bytes.
void PrintTo(const Answer& a, std::ostream* os) {
    *os << a.name;
}

class InputQueryAnswer : public testing::TestWithParam<Answer> {};

TEST_P(InputQueryAnswer, GivesTheResultAndTheValue) {
    const TOverride dialog(InputQuerySeam(), MakeQtInputQuery());
    AnsiString value = preset;
    DialogDriver driver(GetParam().act);
    EXPECT_EQ(InputQuery("Please enter router ip address", "router ip address", value),
              GetParam().result);
    EXPECT_EQ(value, GetParam().value);
}

// Types text as key presses that carry the characters, beyond ASCII too.
void Type(QLineEdit& edit, const QString& text) {
    for (const QChar c : text) {
        // Key code 0 with the text set makes the field insert the text itself, whatever the
        // character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &release);
    }
}

void Type(QDialog& dialog, const QString& text) {
    Type(Field(dialog, "Value"), text);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, InputQueryAnswer,
    testing::Values(Answer{"EnterTakesTheTypedTextInPlaceOfTheSelection",
                           [](QDialog& d) {
                               // The preset is selected when the dialog opens, so the typed text
                               // replaces it.
                               Type(d, "127.0.0.5/x");
                               QTest::keyClick(&Field(d, "Value"), Qt::Key_Return);
                           },
                           true, "127.0.0.5/x"},
                    Answer{"OkKeepsThePreset",
                           [](QDialog& d) {
                               QTest::mouseClick(&Button(d, QDialogButtonBox::Ok), Qt::LeftButton);
                           },
                           true, preset},
                    Answer{"EmptyTextIsAnAnswer",
                           [](QDialog& d) {
                               // Delete removes the selected preset, leaving an empty field.
                               // Key_Enter (keypad) accepts just as Return does.
                               QTest::keyClick(&Field(d, "Value"), Qt::Key_Delete);
                               QTest::keyClick(&Field(d, "Value"), Qt::Key_Enter);
                           },
                           true, ""},
                    Answer{"AtMost255Characters",
                           [](QDialog& d) {
                               // 300 characters are typed, but the field's maximum length of 255
                               // cuts the value to 255.
                               Type(d, QString(300, 'a'));
                               QTest::keyClick(&Field(d, "Value"), Qt::Key_Return);
                           },
                           true, AnsiString(255, 'a')},
                    Answer{"WindowsCharacters",
                           [](QDialog& d) {
                               // é and € are typed as Unicode and must come back as Windows-1252
                               // bytes E9 and 80.
                               Type(d, QString::fromUtf8("r\xC3\xA9seau\xE2\x82\xAC"));
                               QTest::keyClick(&Field(d, "Value"), Qt::Key_Return);
                           },
                           true, "r\xE9seau\x80"},
                    Answer{"EscapeLeavesTheValue",
                           [](QDialog& d) {
                               Type(d, "127.0.0.5");
                               QTest::keyClick(&Field(d, "Value"), Qt::Key_Escape);
                           },
                           false, preset},
                    Answer{"CancelLeavesTheValue",
                           [](QDialog& d) {
                               Type(d, "127.0.0.5");
                               QTest::mouseClick(&Button(d, QDialogButtonBox::Cancel),
                                                 Qt::LeftButton);
                           },
                           false, preset},
                    Answer{"ClosingLeavesTheValue",
                           [](QDialog& d) {
                               Type(d, "127.0.0.5");
                               // Closing the window counts as a cancel, so the preset is kept.
                               d.close();
                           },
                           false, preset}),
    [](const auto& info) { return info.param.name; });

// An address from the command line may be longer than what can be typed.
TEST(InputQueryDialog, ALongerPresetIsShownWholeAndKeptWholeOnOk) {
    const TOverride dialog(InputQuerySeam(), MakeQtInputQuery());
    const AnsiString longAddress = "127.0.0.9/" + AnsiString(290, 'p');
    AnsiString value = longAddress;
    DialogDriver driver([](QDialog& dialog) {
        QLineEdit& edit = Field(dialog, "Value");
        EXPECT_EQ(edit.text().size(), 300);
        EXPECT_EQ(edit.selectedText().size(), 300);
        QTest::keyClick(&edit, Qt::Key_Return);
    });
    EXPECT_TRUE(InputQuery("Please enter router ip address", "router ip address", value));
    EXPECT_EQ(value, longAddress);
}

// A tray program often has no visible window; its dialog closing must not end its event loop.
TEST(InputQueryDialog, ClosingItDoesNotEndTheProgram) {
    const TOverride dialog(InputQuerySeam(), MakeQtInputQuery());
    QTimer ask;
    ask.setSingleShot(true);
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    // The dialog opens from inside the running exec loop, so closing it meets a live event loop.
    QObject::connect(&ask, &QTimer::timeout, [&stop] {
        DialogDriver driver([](QDialog& d) { d.close(); });
        AnsiString value = preset;
        InputQuery("Please enter router ip address", "router ip address", value);
        // The stop timer starts only after InputQuery returns. If closing the dialog had ended the
        // loop, exec would return before the exit with code 7 and the check on that code would
        // fail.
        stop.start(100);
    });
    ask.start(0);
    EXPECT_EQ(QApplication::exec(), 7);
}

// A click as the window system delivers it, so that it meets the dialogs' modality.
void Click(QWidget& widget) {
    // Sending the click to the window handle routes it through the window system path, where modal
    // blocking applies. A click sent straight to the widget would bypass that.
    QWidget& window = *widget.window();
    // The position is the widget's centre mapped into its window's coordinates.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      widget.mapTo(&window, widget.rect().center()));
}

// The tray icon (here a window standing in for it, as on an XEmbed tray) takes clicks under
// open dialogs; of nested dialogs only the newest takes input, so they close newest first.
TEST(InputQueryDialog, LeavesTheTrayIconUsableAndBlocksOnlyTheDialogsBeneath) {
    const TOverride dialog(InputQuerySeam(), MakeQtInputQuery());
    QPushButton icon("icon");
    icon.resize(32, 32);
    icon.show();
    int iconClicks = 0;
    QObject::connect(&icon, &QPushButton::clicked, [&] { ++iconClicks; });
    AnsiString outer = preset;
    AnsiString inner = preset;
    bool innerAnswer = false;
    DialogDriver outerDriver([&](QDialog& first) {
        // The icon takes a click while the first dialog is open.
        Click(icon);
        EXPECT_EQ(iconClicks, 1);
        // Built before the second dialog opens, so its zero-delay shot fires inside that dialog's
        // loop.
        DialogDriver innerDriver([&](QDialog& second) {
            // The first dialog's Cancel is blocked while the second is open, so the first stays
            // visible.
            Click(Button(first, QDialogButtonBox::Cancel));
            EXPECT_TRUE(first.isVisible());
            Click(icon);
            EXPECT_EQ(iconClicks, 2);
            // OK closes the second dialog, InputQuery returns, and only then is the first dialog's
            // OK clicked.
            Click(Button(second, QDialogButtonBox::Ok));
        });
        innerAnswer = InputQuery("Please enter router ip address", "router ip address", inner);
        Click(Button(first, QDialogButtonBox::Ok));
    });
    EXPECT_TRUE(InputQuery("Can't sent request to url 127.0.0.9", "router ip address", outer));
    EXPECT_TRUE(innerAnswer);
}

TEST(LoginDialog, MasksThePasswordAndGivesTheLoginOnOk) {
    const TOverride dialog(LoginPromptSeam(), MakeQtLoginPrompt());
    DialogDriver driver([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Router login");
        bool namesHost = false;
        // The host must appear in at least one of the labels.
        for (const auto* label : dialog.findChildren<QLabel*>())
            namesHost = namesHost || label->text().contains("127.0.0.9");
        EXPECT_TRUE(namesHost);
        QLineEdit& password = Field(dialog, "Password");
        EXPECT_EQ(password.echoMode(), QLineEdit::Password);
        // keyClicks is enough for ASCII. The é in the password goes through Type instead.
        QTest::keyClicks(&Field(dialog, "UserName"), "admin");
        Type(password, QString::fromUtf8("s\xC3\xA9same"));
        QTest::keyClick(&password, Qt::Key_Return);
    });
    const auto login = AskLogin(nullptr, "127.0.0.9");
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->UserName, "admin");
    // The password comes back as Windows-1252 bytes.
    EXPECT_EQ(login->Password, "s\xE9same");
}

TEST(LoginDialog, CancelGivesNoLogin) {
    const TOverride dialog(LoginPromptSeam(), MakeQtLoginPrompt());
    DialogDriver driver([](QDialog& dialog) {
        QTest::keyClicks(&Field(dialog, "UserName"), "admin");
        QTest::keyClicks(&Field(dialog, "Password"), "secret");
        QTest::mouseClick(&Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    // Cancel gives no login even though both fields were filled in.
    EXPECT_FALSE(AskLogin(nullptr, "127.0.0.9").has_value());
}
}  // namespace
