#pragma once

#include <QImage>
#include <QRect>

#include <functional>

// Takes pictures of the desktop as the screens show it. Main thread.
class ScreenGrabber {
  public:
    using Done = std::function<void(QImage)>;
    virtual ~ScreenGrabber() = default;
    // A picture of the area, in the window system's pixels (the layout's, origin at the upper-left
    // of the desktop). done runs on the main thread, at once or later, exactly once; with a null
    // image when the picture could not be taken.
    virtual void grab(const QRect& area, Done done) = 0;
};
