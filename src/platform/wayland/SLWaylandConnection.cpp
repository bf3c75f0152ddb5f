#include "platform/wayland/SLWaylandConnection.h"

#include "log/UTLog.h"

#include "kde-fake-input-client.h"
#include "virtual-keyboard-client.h"
#include "wlr-layer-shell-client.h"
#include "wlr-screencopy-client.h"
#include "wlr-virtual-pointer-client.h"
#include "xdg-output-client.h"
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

namespace {

SLWaylandConnection::Output* outputOf(void* data) {
    return static_cast<SLWaylandConnection::Output*>(data);
}

// wlroots reports every output at 0, 0 here: the layout's places come from elsewhere.
void outputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                    int32_t) {}

void outputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if (flags & WL_OUTPUT_MODE_CURRENT)
        outputOf(data)->size = {width, height};
}

void outputDone(void*, wl_output*) {}
void outputScale(void*, wl_output*, int32_t) {}

void outputName(void* data, wl_output*, const char* name) {
    outputOf(data)->name = QString::fromUtf8(name);
}

void outputDescription(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener = {outputGeometry, outputMode, outputDone,
                                            outputScale,    outputName, outputDescription};

void xdgPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
    outputOf(data)->position = {x, y};
}

void xdgSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
    outputOf(data)->logicalSize = {width, height};
}

void xdgDone(void*, zxdg_output_v1*) {}
void xdgName(void*, zxdg_output_v1*, const char*) {}
void xdgDescription(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener kXdgOutputListener = {xdgPosition, xdgSize, xdgDone, xdgName, xdgDescription};

void releaseOutput(const SLWaylandConnection::Output& o) {
    if (o.xdgOutput != nullptr)
        zxdg_output_v1_destroy(o.xdgOutput);
    if (o.version >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(o.output);
    else
        wl_output_destroy(o.output);
}

const wl_registry_listener kRegistryListener = {&SLWaylandConnection::globalAnnounced,
                                                &SLWaylandConnection::globalRemoved};

} // namespace

std::unique_ptr<SLWaylandConnection> SLWaylandConnection::open(const char* display) {
    std::unique_ptr<SLWaylandConnection> connection(new SLWaylandConnection());
    connection->display_ = wl_display_connect(display);
    if (connection->display_ == nullptr) {
        UTLogWarn("No Wayland compositor answers at %@: %@",
                  display != nullptr ? display : "$WAYLAND_DISPLAY", std::strerror(errno));
        return nullptr;
    }
    connection->registry_ = wl_display_get_registry(connection->display_);
    wl_registry_add_listener(connection->registry_, &kRegistryListener, connection.get());
    // The first round trip announces the globals; the second brings the outputs' own events.
    if (!connection->roundtrip())
        return nullptr;
    for (const auto& o : connection->outputs_)
        connection->followPlace(*o);
    if (!connection->roundtrip())
        return nullptr;
    if (connection->compositor_ == nullptr || connection->shm_ == nullptr ||
        connection->layerShell_ == nullptr) {
        UTLogWarn("The Wayland compositor offers no layer shell: overlays cannot be its own surfaces");
        return nullptr;
    }
    return connection;
}

SLWaylandConnection::~SLWaylandConnection() {
    for (const auto& o : outputs_)
        releaseOutput(*o);
    if (fakeInput_ != nullptr)
        org_kde_kwin_fake_input_destroy(fakeInput_);
    if (virtualPointerManager_ != nullptr)
        zwlr_virtual_pointer_manager_v1_destroy(virtualPointerManager_);
    if (screencopyManager_ != nullptr)
        zwlr_screencopy_manager_v1_destroy(screencopyManager_);
    if (xdgOutputManager_ != nullptr)
        zxdg_output_manager_v1_destroy(xdgOutputManager_);
    // Destroys only our proxy: the manager has no destructor request.
    if (virtualKeyboardManager_ != nullptr)
        zwp_virtual_keyboard_manager_v1_destroy(virtualKeyboardManager_);
    if (seat_ != nullptr)
        wl_seat_destroy(seat_);
    if (layerShell_ != nullptr)
        zwlr_layer_shell_v1_destroy(layerShell_);
    if (shm_ != nullptr)
        wl_shm_destroy(shm_);
    if (compositor_ != nullptr)
        wl_compositor_destroy(compositor_);
    if (registry_ != nullptr)
        wl_registry_destroy(registry_);
    if (display_ != nullptr)
        wl_display_disconnect(display_);
}

void SLWaylandConnection::globalAnnounced(void* data, wl_registry* registry, uint32_t name,
                                          const char* interface, uint32_t version) {
    auto* self = static_cast<SLWaylandConnection*>(data);
    const std::string_view kind(interface);
    if (kind == wl_compositor_interface.name && self->compositor_ == nullptr) {
        self->compositor_ = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
    } else if (kind == wl_shm_interface.name && self->shm_ == nullptr) {
        self->shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (kind == zwlr_layer_shell_v1_interface.name && self->layerShell_ == nullptr) {
        self->layerShell_ = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
    } else if (kind == zwlr_virtual_pointer_manager_v1_interface.name &&
               self->virtualPointerManager_ == nullptr) {
        self->virtualPointerManager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (kind == zwp_virtual_keyboard_manager_v1_interface.name &&
               self->virtualKeyboardManager_ == nullptr) {
        self->virtualKeyboardManager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (kind == wl_seat_interface.name && self->seat_ == nullptr) {
        self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (kind == zwlr_screencopy_manager_v1_interface.name && self->screencopyManager_ == nullptr) {
        self->screencopyManager_ = static_cast<zwlr_screencopy_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, std::min(version, 3u)));
    } else if (kind == zxdg_output_manager_v1_interface.name && self->xdgOutputManager_ == nullptr) {
        self->xdgOutputManager_ = static_cast<zxdg_output_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, std::min(version, 2u)));
        for (const auto& o : self->outputs_)
            self->followPlace(*o);
    } else if (kind == org_kde_kwin_fake_input_interface.name && self->fakeInput_ == nullptr) {
        self->fakeInputVersion_ = std::min(version, 4u);
        self->fakeInput_ = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, self->fakeInputVersion_));
    } else if (kind == wl_output_interface.name) {
        // Version 4 names the output; older ones are known by their place in the layout only.
        auto output = std::make_unique<Output>();
        output->globalName = name;
        output->version = std::min(version, 4u);
        output->output =
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, output->version));
        wl_output_add_listener(output->output, &kOutputListener, output.get());
        self->followPlace(*output);
        self->outputs_.push_back(std::move(output));
    }
}

