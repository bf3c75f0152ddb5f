#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

// What the X server tells about one RandR monitor (the unit Qt makes a screen of).
struct SLX11MonitorInfo {
    // The first output's id, or the monitor name's atom for a monitor without outputs: stable
    // for the life of the monitor.
    uint32_t displayID = 0;
    // The first output's connector name ("eDP-1", "HDMI-1"), or empty.
    QString connectorName;
    // Where the monitor is, in X root window pixels; unknown for a bare output.
    std::optional<QRect> geometry;
    // The user's primary monitor (RandR primary: "xrandr --output X --primary").
    bool primary = false;
};

// The monitor named name (or the output of that name, for servers without monitors), or
// nothing without an X server. Main thread only.
std::optional<SLX11MonitorInfo> SLX11MonitorNamed(const QString& name);
