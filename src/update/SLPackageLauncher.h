#pragma once

#include <QString>

#include <optional>
#include <string>

// Hands a downloaded package to the desktop: a ".deb" goes to the default handler (xdg-open,
// through the script runner's do shell script); a ".zip" is unpacked next to itself and every
// ".deb" in it is handed over, in walk order. The app goes on running. Main thread only.
class SLPackageLauncher {
  public:
    static constexpr const char* kPackageSuffix = ".deb";
    static constexpr const char* kArchiveSuffix = ".zip";
    static constexpr const char* kOpenCommand = "xdg-open";

    SLPackageLauncher() = delete;

    // Opens one ".deb"; on failure the script's message goes to *error when there is one.
    static bool launchThePKGAtPath(const QString& path, std::optional<QString>* error);
    // Unpacks one ".zip" and opens the packages in it; an archive that cannot be unpacked or
    // holds no package fails (with an Alert and the reason in *error).
    static bool unzipAndThenLaunchTheZipAtPath(const QString& path, std::optional<QString>* error);
    // A downloaded file: the archive or the package handed over; anything else is a failure
    // and is left alone.
    static bool handOver(const QString& path, std::optional<QString>* error);

    // The command and the script that run it. The path is quoted for /bin/sh, and the command
    // again for the script's string literal, so no name can run anything.
    static std::string shellQuoted(const std::string& word);
    static std::string scriptStringLiteral(const std::string& text);
    static std::string openScriptForPath(const QString& path);
};
