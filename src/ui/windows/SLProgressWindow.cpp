#include "ui/windows/SLProgressWindow.h"

SLProgressWindow::SLProgressWindow(QWidget* parent) : SLWindow("SLProgressWindow", parent) {
    setMovableByWindowBackground(true);
}
