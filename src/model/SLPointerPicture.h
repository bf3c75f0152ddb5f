#pragma once

#include <QString>
#include <QtGlobal>

// What a picture of the user's own must be, wherever it comes from (the open panel, or a file
// found in the documents folder at start): a regular file of at most kMaximumFileBytes that Qt
// decodes, by its contents, as a picture of at most kMaximumSide pixels on either side. The same
// byte limit refuses a picture at load, so nothing is accepted that loading later refuses.
// Main thread only.
class SLPointerPicture {
  public:
    static constexpr int kMaximumSide = 4096;
    static constexpr qint64 kMaximumFileBytes = 64LL * 1024 * 1024;
    enum class Refusal { None, Unreadable, NotPicture, TooLarge };

    // Decodes the whole picture once: only what decodes is a picture.
    static Refusal check(const QString& path);
    // The header alone: whether the contents start like a picture Qt can read. Cheap enough for
    // every start.
    static bool looksLikePicture(const QString& path);
};
