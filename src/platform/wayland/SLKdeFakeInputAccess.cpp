#include "platform/wayland/SLKdeFakeInputAccess.h"

#include "platform/wayland/SLWaylandConnection.h"

#include "kde-fake-input-client.h"

bool SLAuthenticateKdeFakeInput(SLWaylandConnection& connection, uint32_t version) {
    if (connection.fakeInput() == nullptr || connection.fakeInputVersion() < version)
        return false;
    org_kde_kwin_fake_input_authenticate(connection.fakeInput(), "Stagelume",
                                         "Cursor and keys of the presentation remote");
    connection.flush();
    return true;
}
