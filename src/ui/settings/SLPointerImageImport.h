#pragma once

#include <QString>

#include <optional>

// What a picture of the user's own must be before it becomes a pointer style: a readable file,
// one that Qt decodes as a picture, at most 4096 pixels on either side. Refused files leave the
// catalogue and the settings file untouched.
class SLPointerImageImport {
  public:
    static constexpr int kMaximumSide = 4096;
    enum class Refusal { None, Unreadable, NotPicture, TooLarge };

    // "Pictures (*.png *.jpg ...)": every format the installed image readers decode.
    static QString nameFilter();
    static Refusal check(const QString& path);
    // The message shown for a refusal (a key of the string table); empty for None.
    static QString refusalMessageKey(Refusal refusal);

    // Copies an accepted file to the documents folder under name (no extension); the target path
    // on success. A half-written copy is removed.
    static std::optional<QString> copyToDocuments(const QString& source, const QString& name);
};
