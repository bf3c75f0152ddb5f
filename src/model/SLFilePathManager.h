#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Where the application keeps its files: the per-user documents folder (settings file, the user's
// pointer pictures) and its "dcd" subfolder for the motion library. Every call looks at the disk
// anew; nothing is cached. Main thread only.
class SLFilePathManager {
  public:
    // "Stagelume for Varia Zodivozuz" inside $XDG_DATA_HOME (default ~/.local/share), created if
    // needed; nothing when it cannot be created.
    static std::optional<QString> documentPath();
    // Where the documents folder is or would be; nothing is created (for readers of optional
    // files, who must not leave an empty folder behind).
    static QString documentFolderPath();
    // The "dcd" subfolder of the documents folder, created like the folder itself.
    static std::optional<QString> dcdDocumentPath();
    // The documents folder with the name appended; an empty name gives the folder itself. A name
    // with "/", or "." or "..", gives nothing (logged).
    static std::optional<QString> filePath(const QString& name);
    static std::optional<QString> filePath(const QString& name, const QString& extension);
    // Whether the name is a regular file of the documents folder (a link counts only when it leads
    // to one inside the folder). FIFOs, devices and folders are not: opening some of them blocks.
    static bool holdsRegularFile(const QString& name);

    // A fresh name for a picture of the user's own: "yyyyMMddHHmmssSSS" of now, "_", and a random
    // number 0..9998 right-aligned in four blank-padded characters.
    static QString generatedImageName();
    static QString generatedImageName(const QDateTime& moment, int randomNumber);

    // The folder the documents folder lives in: $XDG_DATA_HOME when it is an absolute path, else
    // ~/.local/share.
    static QString applicationSupportPath();

  private:
    static std::optional<QString> directoryCreatedIfNeeded(const QString& path);
};
