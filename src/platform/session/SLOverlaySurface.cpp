#include "platform/session/SLOverlaySurface.h"

#include "log/UTLog.h"
#include "platform/core/SLWaylandSessionRule.h"
#include "platform/session/SLSessionWayland.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"

#include <optional>

namespace {

SLOverlaySurfaceFactory& factory() {
    static SLOverlaySurfaceFactory installed;
    return installed;
}

// One layer-shell overlay, made at the first picture and kept until the window goes.
class LayerShellSurface : public SLOverlaySurface {
  public:
    LayerShellSurface(SLWaylandConnection& connection, QString output)
        : connection_(connection), output_(std::move(output)) {}

    void show(const QImage& pixels, QPoint topLeft) override {
        if (!overlay_)
            overlay_.emplace(connection_, output_, pixels, topLeft);
        else
            overlay_->show(pixels, topLeft);
    }
    void hide() override { overlay_.reset(); }

  private:
    SLWaylandConnection& connection_;
    QString output_;
    std::optional<SLLayerShellOverlay> overlay_;
};

} // namespace

std::unique_ptr<SLOverlaySurface> SLMakeLayerShellSurface(SLWaylandConnection& connection,
                                                          const QString& output) {
    return std::make_unique<LayerShellSurface>(connection, output);
}

void SLSetOverlaySurfaceFactory(SLOverlaySurfaceFactory made) {
    factory() = std::move(made);
}

const SLOverlaySurfaceFactory& SLOverlaySurfaceFactoryInUse() {
    return factory();
}

bool SLInstallOverlaySurfaces(const SLSession& session) {
    if (!SLIsWaylandSession(qEnvironmentVariable("WAYLAND_DISPLAY"),
                            qEnvironmentVariable("XDG_SESSION_TYPE")))
        return false;
    SLWaylandConnection* connection = SLSessionWaylandConnection();
    if (connection == nullptr) {
        if (session.desktop == SLSession::Desktop::Gnome)
            UTLogDebug("overlays are XWayland windows, cut to their pictures (GNOME has no layer shell)");
        else
            UTLogAlert("This Wayland desktop offers no layer shell: the overlays are XWayland windows, which "
                       "may swallow clicks on KDE and sway");
        return false;
    }
    SLSetOverlaySurfaceFactory(
        [connection](const QString& screenName, const QRect& place) -> std::unique_ptr<SLOverlaySurface> {
            const SLWaylandConnection::Output* output = connection->outputFor(screenName, place);
            if (output == nullptr)
                return nullptr;
            return SLMakeLayerShellSurface(*connection, output->name);
        });
    UTLogDebug("overlays are layer-shell surfaces");
    return true;
}
