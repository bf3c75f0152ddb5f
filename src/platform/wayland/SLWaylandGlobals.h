#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The globals a Wayland compositor offers (interface name -> highest version), read once
// through a connection of our own: what decides which overlay, cursor and capture paths a
// desktop can serve. Any thread; blocks for one round trip.
class SLWaylandGlobals {
  public:
    // display: a socket name or path as $WAYLAND_DISPLAY takes it; null for $WAYLAND_DISPLAY
    // itself. Nothing when no compositor answers (logged once at Warn with the reason).
    static std::optional<SLWaylandGlobals> probe(const char* display = nullptr);

    bool offers(const std::string& interface) const { return versions_.count(interface) > 0; }
    uint32_t version(const std::string& interface) const;
    const std::map<std::string, uint32_t>& all() const { return versions_; }

    // The overlay surfaces that stay above fullscreen windows and let clicks through.
    bool layerShell() const { return offers("zwlr_layer_shell_v1"); }

  private:
    std::map<std::string, uint32_t> versions_;
};
