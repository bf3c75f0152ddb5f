#include "update/SLVersionComparison.h"

#include <QStringList>

#include <limits>

int SLVersionComparison::componentValue(const QString& component) {
    qsizetype i = 0;
    while (i < component.size() && component[i].isSpace())
        ++i;
    bool negative = false;
    if (i < component.size() && (component[i] == QLatin1Char('+') || component[i] == QLatin1Char('-')))
        negative = component[i++] == QLatin1Char('-');
    // Too many digits saturate at the type's end instead of wrapping.
    long long value = 0;
    for (; i < component.size() && component[i] >= QLatin1Char('0') && component[i] <= QLatin1Char('9');
         ++i) {
        value = value * 10 + (component[i].unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

bool SLVersionComparison::upgradeAvailable(const std::optional<QString>& onlineVersion,
                                           const QString& runningVersion) {
    if (!onlineVersion || runningVersion.isEmpty())
        return false;
    const QStringList online = onlineVersion->split(QLatin1Char('.'));
    const QStringList running = runningVersion.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::min(online.size(), running.size()); ++i) {
        const int a = componentValue(online[i]);
        const int b = componentValue(running[i]);
        if (a != b)
            return a > b;
    }
    return false;
}
