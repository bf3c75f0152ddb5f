#include "CursorInjector.h"
#include "UInputCursorInjector.h"
#include "XTestCursorInjector.h"

#include "UTLog.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Used when neither XTest nor uinput is available: the cursor simply does not move.
class RefusedCursorInjector : public CursorInjector {
  public:
    RefusedCursorInjector() {
        UTLogAlert("No way to control the cursor: no XTest and no writable /dev/uinput");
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

} // namespace

std::unique_ptr<CursorInjector> SLMakeSystemCursorInjector() {
    if (auto xtest = XTestCursorInjector::create())
        return xtest;
    if (auto uinput = UInputCursorInjector::create(desktopSize()))
        return uinput;
    return std::make_unique<RefusedCursorInjector>();
}

std::unique_ptr<PointerLocator> SLMakeSystemPointerLocator() {
    if (auto xtest = XTestCursorInjector::create())
        return xtest;
    return std::make_unique<UnknownPointerLocator>();
}
