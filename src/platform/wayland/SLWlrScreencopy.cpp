#include "platform/wayland/SLWlrScreencopy.h"

#include "log/UTLog.h"
#include "platform/wayland/SLLayerShellOverlay.h"
#include "platform/wayland/SLWaylandConnection.h"

#include "wlr-screencopy-client.h"
#include <wayland-client.h>

#include <QPainter>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// One output's part of a picture: from the compositor's offer of a buffer to the copy being ready.
struct Part {
    struct Picture* picture = nullptr;
    zwlr_screencopy_frame_v1* frame = nullptr;
    QRect place; // in the picture, in layout pixels
    uint32_t format = 0;
    QSize size;
    uint32_t stride = 0;
    bool yInverted = false;
    int fd = -1;
    uint8_t* pixels = nullptr;
    size_t bytes = 0;
    wl_buffer* buffer = nullptr;
    bool copying = false;

    ~Part() {
        if (buffer != nullptr)
            wl_buffer_destroy(buffer);
        if (pixels != nullptr)
            munmap(pixels, bytes);
        if (fd >= 0)
            ::close(fd);
        if (frame != nullptr)
            zwlr_screencopy_frame_v1_destroy(frame);
    }
};

// A picture on its way: handed over once every part is in, or at the first failure. Our own
// overlays are veiled meanwhile: the copies show what lies beneath them.
struct Picture {
    Picture() { SLLayerShellOverlay::veilAll(); }
    ~Picture() { SLLayerShellOverlay::unveilAll(); }

    SLWaylandConnection* connection = nullptr;
    QImage image;
    ScreenGrabber::Done done;
    std::vector<std::unique_ptr<Part>> parts;
    size_t ready = 0;

    void finish(bool ok) {
        ScreenGrabber::Done handOver = std::move(done);
        QImage result = ok ? std::move(image) : QImage();
        delete this; // the parts' frames and buffers go with it
        if (handOver)
            handOver(std::move(result));
    }
};

// The shared-memory formats the copies come in, as QImage reads their bytes on little-endian
// machines.
QImage::Format imageFormat(uint32_t format) {
    switch (format) {
    case WL_SHM_FORMAT_ARGB8888:
        return QImage::Format_ARGB32;
    case WL_SHM_FORMAT_XRGB8888:
        return QImage::Format_RGB32;
    case WL_SHM_FORMAT_ABGR8888:
        return QImage::Format_RGBA8888;
    case WL_SHM_FORMAT_XBGR8888:
        return QImage::Format_RGBX8888;
    default:
        return QImage::Format_Invalid;
    }
}

bool makeBuffer(Part& part) {
    part.bytes = static_cast<size_t>(part.stride) * static_cast<size_t>(part.size.height());
    part.fd = memfd_create("stagelume-screencopy", MFD_CLOEXEC);
    if (part.fd < 0 || ftruncate(part.fd, static_cast<off_t>(part.bytes)) != 0)
        return false;
    void* mapped = mmap(nullptr, part.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, part.fd, 0);
    if (mapped == MAP_FAILED)
        return false;
    part.pixels = static_cast<uint8_t*>(mapped);
    wl_shm_pool* pool =
        wl_shm_create_pool(part.picture->connection->shm(), part.fd, static_cast<int32_t>(part.bytes));
    part.buffer = wl_shm_pool_create_buffer(pool, 0, part.size.width(), part.size.height(),
                                            static_cast<int32_t>(part.stride), part.format);
    wl_shm_pool_destroy(pool);
    return part.buffer != nullptr;
}

// Copies into our buffer once the compositor has offered every kind of buffer it takes (version
// 3 ends the offers with buffer_done; before, the shared-memory offer is the only one).
void copy(Part& part) {
    if (part.copying)
        return;
    part.copying = true;
    if (imageFormat(part.format) == QImage::Format_Invalid || part.size.isEmpty() || !makeBuffer(part)) {
        UTLogWarn("Cannot take the screen copy: format %@, %@ x %@", part.format, part.size.width(),
                  part.size.height());
        part.picture->finish(false);
        return;
    }
    zwlr_screencopy_frame_v1_copy(part.frame, part.buffer);
    part.picture->connection->flush();
}

Part* partOf(void* data) {
    return static_cast<Part*>(data);
}

void offered(void* data, zwlr_screencopy_frame_v1* frame, uint32_t format, uint32_t width, uint32_t height,
             uint32_t stride) {
    Part& part = *partOf(data);
    part.format = format;
    part.size = QSize(static_cast<int>(width), static_cast<int>(height));
    part.stride = stride;
    if (zwlr_screencopy_frame_v1_get_version(frame) < ZWLR_SCREENCOPY_FRAME_V1_BUFFER_DONE_SINCE_VERSION)
        copy(part);
}

void flagged(void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
    partOf(data)->yInverted = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}

void copied(void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
    Part& part = *partOf(data);
    Picture& picture = *part.picture;
    QImage copy(part.pixels, part.size.width(), part.size.height(), static_cast<qsizetype>(part.stride),
                imageFormat(part.format));
    if (part.yInverted)
        copy = copy.mirrored(false, true);
    // A scaled output copies more pixels than its place in the layout holds.
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(part.place), copy);
    painter.end();
    if (++picture.ready == picture.parts.size())
        picture.finish(true);
}

void failed(void* data, zwlr_screencopy_frame_v1*) {
    UTLogWarn("The compositor refused a screen copy");
    partOf(data)->picture->finish(false);
}

void damaged(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void dmabufOffered(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {}

void offersDone(void* data, zwlr_screencopy_frame_v1*) {
    copy(*partOf(data));
}

const zwlr_screencopy_frame_v1_listener kFrameListener = {offered, flagged,       copied,    failed,
                                                          damaged, dmabufOffered, offersDone};

} // namespace

std::unique_ptr<SLWlrScreencopy> SLWlrScreencopy::create(SLWaylandConnection& connection) {
    if (connection.screencopyManager() == nullptr)
        return nullptr;
    return std::unique_ptr<SLWlrScreencopy>(new SLWlrScreencopy(connection));
}

void SLWlrScreencopy::grab(const QRect& area, Done done) {
    auto* picture = new Picture;
    picture->connection = &connection_;
    picture->done = std::move(done);
    picture->image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture->image.fill(Qt::transparent);
    for (const auto& output : connection_.outputs()) {
        const QRect layout = output->layoutRect();
        const QRect covered = layout & area;
        if (covered.isEmpty())
            continue;
        auto part = std::make_unique<Part>();
        part->picture = picture;
        part->place = covered.translated(-area.topLeft());
        const QRect region = covered.translated(-layout.topLeft());
        part->frame = zwlr_screencopy_manager_v1_capture_output_region(connection_.screencopyManager(), 0,
                                                                       output->output, region.x(), region.y(),
                                                                       region.width(), region.height());
        zwlr_screencopy_frame_v1_add_listener(part->frame, &kFrameListener, part.get());
        picture->parts.push_back(std::move(part));
    }
    if (picture->parts.empty() || picture->image.isNull()) {
        UTLogWarn("No output lies under the area to picture");
        picture->finish(false);
        return;
    }
    connection_.flush();
}
