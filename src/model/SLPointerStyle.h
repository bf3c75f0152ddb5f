#pragma once

#include "model/SLPointerPicture.h"

#include <QImage>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <vector>

// One entry of the pointer-style catalogue. Main thread only.
class SLPointerStyle {
  public:
    enum Tag : uint64_t { BuiltIn = 0, UserImage = 1, AddImage = 2 };
    // A picture of the user's own is decoded straight to at most this side: the largest pointer
    // (70 points) on a ratio-2 screen is 140 pixels, and the margin keeps it sharp when scaled.
    static constexpr int kMaximumDecodedSide = 256;
    // Larger files are no pointer pictures; they are refused (logged) and never decoded.
    static constexpr qint64 kMaximumPixels = 40'000'000;
    // The one byte limit of the user's pictures, at import and at load.
    static constexpr qint64 kMaximumFileBytes = SLPointerPicture::kMaximumFileBytes;

    // Reads "_id", "tag" and "image_name" and loads the picture: a user's picture from the
    // documents folder, any other from the application's resources.
    explicit SLPointerStyle(const QVariantMap& styleDict);

    uint64_t _id() const { return id_; }
    void set_id(uint64_t identifier) { id_ = identifier; }
    uint64_t pointerTag() const { return pointerTag_; }
    void setPointerTag(uint64_t tag) { pointerTag_ = tag; }
    const QString& imageName() const { return imageName_; }
    void setImageName(const QString& name) { imageName_ = name; }
    // Null when the picture could not be loaded or was refused; the overlay then draws the
    // default style.
    const QImage& image() const { return image_; }

    std::string description() const;

  private:
    uint64_t id_ = 0;
    uint64_t pointerTag_ = 0;
    QString imageName_;
    QImage image_;
};

using SLPointerStyleRef = std::shared_ptr<SLPointerStyle>;
using SLPointerStyleArray = std::vector<SLPointerStyleRef>;
