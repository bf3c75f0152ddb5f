#pragma once

#include <optional>
#include <string>

// What Stagelume asks of a running LibreOffice Impress. The real one talks C++ UNO over a
// per-user named pipe and lives in a plugin loaded at run time; every call may block on the
// remote side, so callers run it through ImpressRemote, which bounds the wait. Never starts
// LibreOffice.
class ImpressControl {
  public:
    struct ShowState {
        bool running = false; // a slide show is on
        bool paused = false;  // the controller's paused flag: paused, or blanked to a colour
    };

    virtual ~ImpressControl() = default;

    // The failure of the last call, for messages.
    virtual std::string lastError() const = 0;

    // Whether an Impress document is open in a window.
    virtual std::optional<bool> hasPresentationWindow() = 0;
    // Whether one of LibreOffice's windows has the keyboard focus, as LibreOffice itself knows it:
    // the answer holds where the X server cannot see its windows (LibreOffice on Wayland).
    virtual std::optional<bool> hasFocus() = 0;
    // LibreOffice's version text ("7.4.7.2").
    virtual std::optional<std::string> version() = 0;
    // The show of the active presentation; the controller is fetched afresh on every call.
    virtual std::optional<ShowState> showState() = 0;
    // Brings the presentation's window (the show's, when one runs) to the front.
    virtual bool activate() = 0;
    virtual bool startShow() = 0;
    virtual bool endShow() = 0;
    // Blanks the running show to the colour (0x000000 black), or resumes it.
    virtual bool blankScreen(int colour) = 0;
    virtual bool resume() = 0;
    virtual bool setUsePen(bool pen) = 0;
    // Ends the LibreOffice behind the pipe with its desktop's own terminate, and only while it has
    // no frame and no document at all (not even the Start Center): true when it agreed to end.
    virtual bool terminateWhenIdle() = 0;
};

// The plugin's one entry point: a control for the pipe of that name, or null. The caller owns it.
extern "C" ImpressControl* stagelume_create_impress_control(const char* pipeName);
