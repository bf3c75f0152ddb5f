#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstddef>

struct wl_surface;
struct wl_buffer;
struct zwlr_layer_surface_v1;
class SLWaylandConnection;

// One overlay picture on one output, as a layer-shell surface on the overlay layer: above
// fullscreen windows, no exclusive zone, no keyboard, and an empty input region so that clicks
// reach the windows beneath. The surface covers the whole output and never moves: the picture
// is drawn into it at its place, and a move redraws only the old and the new rectangle (sway 1.7
// leaves a trail behind a layer surface moved by its margins on an output away from the
// layout's origin). Shared-memory buffers, ARGB8888 premultiplied, two of them so that one can
// be drawn while the compositor reads the other. Main thread.
class SLLayerShellOverlay {
  public:
    // Shown once the compositor has configured it (at the connection's next dispatch or round
    // trip). topLeft is in the output's own pixels.
    SLLayerShellOverlay(SLWaylandConnection& connection, const QString& outputName, const QImage& image,
                        QPoint topLeft);
    ~SLLayerShellOverlay();
    SLLayerShellOverlay(const SLLayerShellOverlay&) = delete;
    SLLayerShellOverlay& operator=(const SLLayerShellOverlay&) = delete;

    // False when the output is unknown or the compositor closed the surface.
    bool valid() const { return layer_ != nullptr; }
    void moveTo(QPoint topLeft);
    // A new picture, a new place, or both, drawn once.
    void show(const QImage& image, QPoint topLeft);

    // Veils every overlay of the process (their pictures drawn as nothing, surfaces kept), so
    // that a picture of the screens shows what lies beneath them. Veils are counted, one for
    // each picture on its way: the overlays are drawn again when the last is lifted. veilAll
    // says whether it drew them veiled now (the first veil).
    static bool veilAll();
    static void unveilAll();

    // The layer surface's and the buffers' listeners.
    static void configured(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                           uint32_t height);
    static void closed(void* data, zwlr_layer_surface_v1* layer);
    static void released(void* data, wl_buffer* buffer);

  private:
    static void setVeiled(bool veiled);

    struct Buffer {
        SLLayerShellOverlay* owner = nullptr;
        wl_buffer* buffer = nullptr;
        uint8_t* pixels = nullptr;
        size_t bytes = 0;
        bool busy = false; // held by the compositor
        QRect drawn;       // where this buffer holds the picture now
    };
    void makeBuffers(QSize size);
    void freeBuffers();
    void draw();

    SLWaylandConnection& connection_;
    QImage image_;
    qint64 sourceKey_ = 0; // the picture image_ was converted from
    QPoint topLeft_;
    QSize size_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    std::array<Buffer, 2> buffers_{};
    QRect shown_; // where the picture was last committed
    bool pending_ = false;
    bool veiled_ = false;
};
