#pragma once

#include "actions/SLGlobalObjectManager.h"
#include "app/SLPresenterRoad.h"
#include "input/SLZodivozuzEvent.h"
#include "platform/core/CursorInjector.h"
#include "presentation/SLPresentationTicket.h"
#include "ui/SLAppDelegate.h"
#include "ui/SLCommandLine.h"

#include <chrono>
#include <memory>

// The running application, built in the order its parts need each other and wired here, once:
// the live state and screens, the overlays and the system cursor, the hot-button road (the
// dispatcher with its functions, the HID event handler), the event bridge and the input threads,
// then the shell (tray, settings window, version check). Everything it builds it owns; the few
// objects that stay process-wide are listed, with their reasons, in docs/GLOSSARY.md. Main thread
// only.
class SLApplication {
  public:
    explicit SLApplication(const SLCommandLine& commandLine);
    ~SLApplication();
    SLApplication(const SLApplication&) = delete;
    SLApplication& operator=(const SLApplication&) = delete;

    // The start-up sequence, in order; the app then idles in the Qt event loop.
    void start();
    // Ends the app in order, whoever asks (the quit question, a signal, a logout): windows closed
    // and the settings stored, the hot-button function ended (no overlay, no taken cursor, no
    // button left down), the pointer closed. Returns at once; the event loop ends with status 0.
    void terminate() { delegate_.terminate(); }
    SLAppDelegate& delegate() { return delegate_; }

  private:
    void startInputSide(const SLHIDCallback& callback);
    // How long the quit waits for the presentation bridges to end what they started: the whole
    // ending stays within a second, whatever LibreOffice does.
    static constexpr std::chrono::milliseconds kBridgesEndingWait{600};

    // The app's own part of quitting: the hot-button function ended, then what the presentation
    // bridges started for themselves.
    void end();

    const SLCommandLine commandLine_;
    SLGlobalObjectManager& live_;
    std::unique_ptr<CursorInjector> injector_;
    std::unique_ptr<PointerLocator> locator_;
    SLPresenterRoad road_;
    SLAppDelegate delegate_;
    // PowerPoint's version, asked once at start on the presentation worker.
    SLPresentationTicket versionQuestion_;
};
