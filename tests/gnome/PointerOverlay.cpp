// The app's pointer overlay as an X11 client (Qt's xcb, through XWayland on GNOME): for every
// "X,Y" argument (layout pixels, y downwards) a half-transparent red pointer centred there, one
// window per screen as the app shows it. With "--ink" first, the highlighter's ink instead: one
// stroke through the points. "ready" on standard output once shown.
#include "overlay/SLInkLayer.h"
#include "overlay/SLPointerWindowController.h"
#include "overlay/SLScreen.h"
#include "overlay/SLScreenCache.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && QString(argv[1]) == QLatin1String("--ink")) {
        static SLInkLayer ink;
        for (int i = 2; i < argc; ++i) {
            const QStringList place = QString(argv[i]).split(',');
            if (place.size() != 2)
                return 2;
            const QPointF point = SLFlippedPoint(QPointF(place[0].toDouble(), place[1].toDouble()));
            i == 2 ? ink.beginStroke(point) : ink.extendStroke(point);
        }
        ink.endStroke();
        argc = 1;
    }
    QImage picture(70, 70, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(255, 0, 0, 128));
    std::vector<std::unique_ptr<SLPointerWindowController>> controllers;
    for (int i = 1; i < argc; ++i) {
        const QStringList place = QString(argv[i]).split(',');
        if (place.size() != 2)
            return 2;
        for (const SLScreenRef& screen : SLScreenCache::sharedInstance().allScreens()) {
            auto& controller = controllers.emplace_back(std::make_unique<SLPointerWindowController>());
            controller->setPointerImage(picture);
            controller->setPointerSizeLevel(2);
            controller->showOnScreen(screen);
            controller->setPointerCenter(SLFlippedPoint(QPointF(place[0].toDouble(), place[1].toDouble())));
        }
    }
    QTimer::singleShot(500, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.exec();
}
