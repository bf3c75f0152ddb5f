#include "ui/controls/SLEmptyViewController.h"

#include "ui/controls/SLTheme.h"

SLEmptyViewController::SLEmptyViewController(QWidget* parent)
    : SLViewController("SLEmptyViewController", parent) {
    setBackgroundColor(SLTheme::themeBackgroundColor());
}
