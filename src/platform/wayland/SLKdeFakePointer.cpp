#include "platform/wayland/SLKdeFakePointer.h"

#include "platform/wayland/SLKdeFakeInputAccess.h"
#include "platform/wayland/SLWaylandConnection.h"

#include "kde-fake-input-client.h"
#include <wayland-client.h>

#include <linux/input-event-codes.h>

std::unique_ptr<SLKdeFakePointer> SLKdeFakePointer::create(SLWaylandConnection& connection) {
    // Absolute motion came with version 3.
    if (!SLAuthenticateKdeFakeInput(connection, 3))
        return nullptr;
    return std::unique_ptr<SLKdeFakePointer>(new SLKdeFakePointer(connection));
}

void SLKdeFakePointer::moveTo(QPointF position) {
    org_kde_kwin_fake_input_pointer_motion_absolute(
        connection_.fakeInput(), wl_fixed_from_double(position.x()), wl_fixed_from_double(position.y()));
}

void SLKdeFakePointer::warp(QPointF position) {
    moveTo(position);
    connection_.flush();
}

void SLKdeFakePointer::post(const SLMouseEvent& event) {
    moveTo(event.position);
    // KWin counts double clicks itself, as it does for a mouse.
    if (event.type == SLMouseEvent::LeftMouseDown || event.type == SLMouseEvent::LeftMouseUp)
        org_kde_kwin_fake_input_button(connection_.fakeInput(), BTN_LEFT,
                                       event.type == SLMouseEvent::LeftMouseDown
                                           ? WL_POINTER_BUTTON_STATE_PRESSED
                                           : WL_POINTER_BUTTON_STATE_RELEASED);
    connection_.flush();
}
