#include "platform/wayland/SLWlrVirtualPointer.h"

#include "platform/wayland/SLWaylandConnection.h"

#include "wlr-virtual-pointer-client.h"
#include <wayland-client.h>

#include <linux/input-event-codes.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
uint32_t now() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

std::unique_ptr<SLWlrVirtualPointer> SLWlrVirtualPointer::create(SLWaylandConnection& connection,
                                                                 QSize layout) {
    zwlr_virtual_pointer_manager_v1* manager = connection.virtualPointerManager();
    if (manager == nullptr || layout.isEmpty())
        return nullptr;
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, nullptr);
    return std::unique_ptr<SLWlrVirtualPointer>(new SLWlrVirtualPointer(connection, pointer, layout));
}

SLWlrVirtualPointer::SLWlrVirtualPointer(SLWaylandConnection& connection, zwlr_virtual_pointer_v1* pointer,
                                         QSize layout)
    : connection_(connection), pointer_(pointer), layout_(layout) {}

SLWlrVirtualPointer::~SLWlrVirtualPointer() {
    zwlr_virtual_pointer_v1_destroy(pointer_);
    connection_.flush();
}

void SLWlrVirtualPointer::moveTo(QPointF position) {
    // Absolute, in the layout's pixels: the compositor takes x / extent of the layout's width, so
    // the extent is the width itself (width - 1 would put pixel x at x * width / (width - 1)).
    const auto x = static_cast<uint32_t>(
        std::clamp(std::lround(position.x()), 0L, static_cast<long>(layout_.width() - 1)));
    const auto y = static_cast<uint32_t>(
        std::clamp(std::lround(position.y()), 0L, static_cast<long>(layout_.height() - 1)));
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, now(), x, y, static_cast<uint32_t>(layout_.width()),
                                            static_cast<uint32_t>(layout_.height()));
}

void SLWlrVirtualPointer::warp(QPointF position) {
    moveTo(position);
    zwlr_virtual_pointer_v1_frame(pointer_);
    connection_.flush();
}

void SLWlrVirtualPointer::post(const SLMouseEvent& event) {
    moveTo(event.position);
    // The compositor counts double clicks itself, as it does for a mouse.
    if (event.type == SLMouseEvent::LeftMouseDown || event.type == SLMouseEvent::LeftMouseUp)
        zwlr_virtual_pointer_v1_button(pointer_, now(), BTN_LEFT,
                                       event.type == SLMouseEvent::LeftMouseDown
                                           ? WL_POINTER_BUTTON_STATE_PRESSED
                                           : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer_);
    connection_.flush();
}
