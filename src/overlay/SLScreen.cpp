#include "SLScreen.h"

#include "SLGlobalObjectManager.h"
#include "SLNotificationCenter.h"
#include "SLNotificationNames.h"
#include "UTLog.h"
#include "X11Monitors.h"

#include <QGuiApplication>
#include <QHash>

namespace {

const SLScreenSource* testSource = nullptr;

// Screen space and display space mirror each other about y = H / 2.
QPointF flipped(QPointF point, double primaryHeight) {
    return {point.x(), primaryHeight - point.y()};
}

QRectF flipped(const QRectF& rect, double primaryHeight) {
    const QPointF corner = flipped(QPointF(rect.x(), rect.y() + rect.height()), primaryHeight);
    return {corner, rect.size()};
}

class QtScreenSource : public SLScreenSource {
  public:
    std::vector<SLScreenDescription> screens() const override {
        std::vector<SLScreenDescription> descriptions;
        const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
        for (QScreen* screen : QGuiApplication::screens()) {
            SLScreenDescription d{screen->name(),
                                  screen->name(),
                                  0,
                                  QRectF(screen->geometry()),
                                  screen->devicePixelRatio(),
                                  screen == QGuiApplication::primaryScreen(),
                                  screen};
            const auto monitor = onX11 ? SLX11MonitorNamed(screen->name()) : std::nullopt;
            d.displayID = monitor ? monitor->displayID : static_cast<uint32_t>(qHash(screen->name()));
            if (monitor)
                d.connectorName = monitor->connectorName;
            descriptions.push_back(std::move(d));
        }
        return descriptions;
    }
};

bool isBuiltinConnector(const QString& connector) {
    for (const char* prefix : {"eDP", "LVDS", "DSI"}) {
        if (connector.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The primary screen's index by the same rules as primaryScreen(), in display space: a screen
// whose top-left corner is the desktop's origin has its lower-left at the origin of screen space.
int primaryIndex(const std::vector<SLScreenDescription>& descriptions) {
    for (size_t i = 0; i < descriptions.size(); ++i) {
        if (isBuiltinConnector(descriptions[i].connectorName))
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < descriptions.size(); ++i) {
        if (descriptions[i].geometry.topLeft() == QPointF(0, 0))
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < descriptions.size(); ++i) {
        if (descriptions[i].isMain)
            return static_cast<int>(i);
    }
    return descriptions.empty() ? -1 : 0;
}

void postScreenParametersChanged() {
    SLNotificationCenter::defaultCenter().post(kSLScreenParametersDidChangeNotification);
}

void observeGeometry(QScreen* screen, QObject* context) {
    QObject::connect(screen, &QScreen::geometryChanged, context, postScreenParametersChanged);
}

} // namespace

SLScreen::SLScreen(SLScreenDescription description, double primaryHeight)
    : description_(std::move(description)), frame_(flipped(description_.geometry, primaryHeight)) {}

bool SLScreen::isBuiltin() const {
    return isBuiltinConnector(description_.connectorName);
}

SLScreenList SLScreen::screens() {
    static const QtScreenSource qtSource;
    const std::vector<SLScreenDescription> descriptions =
        (testSource != nullptr ? testSource : &qtSource)->screens();
    const int primary = primaryIndex(descriptions);
    const double height = primary >= 0 ? descriptions[static_cast<size_t>(primary)].geometry.height() : 0.0;
    SLScreenList list;
    for (const SLScreenDescription& description : descriptions)
        list.push_back(std::make_shared<const SLScreen>(description, height));
    return list;
}

SLScreenRef SLScreen::primaryScreen() {
    return primaryScreen(screens());
}

SLScreenRef SLScreen::primaryScreen(const SLScreenList& screens) {
    if (screens.empty())
        return nullptr;
    for (const SLScreenRef& screen : screens) {
        if (screen->isBuiltin())
            return screen;
    }
    for (const SLScreenRef& screen : screens) {
        if (screen->frame().topLeft() == QPointF(0, 0))
            return screen;
    }
    UTSystemLog("No reasonable screen!");
    for (const SLScreenRef& screen : screens) {
        if (screen->isMain())
            return screen;
    }
    return screens.front();
}

std::optional<SLScreenList> SLScreen::extendedScreens() {
    return extendedScreens(screens());
}

std::optional<SLScreenList> SLScreen::extendedScreens(const SLScreenList& screens) {
    if (screens.empty())
        return std::nullopt;
    const SLScreenRef primary = primaryScreen(screens);
    const uint32_t primaryID = primary ? primary->displayID() : 0;
    SLScreenList extended;
    for (const SLScreenRef& screen : screens) {
        if (screen->displayID() != primaryID)
            extended.push_back(screen);
    }
    return extended;
}

void SLScreen::setSource(const SLScreenSource* source) {
    testSource = source;
}

void SLScreen::postScreenChangesFromQt() {
    static QObject* context = nullptr;
    if (context != nullptr || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    context = new QObject(QCoreApplication::instance());
    for (QScreen* screen : QGuiApplication::screens())
        observeGeometry(screen, context);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, context, [](QScreen* screen) {
        observeGeometry(screen, context);
        postScreenParametersChanged();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, context, postScreenParametersChanged);
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, context, postScreenParametersChanged);
}

QPointF SLFlippedPoint(QPointF point) {
    const SLScreenRef& primary = SLGlobalObjectManager::sharedInstance().primaryScreen();
    return flipped(point, primary ? primary->frame().height() : 0.0);
}

QRectF SLFlippedRect(const QRectF& rect) {
    const SLScreenRef& primary = SLGlobalObjectManager::sharedInstance().primaryScreen();
    return flipped(rect, primary ? primary->frame().height() : 0.0);
}
