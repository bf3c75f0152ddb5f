#include "platform/wayland/SLLayerShellOverlay.h"

#include "log/UTLog.h"
#include "platform/wayland/SLWaylandConnection.h"

#include "wlr-layer-shell-client.h"
#include <wayland-client.h>

#include <QPainter>

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

const zwlr_layer_surface_v1_listener kLayerListener = {&SLLayerShellOverlay::configured,
                                                       &SLLayerShellOverlay::closed};
const wl_buffer_listener kBufferListener = {&SLLayerShellOverlay::released};

// The process's overlays, for veiling them all.
std::vector<SLLayerShellOverlay*>& liveOverlays() {
    static std::vector<SLLayerShellOverlay*> overlays;
    return overlays;
}

constexpr uint32_t kAllEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                               ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

} // namespace

SLLayerShellOverlay::SLLayerShellOverlay(SLWaylandConnection& connection, const QString& outputName,
                                         const QImage& image, QPoint topLeft)
    : connection_(connection), image_(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      sourceKey_(image.cacheKey()), topLeft_(topLeft) {
    liveOverlays().push_back(this);
    const SLWaylandConnection::Output* output = connection.output(outputName);
    if (output == nullptr || image.isNull()) {
        UTLogWarn("No overlay on output %@: %@", outputName,
                  output == nullptr ? "no such output" : "no picture");
        return;
    }
    surface_ = wl_compositor_create_surface(connection.compositor());
    // An empty input region: clicks anywhere on the output go to the windows beneath.
    wl_region* nothing = wl_compositor_create_region(connection.compositor());
    wl_surface_set_input_region(surface_, nothing);
    wl_region_destroy(nothing);
    layer_ = zwlr_layer_shell_v1_get_layer_surface(connection.layerShell(), surface_, output->output,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "stagelume");
    zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
    // Size 0 on both axes with all four edges anchored: the compositor gives the output's size.
    zwlr_layer_surface_v1_set_size(layer_, 0, 0);
    zwlr_layer_surface_v1_set_anchor(layer_, kAllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_,
                                                     ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // The first commit carries no picture: it asks the compositor for a configure.
    wl_surface_commit(surface_);
    connection.flush();
}

SLLayerShellOverlay::~SLLayerShellOverlay() {
    std::erase(liveOverlays(), this);
    if (layer_ != nullptr)
        zwlr_layer_surface_v1_destroy(layer_);
    if (surface_ != nullptr)
        wl_surface_destroy(surface_);
    freeBuffers();
    connection_.flush();
}

namespace {
int veils = 0;
} // namespace

void SLLayerShellOverlay::setVeiled(bool veiled) {
    for (SLLayerShellOverlay* overlay : liveOverlays()) {
        if (overlay->veiled_ == veiled)
            continue;
        overlay->veiled_ = veiled;
        overlay->draw();
    }
}

bool SLLayerShellOverlay::veilAll() {
    if (veils++ > 0)
        return false;
    setVeiled(true);
    return true;
}

void SLLayerShellOverlay::unveilAll() {
    if (veils > 0 && --veils == 0)
        setVeiled(false);
}

void SLLayerShellOverlay::configured(void* data, zwlr_layer_surface_v1* layer, uint32_t serial,
                                     uint32_t width, uint32_t height) {
    auto* self = static_cast<SLLayerShellOverlay*>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    if (size != self->size_)
        self->makeBuffers(size);
    self->shown_ = {};
    self->draw();
}

void SLLayerShellOverlay::closed(void* data, zwlr_layer_surface_v1* layer) {
    // The output went away, or the compositor ended the surface: it is not coming back.
    auto* self = static_cast<SLLayerShellOverlay*>(data);
    zwlr_layer_surface_v1_destroy(layer);
    self->layer_ = nullptr;
}

void SLLayerShellOverlay::released(void* data, wl_buffer*) {
    auto* self = static_cast<Buffer*>(data);
    self->busy = false;
    // A move that found both buffers held is drawn now.
    if (self->owner->pending_)
        self->owner->draw();
}

void SLLayerShellOverlay::makeBuffers(QSize size) {
    freeBuffers();
    size_ = size;
    if (size.isEmpty())
        return;
    const int stride = size.width() * 4;
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(size.height());
    for (Buffer& b : buffers_) {
        const int fd = ::memfd_create("stagelume-overlay", MFD_CLOEXEC);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
            if (fd >= 0)
                ::close(fd);
            UTLogWarn("No shared memory for an overlay of %@ bytes", bytes);
            freeBuffers();
            return;
        }
        void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) {
            ::close(fd);
            freeBuffers();
            return;
        }
        // A fresh memfd reads as zeros: fully transparent.
        wl_shm_pool* pool = wl_shm_create_pool(connection_.shm(), fd, static_cast<int32_t>(bytes));
        b.buffer =
            wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride, WL_SHM_FORMAT_ARGB8888);
        wl_shm_pool_destroy(pool);
        ::close(fd);
        wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
        b.owner = this;
        b.pixels = static_cast<uint8_t*>(memory);
        b.bytes = bytes;
        b.busy = false;
        b.drawn = {};
    }
}

void SLLayerShellOverlay::freeBuffers() {
    for (Buffer& b : buffers_) {
        if (b.buffer != nullptr)
            wl_buffer_destroy(b.buffer);
        if (b.pixels != nullptr)
            ::munmap(b.pixels, b.bytes);
        b = Buffer{};
    }
    size_ = {};
}

void SLLayerShellOverlay::moveTo(QPoint topLeft) {
    show(QImage(), topLeft);
}

void SLLayerShellOverlay::show(const QImage& image, QPoint topLeft) {
    // The same picture again (a pointer's every move) is neither converted nor redrawn twice;
    // only the old and the new rectangle are drawn and damaged.
    const bool newPicture = !image.isNull() && image.cacheKey() != sourceKey_;
    if (!newPicture && topLeft == topLeft_)
        return;
    if (newPicture) {
        image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        sourceKey_ = image.cacheKey();
    }
    topLeft_ = topLeft;
    draw();
}

void SLLayerShellOverlay::draw() {
    if (layer_ == nullptr || size_.isEmpty())
        return;
    Buffer* free = nullptr;
    for (Buffer& b : buffers_) {
        if (!b.busy && b.buffer != nullptr) {
            free = &b;
            break;
        }
    }
    // Both held by the compositor: the next release or move draws the latest state.
    if (free == nullptr) {
        pending_ = true;
        return;
    }
    pending_ = false;
    // Little-endian ARGB32 is ARGB8888 in Wayland's terms, byte for byte.
    QImage canvas(free->pixels, size_.width(), size_.height(), size_.width() * 4,
                  QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect place = veiled_ ? QRect() : QRect(topLeft_, image_.size());
    if (!free->drawn.isEmpty())
        painter.fillRect(free->drawn, Qt::transparent);
    if (!veiled_)
        painter.drawImage(place.topLeft(), image_);
    painter.end();
    const QRect damage = (shown_.isEmpty() ? QRect(QPoint(0, 0), size_) : (shown_ | free->drawn | place)) &
                         QRect(QPoint(0, 0), size_);
    free->drawn = place;
    free->busy = true;
    shown_ = place;
    wl_surface_attach(surface_, free->buffer, 0, 0);
    wl_surface_damage(surface_, damage.x(), damage.y(), damage.width(), damage.height());
    wl_surface_commit(surface_);
    connection_.flush();
}
