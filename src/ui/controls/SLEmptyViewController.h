#pragma once

#include "ui/controls/SLViewController.h"

// A page with the theme's background and nothing else: what covers the tab pages while no
// receiver is plugged in.
class SLEmptyViewController : public SLViewController {
  public:
    explicit SLEmptyViewController(QWidget* parent = nullptr);
};
