// Takes one picture through the desktop portal, as the app does, and writes it to a file: run as
// the desktop's own user (the portal tells applications apart by their processes, and cannot look
// into another user's). Arguments: X Y WIDTH HEIGHT FILE, in layout pixels of two 1440x900
// monitors side by side. Prints "grabbed WxH" or "null".
#include "platform/gnome/SLPortalScreenGrabber.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 6)
        return 2;
    const QRect area(QString(argv[1]).toInt(), QString(argv[2]).toInt(), QString(argv[3]).toInt(),
                     QString(argv[4]).toInt());
    const QString file = argv[5];
    auto grabber = SLPortalScreenGrabber::create(QDBusConnection::sessionBus(), [] {
        return std::vector<QRect>{QRect(0, 0, 1440, 900), QRect(1440, 0, 1440, 900)};
    });
    if (!grabber) {
        std::printf("null\n");
        return 1;
    }
    grabber->grab(area, [file](QImage picture) {
        if (picture.isNull() || !picture.save(file))
            std::printf("null\n");
        else
            std::printf("grabbed %dx%d\n", picture.width(), picture.height());
        std::fflush(stdout);
        QCoreApplication::exit(picture.isNull() ? 1 : 0);
    });
    return app.exec();
}
