#pragma once

#include "platform/core/CursorInjector.h"

#include <QString>

#include <memory>

// How this session's cursor is controlled: XTest only when Qt itself runs on the X server ("xcb");
// under Wayland an X server is XWayland, whose pointer is not the real one. Otherwise (also on X11
// without XTest) a uinput pointer when /dev/uinput is writable, else nothing.
enum class SLCursorBackend { XTest, UInput, None };
SLCursorBackend SLChooseCursorBackend(const QString& platformName, bool xtestAvailable, bool uinputWritable);

// The injector and locator of this session, by SLChooseCursorBackend (a locator only with XTest).
// Never null; without a backend the injector logs once that the cursor cannot be controlled and
// does nothing.
std::unique_ptr<CursorInjector> SLMakeSystemCursorInjector();
std::unique_ptr<PointerLocator> SLMakeSystemPointerLocator();
