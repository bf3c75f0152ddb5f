#pragma once

#include <string>

// One row of the role table: an application the scripts name (by bundle identifier and name) and
// the Linux program that answers for it.
struct SLPresentationRole {
    enum class Presenter {
        None,    // nothing on this machine answers to the role
        Impress, // LibreOffice Impress, driven over UNO
        Keys,    // any presenter driven by key presses to its window
    };
    struct Keys {
        std::string start, stop, black, pen, arrow; // "F5", "ctrl+p", "Escape"; empty: not bound
    };

    std::string role;             // "PowerPoint", "Keynote"
    std::string bundleIdentifier; // "com.microsoft.Powerpoint"
    std::string applicationName;  // "Microsoft PowerPoint"
    Presenter presenter = Presenter::None;
    std::string desktopEntry; // "libreoffice-impress.desktop": found means installed
    std::string process;      // the process name, as /proc/PID/comm gives it
    std::string windowClass;  // optional: the presenter's windows' class
    Keys keys;
    bool playsWhenOpen = false; // Keys: the program shows slides as soon as its window is up
};
