#pragma once

#include "model/SLPointerPicture.h"

#include <QString>

#include <optional>

// A picture of the user's own chosen in the open panel becomes a pointer style when it passes
// SLPointerPicture's check (the limits a picture found in the documents folder meets too).
// Refused files leave the catalogue and the settings file untouched.
class SLPointerImageImport {
  public:
    static constexpr int kMaximumSide = SLPointerPicture::kMaximumSide;
    using Refusal = SLPointerPicture::Refusal;

    // "Pictures (*.png *.jpg ...)": every format the installed image readers decode.
    static QString nameFilter();
    static Refusal check(const QString& path);
    // The message shown for a refusal (a key of the string table); empty for None.
    static QString refusalMessageKey(Refusal refusal);

    // Copies an accepted file to the documents folder under name (no extension); the target path
    // on success. A half-written copy is removed.
    static std::optional<QString> copyToDocuments(const QString& source, const QString& name);
};
