#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;
typedef struct _XDisplay Display;

// Hears the X server's screen changes on a connection of its own: RandR events on the root window
// (an output or CRTC changed, the screen resized) and the root's ConfigureNotify (which is all a
// RandR monitor set or deleted sends), and calls changed once for every batch it reads. Qt 6.4 reports no
// change for a monitor that keeps its name but changes geometry; this does. Main thread only.
class X11ScreenChangeWatcher : public QObject {
  public:
    // Null without an X server with RandR, and in a Wayland session.
    static std::unique_ptr<X11ScreenChangeWatcher> create(std::function<void()> changed);
    ~X11ScreenChangeWatcher() override;
    X11ScreenChangeWatcher(const X11ScreenChangeWatcher&) = delete;
    X11ScreenChangeWatcher& operator=(const X11ScreenChangeWatcher&) = delete;

  private:
    X11ScreenChangeWatcher(Display* display, int eventBase, std::function<void()> changed);
    void readEvents();

    Display* display_;
    int eventBase_;
    std::function<void()> changed_;
    QSocketNotifier* notifier_;
};
