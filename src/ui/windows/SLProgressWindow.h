#pragma once

#include "ui/windows/SLWindow.h"

// The download's window: an SLWindow that is moved by dragging its background.
class SLProgressWindow : public SLWindow {
  public:
    explicit SLProgressWindow(QWidget* parent = nullptr);
};
