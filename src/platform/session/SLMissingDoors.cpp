#include "platform/session/SLMissingDoors.h"

#include "log/UTLog.h"
#include "platform/session/SystemCursor.h"
#include "platform/session/SystemKeys.h"
#include "platform/session/SystemScreenGrabber.h"

#include <QStringList>

namespace {

struct Gathering {
    std::set<SLDoor> told;
    std::set<SLDoor> noted;
};

Gathering& gathering() {
    static Gathering state;
    return state;
}

} // namespace

QString SLMissingDoorsMessage(const SLSession& session, const std::set<SLDoor>& doors) {
    QStringList lines;
    for (const SLDoor door : doors) {
        switch (door) {
        case SLDoor::Cursor:
            lines << SLCursorUnavailableMessage(session);
            break;
        case SLDoor::Keys:
            lines << SLKeysUnavailableMessage(session);
            break;
        case SLDoor::Pictures:
            lines << SLGrabUnavailableMessage(session);
            break;
        }
    }
    return lines.join(QStringLiteral("; "));
}

void SLNoteMissingDoor(SLDoor door) {
    Gathering& state = gathering();
    if (state.told.count(door) != 0 || !state.noted.insert(door).second)
        return;
    if (state.noted.size() > 1)
        return;
    SLMainScheduler().after(kMissingDoorsGathering, [] {
        Gathering& now = gathering();
        UTLogAlert("%@", SLMissingDoorsMessage(SLSession::current(), now.noted));
        now.told.insert(now.noted.begin(), now.noted.end());
        now.noted.clear();
    });
}
