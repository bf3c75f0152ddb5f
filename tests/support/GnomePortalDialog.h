#pragma once

// The desktop portal's remote desktop in a headless GNOME Shell (HeadlessGnome): the app's side as
// a process of the shell's user (sl-test-portal-pointer, PORTAL_POINTER_BINARY), and the user's
// answer on the portal's dialog, given through Mutter's own remote desktop.
#include "HeadlessGnome.h"
#include "ProcessLines.h"
#include "platform/gnome/SLGnomeRemoteDesktop.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QThread>

#include <cstdlib>
#include <optional>

// The centre of the dialog's "Share" button, pale blue while it is disabled: the middle of the
// pixels of that colour whose neighbours 3 pixels away are too (the focused row's outline in a
// like colour is thinner).
inline std::optional<QPoint> portalShareButton(const QImage& shot) {
    const auto pale = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
            return false;
        const QColor c = shot.pixelColor(x, y);
        return std::abs(c.red() - 0x90) < 16 && std::abs(c.green() - 0xb7) < 16 &&
               std::abs(c.blue() - 0xe7) < 16;
    };
    QPoint sum;
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (pale(x, y) && pale(x - 3, y) && pale(x + 3, y) && pale(x, y - 3) && pale(x, y + 3)) {
                sum += QPoint(x, y);
                ++count;
            }
    if (count < 100)
        return std::nullopt;
    return sum / count;
}

// The app's side of the portal, run as the desktop's user (the portal tells applications apart by
// their processes): one command a line on its input, what became of the session on its output.
class PortalClient {
  public:
    explicit PortalClient(const HeadlessGnome& gnome) {
        QStringList command = gnome.asUser({gnome.reachable(PORTAL_POINTER_BINARY)});
        process_.start(command.takeFirst(), command);
    }
    ~PortalClient() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(3000);
    }
    // Written out at once: nothing else runs this process's event loop.
    void tell(const QByteArray& command) {
        process_.write(command + "\n");
        process_.waitForBytesWritten(3000);
    }
    bool says(const QString& line, int milliseconds = 10000) {
        return waitForLine(process_, line, said_, milliseconds);
    }
    std::string transcript() {
        return said_.join('\n').toStdString() + "\n" + process_.readAllStandardError().toStdString();
    }

  private:
    QProcess process_;
    QStringList said_;
};

// Allows the session the dialog on the screen asks for, as a user would: "Allow remote
// interaction" switched on (the dialog's focused row), then "Share" clicked, the pointer over the
// button first and the button held a moment. False when no dialog is on the screen. The user's
// keyboard must exist before the dialog comes up (a keyboard made by a first key reaches no one
// at once).
inline bool allowPortalDialog(HeadlessGnome& gnome, SLGnomeRemoteDesktop& user) {
    const std::optional<QPoint> share = portalShareButton(gnome.screenshot());
    if (!share)
        return false;
    user.sendKey("Return", {});
    QThread::msleep(300);
    user.warp(QPointF(*share));
    QThread::msleep(300);
    user.post({SLMouseEvent::LeftMouseDown, QPointF(*share)});
    QThread::msleep(100);
    user.post({SLMouseEvent::LeftMouseUp, QPointF(*share)});
    return true;
}
