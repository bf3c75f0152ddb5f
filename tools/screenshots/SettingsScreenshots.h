#pragma once

#include <QString>

// The settings window on each of its tabs with a receiver and a paired presenter, the window
// without a receiver, and the tutorial at its top and at a section, as PNGs in outDir. Returns how
// many were written. The model works on a documents folder of its own in a temporary directory.
int shootSettingsWindow(const QString& outDir);
