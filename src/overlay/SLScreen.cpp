#include "overlay/SLScreen.h"

#include "log/UTLog.h"
#include "overlay/SLRectEdges.h"
#include "overlay/SLScreenCache.h"
#include "platform/core/SLNotificationCenter.h"
#include "platform/core/SLNotificationNames.h"
#include "platform/x11/X11Monitors.h"
#include "platform/x11/X11ScreenChangeWatcher.h"

#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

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

bool isBuiltinConnector(const QString& connector) {
    for (const char* prefix : {"eDP", "LVDS", "DSI"}) {
        if (connector.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The primary screen's index (-1 for none), by the one rule for the list being built and for a
// finished list: built in first, else the primary the user chose (the main display, which a Mac
// keeps at the origin; RandR primary on X11), else the screen whose frame origin is (0, 0), else
// (logged if asked) the main screen, else the first. Frames are built from the primary's own
// height, so the primary's frame origin is (0, 0) exactly when its display top-left is; testing
// that keeps the choice independent of the height it decides.
template <typename Screen> int primaryIndex(const std::vector<Screen>& screens, bool logFallback) {
    const auto first = [&](auto test) {
        const auto found = std::find_if(screens.begin(), screens.end(), test);
        return found == screens.end() ? -1 : static_cast<int>(found - screens.begin());
    };
    if (screens.empty())
        return -1;
    if (const int builtin = first([](const Screen& s) { return isBuiltinConnector(s.connectorName()); });
        builtin >= 0)
        return builtin;
    if (const int chosen = first([](const Screen& s) { return s.isUserPrimary(); }); chosen >= 0)
        return chosen;
    if (const int origin =
            first([](const Screen& s) { return s.displayBounds().topLeft() == QPointF(0, 0); });
        origin >= 0)
        return origin;
    if (logFallback)
        UTSystemLog("No reasonable screen!");
    return std::max(0, first([](const Screen& s) { return s.isMain(); }));
}

// A described screen with its display bounds, as primaryIndex reads it.
struct LaidOutScreen {
    const SLScreenDescription* description;
    QRectF bounds;
    const QString& connectorName() const { return description->connectorName; }
    const QRectF& displayBounds() const { return bounds; }
    bool isMain() const { return description->isMain; }
    bool isUserPrimary() const { return description->isUserPrimary; }
};

// Dereferences a screen of a finished list for primaryIndex.
struct ListedScreen {
    SLScreenRef screen;
    const QString& connectorName() const { return screen->connectorName(); }
    const QRectF& displayBounds() const { return screen->displayBounds(); }
    bool isMain() const { return screen->isMain(); }
    bool isUserPrimary() const { return screen->isUserPrimary(); }
};

QRectF pixelGeometry(const SLScreenDescription& d) {
    if (d.pixelGeometry)
        return *d.pixelGeometry;
    const QSizeF size = d.geometry.size() * d.backingScaleFactor;
    return {d.geometry.topLeft(), QSizeF(std::round(size.width()), std::round(size.height()))};
}

double ratioOf(const QRectF& pixels, const QRectF& geometry) {
    return pixels.width() > 0 && geometry.width() > 0 ? pixels.width() / geometry.width() : 1.0;
}

struct Span {
    double begin, end, ratio;
};

// Display points from pixel 0 to pixel v along one axis: each pixel counts 1 / the ratio of the
// first screen spanning it, 1 where none does.
double pointsUpTo(double v, const std::vector<Span>& spans) {
    std::vector<double> edges = {0.0, v};
    for (const Span& span : spans) {
        edges.push_back(span.begin);
        edges.push_back(span.end);
    }
    std::sort(edges.begin(), edges.end());
    const double low = std::min(0.0, v), high = std::max(0.0, v);
    double points = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        if (edges[i] < low || edges[i + 1] > high || edges[i] == edges[i + 1])
            continue;
        const double middle = (edges[i] + edges[i + 1]) / 2;
        const auto spanning = std::find_if(spans.begin(), spans.end(), [&](const Span& span) {
            return span.begin <= middle && middle < span.end;
        });
        points += (edges[i + 1] - edges[i]) / (spanning != spans.end() ? spanning->ratio : 1.0);
    }
    return v >= 0 ? points : -points;
}

// The gapless display bounds of every screen, in list order.
std::vector<QRectF> displayLayout(const std::vector<SLScreenDescription>& descriptions) {
    std::vector<Span> columns, rows;
    for (const SLScreenDescription& d : descriptions) {
        const QRectF pixels = pixelGeometry(d);
        const double ratio = ratioOf(pixels, d.geometry);
        columns.push_back({pixels.left(), pixels.left() + pixels.width(), ratio});
        rows.push_back({pixels.top(), pixels.top() + pixels.height(), ratio});
    }
    std::vector<QRectF> layout;
    for (size_t i = 0; i < descriptions.size(); ++i) {
        const QRectF pixels = pixelGeometry(descriptions[i]);
        layout.emplace_back(pointsUpTo(pixels.left(), columns), pointsUpTo(pixels.top(), rows),
                            pixels.width() / columns[i].ratio, pixels.height() / columns[i].ratio);
    }
    return layout;
}

double distanceSquared(QPointF p, const QRectF& r) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return dx * dx + dy * dy;
}

// The cached screen whose area (by which, y downwards) holds p, a shared edge going to one screen
// only as in screen space; else the nearest one; null without screens.
template <typename Area> SLScreenRef screenHolding(QPointF p, Area area) {
    const SLScreenList& screens = SLScreenCache::sharedInstance().allScreens();
    for (const SLScreenRef& screen : screens) {
        if (SLDownwardRectHoldsHalfOpen(area(*screen), p))
            return screen;
    }
    SLScreenRef nearest;
    double best = std::numeric_limits<double>::infinity();
    for (const SLScreenRef& screen : screens) {
        const double distance = distanceSquared(p, area(*screen));
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

void postScreenParametersChanged() {
    SLNotificationCenter::defaultCenter().post(kSLScreenParametersDidChangeNotification);
}

void observeGeometry(QScreen* screen, QObject* context) {
    QObject::connect(screen, &QScreen::geometryChanged, context, postScreenParametersChanged);
}

} // namespace

SLScreen::SLScreen(SLScreenDescription description, const QRectF& displayBounds, double primaryHeight)
    : description_(std::move(description)), pixelBounds_(pixelGeometry(description_)),
      displayBounds_(displayBounds), frame_(flipped(displayBounds, primaryHeight)) {}

double SLScreen::pixelRatio() const {
    return ratioOf(pixelBounds_, displayBounds_);
}

QPointF SLScreen::pixelPoint(QPointF displayPoint) const {
    return pixelBounds_.topLeft() + (displayPoint - displayBounds_.topLeft()) * pixelRatio();
}

QPointF SLScreen::displayPoint(QPointF pixelPoint) const {
    return displayBounds_.topLeft() + (pixelPoint - pixelBounds_.topLeft()) / pixelRatio();
}

bool SLScreen::isBuiltin() const {
    return isBuiltinConnector(description_.connectorName);
}

SLScreenList SLScreen::screens() {
    static const QtScreenSource qtSource;
    const std::vector<SLScreenDescription> descriptions =
        (testSource != nullptr ? testSource : &qtSource)->screens();
    const std::vector<QRectF> layout = displayLayout(descriptions);
    std::vector<LaidOutScreen> laidOut;
    for (size_t i = 0; i < descriptions.size(); ++i)
        laidOut.push_back({&descriptions[i], layout[i]});
    const int primary = primaryIndex(laidOut, false);
    const double height = primary >= 0 ? layout[static_cast<size_t>(primary)].height() : 0.0;
    SLScreenList list;
    for (size_t i = 0; i < descriptions.size(); ++i)
        list.push_back(std::make_shared<const SLScreen>(descriptions[i], layout[i], height));
    return list;
}

SLScreenRef SLScreen::primaryScreen() {
    return primaryScreen(screens());
}

SLScreenRef SLScreen::primaryScreen(const SLScreenList& screens) {
    std::vector<ListedScreen> listed;
    for (const SLScreenRef& screen : screens)
        listed.push_back({screen});
    const int primary = primaryIndex(listed, true);
    return primary >= 0 ? screens[static_cast<size_t>(primary)] : nullptr;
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
    // Qt misses a monitor that keeps its name but moves or changes size: the X server tells.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto watcher = X11ScreenChangeWatcher::create(postScreenParametersChanged))
            watcher.release()->setParent(context);
    }
}

QPointF SLFlippedPoint(QPointF point) {
    const SLScreenRef& primary = SLScreenCache::sharedInstance().primaryScreen();
    return flipped(point, primary ? primary->frame().height() : 0.0);
}

QRectF SLFlippedRect(const QRectF& rect) {
    const SLScreenRef& primary = SLScreenCache::sharedInstance().primaryScreen();
    return flipped(rect, primary ? primary->frame().height() : 0.0);
}

QPointF SLPixelPointFromDisplay(QPointF displayPoint) {
    const SLScreenRef screen =
        screenHolding(displayPoint, [](const SLScreen& s) { return s.displayBounds(); });
    return screen ? screen->pixelPoint(displayPoint) : displayPoint;
}

QPointF SLDisplayPointFromPixel(QPointF pixelPoint) {
    const SLScreenRef screen = screenHolding(pixelPoint, [](const SLScreen& s) { return s.pixelBounds(); });
    return screen ? screen->displayPoint(pixelPoint) : pixelPoint;
}
