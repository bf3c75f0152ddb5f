// The program a headless KWin trusts (its desktop entry names it): it drives the session's real
// backends as the app chooses them (SLMakeSystemCursorInjector and its kin), one command a line on standard
// input, one answer a line on standard output. Run as the session's user (HeadlessKWin::startAsUser).
//   wait-kwin                 "ready" once KWin's screenshot service is up ("not ready" after 20 s)
//   session                   "session <describe>", "cursor <backend>", "keys <backend>",
//                             "grabber <backend>", "overlays yes|no"
//   move|press|drag|release X Y   the cursor, in layout pixels; "ok"
//   key KEY [MODIFIER...]     one key stroke; "ok" or "refused"
//   grab X Y W H FILE         a picture of the area saved as FILE (PNG); "grabbed W H" or "grab failed"
//   overlay X Y               a blue 64x64 overlay of this program at X Y on the first output; "ok"
//   time-grab X Y W H         "took MS WxH": how long the grabber took for the area
//   sync                      "synced" once KWin has handled every request sent before
#include "platform/kde/SLKWinScreenGrabber.h"
#include "platform/session/SLOverlaySurface.h"
#include "platform/session/SLSessionWayland.h"
#include "platform/session/SystemCursor.h"
#include "platform/session/SystemKeys.h"
#include "platform/session/SystemScreenGrabber.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void answer(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class Client {
  public:
    void handle(const QString& line) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        const QString& command = words.front();
        if (command == "wait-kwin")
            waitForKWin();
        else if (command == "session")
            session();
        else if (command == "move" || command == "press" || command == "drag" || command == "release")
            pointer(command, words);
        else if (command == "key")
            key(words.mid(1));
        else if (command == "grab" && words.size() == 6)
            grab(QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()), words[5]);
        else if (command == "overlay" && words.size() == 3)
            overlay(QPoint(words[1].toInt(), words[2].toInt()));
        else if (command == "time-grab" && words.size() == 5)
            timeGrab(QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()));
        else if (command == "sync")
            answer(SLSessionWaylandConnection() != nullptr && SLSessionWaylandConnection()->roundtrip()
                       ? "synced"
                       : "no sync");
        else
            answer("unknown " + command);
    }

  private:
    static void waitForKWin() {
        QElapsedTimer clock;
        clock.start();
        while (!SLKWinScreenGrabber::available() && clock.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer(SLKWinScreenGrabber::available() ? "ready" : "not ready");
    }

    static void session() {
        const SLSession& session = SLSession::current();
        const QString platform = QGuiApplication::platformName();
        const bool uinput = ::access("/dev/uinput", W_OK) == 0;
        // In the enums' order.
        const char* cursors[] = {"XTest", "WlrVirtualPointer", "KdeFakeInput", "GnomeRemoteDesktop", "UInput",
                                 "None"};
        const char* keys[] = {"XTest", "WlrVirtualKeyboard", "KdeFakeInput", "GnomeRemoteDesktop", "UInput",
                              "None"};
        const char* grabbers[] = {"Qt", "WlrScreencopy", "KWinScreenShot", "GnomePortal", "None"};
        answer(QStringLiteral("session %1; cursor %2; keys %3; grabber %4; overlays %5")
                   .arg(session.describe())
                   .arg(cursors[int(SLChooseCursorBackend(session, platform, false, uinput))])
                   .arg(keys[int(SLChooseKeyBackend(session, platform, false, uinput))])
                   .arg(grabbers[int(SLChooseGrabBackend(session, platform))])
                   .arg(SLInstallOverlaySurfaces() ? "yes" : "no"));
    }

    void pointer(const QString& command, const QStringList& words) {
        if (!pointer_) {
            pointer_ = SLMakeSystemCursorInjector();
            pointer_->open();
        }
        if (words.size() != 3) {
            answer("refused");
            return;
        }
        const QPointF at(words[1].toDouble(), words[2].toDouble());
        if (command == "move")
            pointer_->warp(at);
        else
            pointer_->post({command == "press"  ? SLMouseEvent::LeftMouseDown
                            : command == "drag" ? SLMouseEvent::LeftMouseDragged
                                                : SLMouseEvent::LeftMouseUp,
                            at});
        answer("ok");
    }

    void key(const QStringList& words) {
        if (!keyboard_)
            keyboard_ = SLMakeSystemKeyInjector();
        std::vector<std::string> modifiers;
        for (const QString& word : words.mid(1))
            modifiers.push_back(word.toStdString());
        answer(keyboard_ && !words.isEmpty() && keyboard_->sendKey(words.front().toStdString(), modifiers)
                   ? "ok"
                   : "refused");
    }

    static void grab(const QRect& area, const QString& file) {
        SLSystemScreenGrabber().grab(area, [file](QImage picture) {
            if (!picture.isNull() && picture.save(file, "PNG"))
                answer(QStringLiteral("grabbed %1 %2").arg(picture.width()).arg(picture.height()));
            else
                answer("grab failed");
        });
    }

    void overlay(QPoint topLeft) {
        SLWaylandConnection* connection = SLSessionWaylandConnection();
        if (connection == nullptr) {
            answer("refused");
            return;
        }
        QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(0, 0, 255));
        overlay_ = std::make_unique<SLLayerShellOverlay>(*connection, "Virtual-0", picture, topLeft);
        connection->roundtrip();
        connection->roundtrip();
        answer(overlay_->valid() ? "ok" : "refused");
    }

    static void timeGrab(const QRect& area) {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        SLSystemScreenGrabber().grab(area, [clock](QImage picture) {
            answer(QStringLiteral("took %1 %2x%3")
                       .arg(static_cast<double>(clock->nsecsElapsed()) / 1e6, 0, 'f', 2)
                       .arg(picture.width())
                       .arg(picture.height()));
        });
    }

    std::unique_ptr<CursorInjector> pointer_;
    std::unique_ptr<KeyInjector> keyboard_;
    std::unique_ptr<SLLayerShellOverlay> overlay_;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    Client client;
    // Lines are read on a thread of their own and handled on the main thread, in order.
    std::thread reader([&app, &client] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString text = QString::fromStdString(line);
            QMetaObject::invokeMethod(
                &app, [&client, text] { client.handle(text); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    reader.detach();
    return app.exec();
}
