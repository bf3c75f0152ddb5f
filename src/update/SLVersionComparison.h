#pragma once

#include <QString>

#include <optional>

// Whether the version found online is newer than the running one. Both are dotted numbers
// ("1.2.16"); the positions both have are compared from the left, each as the signed 32-bit number
// read from its start (leading blanks and one sign allowed, 0 without digits). When all of those
// are equal the online version is not newer, even if it is longer.
class SLVersionComparison {
  public:
    SLVersionComparison() = delete;

    static bool upgradeAvailable(const std::optional<QString>& onlineVersion, const QString& runningVersion);
    // The number a component counts as.
    static int componentValue(const QString& component);
};
