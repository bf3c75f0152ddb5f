#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

#include <memory>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_output;
struct wl_seat;
struct zwlr_layer_shell_v1;
struct zwlr_virtual_pointer_manager_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zwlr_screencopy_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct org_kde_kwin_fake_input;

// Our own connection to the Wayland compositor (Qt 6.4 has no public way to reach its own), with
// the globals the overlays need bound: compositor, shared memory, layer shell and the outputs
// by name and place; and what the wlroots doors need: seat, virtual pointer and keyboard, screen
// copy. Main thread: its socket is read by a QSocketNotifier, and every request is flushed.
class SLWaylandConnection {
  public:
    struct Output {
        wl_output* output = nullptr;
        uint32_t globalName = 0;
        uint32_t version = 0;
        QString name; // "HEADLESS-1", "DP-2": the connector, as Qt's screens name it
        QSize size;   // the current mode, in pixels
        // The output's place and size in the layout, from xdg-output (wl_output tells no place);
        // empty until the compositor has told it.
        zxdg_output_v1* xdgOutput = nullptr;
        QPoint position;
        QSize logicalSize;
        QRect layoutRect() const { return QRect(position, logicalSize.isEmpty() ? size : logicalSize); }
    };

    // Nothing when no compositor answers or it offers no layer shell (logged at Warn).
    // display: as $WAYLAND_DISPLAY takes it; null for $WAYLAND_DISPLAY itself.
    static std::unique_ptr<SLWaylandConnection> open(const char* display = nullptr);
    ~SLWaylandConnection();
    SLWaylandConnection(const SLWaylandConnection&) = delete;
    SLWaylandConnection& operator=(const SLWaylandConnection&) = delete;

    wl_display* display() const { return display_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_shm* shm() const { return shm_; }
    zwlr_layer_shell_v1* layerShell() const { return layerShell_; }
    // Null unless the compositor offers wlroots' virtual pointer.
    zwlr_virtual_pointer_manager_v1* virtualPointerManager() const { return virtualPointerManager_; }
    // Null unless offered: the virtual keyboard (with the first seat), screen copy.
    zwp_virtual_keyboard_manager_v1* virtualKeyboardManager() const { return virtualKeyboardManager_; }
    wl_seat* seat() const { return seat_; }
    zwlr_screencopy_manager_v1* screencopyManager() const { return screencopyManager_; }
    // Null unless KWin offers its fake input to this program (its desktop entry asks for it);
    // keys need version 4.
    org_kde_kwin_fake_input* fakeInput() const { return fakeInput_; }
    uint32_t fakeInputVersion() const { return fakeInputVersion_; }
    const std::vector<std::unique_ptr<Output>>& outputs() const { return outputs_; }
    const Output* output(const QString& name) const;
    // The output of a screen as Qt sees it: by its name, as Qt on Wayland names screens; else by
    // its place in the layout, since XWayland names its screens anew ("XWAYLAND0") but puts them
    // where the compositor's layout has them. Null when neither matches.
    const Output* outputFor(const QString& screenName, const QRect& place) const;

    // Reads what the compositor sent and handles it, without waiting: when its socket is readable.
    void dispatch();
    // Sends the queued requests.
    void flush();
    // The socket, for a QSocketNotifier.
    int fd() const;
    // Sends, then waits until the compositor has handled everything sent so far. False when the
    // connection broke.
    bool roundtrip();

    // The registry's listener.
    static void globalAnnounced(void* data, wl_registry* registry, uint32_t name, const char* interface,
                                uint32_t version);
    static void globalRemoved(void* data, wl_registry* registry, uint32_t name);

  private:
    SLWaylandConnection() = default;
    // Asks xdg-output where an output lies, once the manager and the output are both bound.
    void followPlace(Output& output);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    zwlr_virtual_pointer_manager_v1* virtualPointerManager_ = nullptr;
    zwp_virtual_keyboard_manager_v1* virtualKeyboardManager_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwlr_screencopy_manager_v1* screencopyManager_ = nullptr;
    zxdg_output_manager_v1* xdgOutputManager_ = nullptr;
    org_kde_kwin_fake_input* fakeInput_ = nullptr;
    uint32_t fakeInputVersion_ = 0;
    std::vector<std::unique_ptr<Output>> outputs_;
};
