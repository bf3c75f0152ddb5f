#include "platform/gnome/SLPortalScreenGrabber.h"

#include "log/UTLog.h"
#include "platform/gnome/SLPortalRequests.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QImage>
#include <QUrl>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");

} // namespace

std::unique_ptr<SLPortalScreenGrabber> SLPortalScreenGrabber::create(QDBusConnection bus, Monitors monitors,
                                                                     std::function<void()> missing) {
    if (!bus.isConnected())
        return nullptr;
    std::unique_ptr<SLPortalScreenGrabber> grabber(new SLPortalScreenGrabber(bus, std::move(monitors)));
    SLPortalScreenGrabber* self = grabber.get();
    // The caller tells the user; the bus's own words stay in the log.
    SLPortalRequests::probe(bus, kScreenshot, "Screenshot", &self->calls_,
                            [self, missing = std::move(missing)](bool offered) {
                                self->presence_ = offered ? Presence::Offered : Presence::Missing;
                                if (!offered && missing)
                                    missing();
                                for (auto& [area, done] : std::exchange(self->waiting_, {}))
                                    self->grab(area, std::move(done));
                            });
    return grabber;
}

SLPortalScreenGrabber::SLPortalScreenGrabber(QDBusConnection bus, Monitors monitors)
    : requests_(std::make_unique<SLPortalRequests>(std::move(bus))), monitors_(std::move(monitors)) {}

SLPortalScreenGrabber::~SLPortalScreenGrabber() = default;

void SLPortalScreenGrabber::grab(const QRect& area, Done done) {
    switch (presence_) {
    case Presence::Asking:
        waiting_.emplace_back(area, std::move(done));
        return;
    case Presence::Missing:
        done(QImage());
        return;
    case Presence::Offered:
        send(area, std::move(done));
        return;
    }
}

void SLPortalScreenGrabber::send(const QRect& area, Done done) {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kScreenshot, "Screenshot");
    call << QString();
    requests_->send(
        call, {{"interactive", false}, {"modal", false}},
        [this, area, done](uint code, const QVariantMap& results) { answered(code, results, area, done); });
}

void SLPortalScreenGrabber::answered(uint code, const QVariantMap& results, const QRect& area,
                                     const Done& done) {
    const QString file = QUrl(results.value("uri").toString()).toLocalFile();
    if (code != 0 || file.isEmpty()) {
        if (!refusalLogged_)
            UTLogAlert("The desktop portal gave no screenshot (answer %d): the magnifier shows nothing until "
                       "GNOME lets Stagelume take screenshots",
                       static_cast<int>(code));
        refusalLogged_ = true;
        done(QImage());
        return;
    }
    const QImage whole(file);
    QFile::remove(file);
    // The picture spans the layout, in the monitors' pixels (more of them on a scaled monitor).
    QRect layout;
    for (const QRect& monitor : monitors_ ? monitors_() : std::vector<QRect>{})
        layout |= monitor;
    if (whole.isNull() || layout.isEmpty()) {
        done(QImage());
        return;
    }
    const double ratio = double(whole.width()) / layout.width();
    const QRectF inPicture(QPointF(area.topLeft() - layout.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    done(whole.copy(inPicture.toAlignedRect()));
}
