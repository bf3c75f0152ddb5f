#include "CursorInjector.h"
#include "UInputCursorInjector.h"
#include "XTestCursorInjector.h"

#include "UTLog.h"

#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>

namespace {

// Used when neither XTest nor uinput is available: the cursor simply does not move.
class RefusedCursorInjector : public CursorInjector {
  public:
    RefusedCursorInjector() {
        UTLogAlert("No way to control the cursor: no XTest on an X11 session and no writable /dev/uinput");
    }
    void warp(QPointF) override {}
    void post(const SLMouseEvent&) override {}
};

class UnknownPointerLocator : public PointerLocator {
  public:
    std::optional<QPointF> pointerPosition() override { return std::nullopt; }
};

QSizeF desktopSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? QSizeF(screen->virtualGeometry().size()) : QSizeF();
}

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

SLCursorBackend sessionBackend() {
    // XTest is only asked for on X11, so that no X connection is opened under Wayland.
    const bool x11 = onX11();
    return SLChooseCursorBackend(QGuiApplication::platformName(),
                                 x11 && XTestCursorInjector::create() != nullptr,
                                 ::access("/dev/uinput", W_OK) == 0);
}

} // namespace

SLCursorBackend SLChooseCursorBackend(const QString& platformName, bool xtestAvailable, bool uinputWritable) {
    if (platformName == QLatin1String("xcb") && xtestAvailable)
        return SLCursorBackend::XTest;
    if (uinputWritable)
        return SLCursorBackend::UInput;
    return SLCursorBackend::None;
}

std::unique_ptr<CursorInjector> SLMakeSystemCursorInjector() {
    switch (sessionBackend()) {
    case SLCursorBackend::XTest:
        if (auto xtest = XTestCursorInjector::create())
            return xtest;
        break;
    case SLCursorBackend::UInput:
        if (auto uinput = UInputCursorInjector::create(desktopSize()))
            return uinput;
        break;
    case SLCursorBackend::None:
        break;
    }
    return std::make_unique<RefusedCursorInjector>();
}

std::unique_ptr<PointerLocator> SLMakeSystemPointerLocator() {
    if (sessionBackend() == SLCursorBackend::XTest) {
        if (auto xtest = XTestCursorInjector::create())
            return xtest;
    }
    return std::make_unique<UnknownPointerLocator>();
}
