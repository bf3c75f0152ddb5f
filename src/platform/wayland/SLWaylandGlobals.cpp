#include "platform/wayland/SLWaylandGlobals.h"

#include "log/UTLog.h"

#include <wayland-client.h>

#include <cerrno>
#include <cstring>

namespace {

void announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t version) {
    auto& versions = *static_cast<std::map<std::string, uint32_t>*>(data);
    uint32_t& known = versions[interface];
    known = std::max(known, version);
}

void removed(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {announced, removed};

} // namespace

std::optional<SLWaylandGlobals> SLWaylandGlobals::probe(const char* display) {
    wl_display* connection = wl_display_connect(display);
    if (connection == nullptr) {
        UTLogWarn("No Wayland compositor answers at %@: %@",
                  display != nullptr ? display : "$WAYLAND_DISPLAY", std::strerror(errno));
        return std::nullopt;
    }
    SLWaylandGlobals globals;
    wl_registry* registry = wl_display_get_registry(connection);
    wl_registry_add_listener(registry, &kListener, &globals.versions_);
    const bool answered = wl_display_roundtrip(connection) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(connection);
    if (!answered) {
        UTLogWarn("The Wayland compositor did not answer the registry round trip");
        return std::nullopt;
    }
    return globals;
}

uint32_t SLWaylandGlobals::version(const std::string& interface) const {
    const auto found = versions_.find(interface);
    return found == versions_.end() ? 0 : found->second;
}
