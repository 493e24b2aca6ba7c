// A small program for the end-to-end test: a tray icon with a menu, set up from a window
// description. It reads commands on stdin (ON, OFF, UNKNOWN: load that picture; destroy: free
// the tray icon; quit) and reports what happens on stdout, one line each.
#include <unistd.h>
#include <QSocketNotifier>
#include <iostream>
#include <memory>
#include <string>

#include "components/TrayIcon.h"
#include "platform/backends/SystemBackends.h"
#include "platform/controls/Forms.h"
#include "tests/support/DataModule.h"

namespace {
// Flushes each line with endl, so a test reading the pipe sees each report as soon as it happens
// rather than when the buffer fills.
void Say(const std::string& line) {
    std::cout << line << std::endl;
}
}  // namespace

class TProbe : public TDataModule {
    ZELMAR_CLASS(TProbe)
  public:
    // Publishes every handler under its name, so that the module's description can tie the menu
    // items and tray icon events to these methods when it is read.
    explicit TProbe(TComponent* owner) : TDataModule(owner) {
        PublishMethod("ProbeCreate", &TProbe::ProbeCreate);
        PublishMethod("Item1Click", &TProbe::Item1Click);
        PublishMethod("Item2Click", &TProbe::Item2Click);
        PublishMethod("TrayIcon1Click", &TProbe::TrayIcon1Click);
        PublishMethod("TrayIcon1RightClick", &TProbe::TrayIcon1RightClick);
    }

    ZELMAR_PUBLISHED(TPopupMenu, PopupMenu1);
    ZELMAR_PUBLISHED(TMenuItem, Item1);
    ZELMAR_PUBLISHED(TMenuItem, Line1);
    ZELMAR_PUBLISHED(TMenuItem, Item2);
    ZELMAR_PUBLISHED(TTrayIcon, TrayIcon1);

    void ProbeCreate(TObject*) { Say("ready"); }
    void Item1Click(TObject*) { Say("item1"); }
    void Item2Click(TObject*) { Say("item2"); }
    void TrayIcon1Click(TObject*) { Say("click"); }
    // Reports the point the right click carried, so the test can check the coordinates that reach
    // the handler, not only that one arrived.
    void TrayIcon1RightClick(TObject*, TMouseButton, TShiftState, int X, int Y) {
        Say("right " + std::to_string(X) + " " + std::to_string(Y));
    }

    // Any line other than the five commands is ignored without a report, so the test sees no
    // output for it.
    void Command(const std::string& command) {
        if (command == "ON" || command == "OFF" || command == "UNKNOWN") {
            TIcon icon;
            icon.SetHandle(LoadIcon(HInstance, command.c_str()));
            TrayIcon1->SetIcon(&icon);
            Say("icon " + command);
        } else if (command == "destroy") {
            // The unique_ptr takes the tray icon and reset deletes it at once, before "destroyed"
            // is written, so the report comes only after the icon is gone.
            std::unique_ptr<TTrayIcon> doomed(TrayIcon1);
            doomed.reset();
            Say("destroyed");
        } else if (command == "quit") {
            Application.Terminate();
        }
    }
};

TProbe* Probe = nullptr;

int main() {
    Application.Initialize();
    Application.Title = "Tray probe";
    UseSystemBackends();
    // CreateForm sets Probe and builds the module; the notifier below is only serviced once Run
    // starts, so no command reaches Probe while it is still null.
    Application.CreateForm(Probe);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        std::string line;
        // At end of input the notifier is disabled before Terminate, so the closed stdin does not
        // keep firing it while the program winds down.
        if (!std::getline(std::cin, line)) {
            input.setEnabled(false);
            Application.Terminate();
            return;
        }
        Probe->Command(line);
    });
    // Runs the event loop until Terminate, which comes from "quit" or from the end of stdin.
    Application.Run();
    return 0;
}
