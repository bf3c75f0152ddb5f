#pragma once

#include <QString>

#include <optional>

// Hands a downloaded package to the desktop: a ".deb" goes to the default handler (xdg-open,
// started in a session of its own and never waited for: the installer it opens may stay for
// minutes); a ".zip" is unpacked next to itself and every ".deb" in it is handed over, in walk
// order. The app goes on running. Main thread only.
class SLPackageLauncher {
  public:
    static constexpr const char* kPackageSuffix = ".deb";
    static constexpr const char* kArchiveSuffix = ".zip";
    static constexpr const char* kOpenCommand = "xdg-open";

    SLPackageLauncher() = delete;

    // Opens one ".deb"; when the opener cannot be started, the reason goes to *error.
    static bool launchThePKGAtPath(const QString& path, std::optional<QString>* error);
    // Unpacks one ".zip" and opens the packages in it; an archive that cannot be unpacked or
    // holds no package fails (with an Alert and the reason in *error).
    static bool unzipAndThenLaunchTheZipAtPath(const QString& path, std::optional<QString>* error);
    // A downloaded file: the archive or the package handed over; anything else is a failure
    // and is left alone.
    static bool handOver(const QString& path, std::optional<QString>* error);
};
