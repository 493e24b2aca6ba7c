// The yardstick for the tray's memory: a bare Qt 6 program showing one QSystemTrayIcon with the
// picture given on the command line. Says "ready" when the icon is up; ends when stdin closes.
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: bare_tray <icon file>\n";
        return 2;
    }
    QSystemTrayIcon tray(QIcon(QString::fromLocal8Bit(argv[1])));
    tray.setToolTip("Bare tray icon");
    tray.show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) QApplication::quit();
    });
    std::cout << "ready" << std::endl;
    return QApplication::exec();
}