void SLWaylandConnection::globalRemoved(void* data, wl_registry*, uint32_t name) {
    auto* self = static_cast<SLWaylandConnection*>(data);
    std::erase_if(self->outputs_, [name](const std::unique_ptr<Output>& o) {
        if (o->globalName != name)
            return false;
        releaseOutput(*o);
        return true;
    });
}

void SLWaylandConnection::followPlace(Output& output) {
    if (xdgOutputManager_ == nullptr || output.xdgOutput != nullptr)
        return;
    output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputManager_, output.output);
    zxdg_output_v1_add_listener(output.xdgOutput, &kXdgOutputListener, &output);
}

const SLWaylandConnection::Output* SLWaylandConnection::output(const QString& name) const {
    for (const auto& o : outputs_) {
        if (o->name == name)
            return o.get();
    }
    return nullptr;
}

const SLWaylandConnection::Output* SLWaylandConnection::outputFor(const QString& screenName,
                                                                  const QRect& place) const {
    if (const Output* named = output(screenName))
        return named;
    for (const auto& o : outputs_) {
        if (!o->logicalSize.isEmpty() && o->layoutRect() == place)
            return o.get();
    }
    return nullptr;
}

void SLWaylandConnection::dispatch() {
    // Read only what is there: a wake-up with nothing to read (another call took it already) must
    // not wait in wl_display_dispatch's poll on the main thread.
    while (wl_display_prepare_read(display_) != 0)
        wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
    if (wl_display_read_events(display_) < 0 && errno != EAGAIN)
        UTLogWarn("The Wayland connection broke: %@", std::strerror(errno));
    wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
}

void SLWaylandConnection::flush() {
    wl_display_flush(display_);
}

int SLWaylandConnection::fd() const {
    return wl_display_get_fd(display_);
}

bool SLWaylandConnection::roundtrip() {
    return wl_display_roundtrip(display_) >= 0;
}
