#include "DocumentsFolderFixture.h"
#include "model/SLDevice.h"
#include "model/SLPlistManager.h"
#include "model/SLPointerStyleManager.h"
#include "model/SLResourceImages.h"

#include <QFile>
#include <QImage>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

QList<qulonglong> catalogueIds(const SLPointerStyleManager& catalogue) {
    QList<qulonglong> result;
    for (const SLPointerStyleRef& style : catalogue.allPointerStyles())
        result.append(style->_id());
    return result;
}

QVariantList tableWithUserStyles(int count) {
    QVariantList table{style(2, 0, "pointer_arrow"), style(1, 0, "pointer_laser_red"),
                       style(50, 2, "pointer_add")};
    // Added newest first, so the catalogue's order comes from sorting, not from the file.
    for (int i = count; i >= 1; --i)
        table.append(style(10 + i, 1, QString("user%1").arg(i)));
    return table;
}

} // namespace

using SLPointerStyleManagerTest = DocumentsFolderFixture;

TEST_F(SLPointerStyleManagerTest, CatalogueHoldsAtMostSixUserStylesAndThenNoAddEntry) {
    const struct {
        int userStyles;
        QList<qulonglong> expected;
    } cases[] = {
        {0, {1, 2, 50}},
        {5, {1, 2, 11, 12, 13, 14, 15, 50}},
        {6, {1, 2, 11, 12, 13, 14, 15, 16}},
        {8, {1, 2, 11, 12, 13, 14, 15, 16}},
    };
    for (const auto& c : cases) {
        QFile::remove(settingsFile());
        SLPlistManager store(writeDefaults(QVariantList(), tableWithUserStyles(c.userStyles)));
        SLPointerStyleManager catalogue(store);
        EXPECT_EQ(catalogueIds(catalogue), c.expected) << c.userStyles;
        EXPECT_EQ(store.queryAllPointerStyle().size(), 3 + c.userStyles)
            << "records beyond six stay in the file";
    }
}

TEST_F(SLPointerStyleManagerTest, LookupByIdWarnsWhenNoneOrSeveralMatch) {
    SLPlistManager store(
        writeDefaults(QVariantList(), QVariantList{style(1, 0, "pointer_laser_red"), style(4, 0, "first"),
                                                   style(4, 1, "second")}));
    SLPointerStyleManager catalogue(store);
    CaptureStdout();
    EXPECT_EQ(catalogue.pointerStyleAtPKID(1)->imageName(), "pointer_laser_red");
    EXPECT_EQ(GetCapturedStdout(), "");

    CaptureStdout();
    EXPECT_EQ(catalogue.pointerStyleAtPKID(4)->imageName(), "first");
    EXPECT_EQ(catalogue.pointerStyleAtPKID(77), nullptr);
    const std::string log = GetCapturedStdout();
    EXPECT_NE(log.find("[Warn] 2 pointer styles share _id 4"), std::string::npos) << log;
    EXPECT_NE(log.find("[Warn] No pointer style with _id 77"), std::string::npos) << log;
}

TEST_F(SLPointerStyleManagerTest, RebuildReplacesTheSnapshotAsAWhole) {
    SLPlistManager store(writeDefaults());
    SLPointerStyleManager catalogue(store);
    const SLPointerStyleArray before = catalogue.allPointerStyles();
    store.addPointerStyle("mine");
    catalogue.updatePointerStyleArray();
    EXPECT_EQ(before.size(), 3u);
    EXPECT_EQ(catalogueIds(catalogue), (QList<qulonglong>{1, 2, 4, 3}));
}

TEST_F(SLPointerStyleManagerTest, PicturesLoadFromResourcesOrTheDocumentsFolder) {
    SLPlistManager store(writeDefaults()); // creates the documents folder
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(inDocuments("20240131120000123_  42"), "PNG"));
    writeFile(inDocuments("broken"), "not an image at all");

    const struct {
        QVariantMap record;
        QSize size;
    } cases[] = {
        {style(1, 0, "pointer_laser_red"), QSize(140, 140)},
        {style(2, 2, "pointer_add"), QSize(140, 140)},
        {style(3, 1, "20240131120000123_  42"), QSize(20, 10)},
        {style(4, 1, "deleted"), QSize(0, 0)},
        {style(5, 1, "broken"), QSize(0, 0)},
        {style(6, 0, "no_such_resource"), QSize(0, 0)},
        {QVariantMap{{"_id", "seven"}, {"tag", u(1)}, {"image_name", u(3)}}, QSize(0, 0)},
    };
    for (const auto& c : cases) {
        const SLPointerStyle style(c.record);
        EXPECT_EQ(style.image().size(), c.size) << style.description();
    }
    const SLPointerStyle oddRecord(cases[6].record);
    EXPECT_EQ(oddRecord._id(), 0u);
    EXPECT_EQ(oddRecord.imageName(), "");
}

// A photograph as a pointer: decoded straight to the bounded size; one too large to be a pointer
// picture is refused with an Alert; either way a style without a picture draws as the default.
TEST_F(SLPointerStyleManagerTest, UserPicturesAreDecodedSmallAndOversizedOnesRefused) {
    SLPlistManager store(writeDefaults());
    const auto png = [&](const QString& name, QSize size, QImage::Format format) {
        QImage picture(size, format);
        picture.fill(Qt::color1);
        EXPECT_TRUE(picture.save(inDocuments(name), "PNG")) << name.toStdString();
    };
    png("wide", QSize(2000, 1000), QImage::Format_ARGB32);
    png("tall", QSize(300, 1200), QImage::Format_ARGB32);
    png("small", QSize(200, 100), QImage::Format_ARGB32);
    // 48 million pixels in a few kilobytes.
    png("huge", QSize(8000, 6000), QImage::Format_Mono);
    // A small picture in a file of 65 MiB (sparse: no disk is spent).
    png("padded", QSize(20, 20), QImage::Format_ARGB32);
    QFile padded(inDocuments("padded"));
    ASSERT_TRUE(padded.resize(65LL * 1024 * 1024));

    const struct {
        const char* name;
        QSize size;
        const char* alert;
    } cases[] = {
        {"wide", QSize(256, 128), nullptr},
        {"tall", QSize(64, 256), nullptr},
        {"small", QSize(200, 100), nullptr},
        {"huge", QSize(0, 0), "is too large to be a pointer picture (8000 x 6000 pixels)"},
        {"padded", QSize(0, 0), "is too large to be a pointer picture (68157440 bytes)"},
    };
    for (const auto& c : cases) {
        CaptureStdout();
        const SLPointerStyle style(::style(7, 1, c.name));
        const std::string log = GetCapturedStdout();
        EXPECT_EQ(style.image().size(), c.size) << c.name;
        if (c.alert != nullptr)
            EXPECT_EQ(log, "[Alert] The pointer picture " + inDocuments(c.name).toStdString() + " " +
                               c.alert + "; the default style is drawn instead.\n");
        else
            EXPECT_EQ(log, "") << c.name;
    }

    store.addPointerStyle("huge"); // "_id" 4, after the three built-in records
    SLPointerStyleManager catalogue(store);
    SLDevice device(QVariantMap{{"pointer_style_id", u(4)}}, store, catalogue);
    ASSERT_TRUE(device.pointerStyle());
    EXPECT_EQ(device.pointerStyle()->imageName(), "huge");
    EXPECT_TRUE(device.pointerStyle()->image().isNull());
    EXPECT_EQ(device.pointerImage(), catalogue.pointerStyleAtPKID(1)->image()) << "the default style";
}

// The defaults that ship: at least eight built-in styles with "_id" 1 first, one add entry, and a
// picture for every one of them and for the lens marker.
TEST_F(SLPointerStyleManagerTest, ShippedDefaultsHaveEveryPicture) {
    SLPlistManager store;
    SLPointerStyleManager catalogue(store);
    const SLPointerStyleArray& styles = catalogue.allPointerStyles();
    ASSERT_GE(styles.size(), 9u);
    EXPECT_EQ(styles.front()->_id(), 1u);
    int builtIn = 0, addEntries = 0;
    for (const SLPointerStyleRef& style : styles) {
        builtIn += style->pointerTag() == SLPointerStyle::BuiltIn;
        addEntries += style->pointerTag() == SLPointerStyle::AddImage;
        EXPECT_FALSE(style->image().isNull()) << style->description();
        EXPECT_TRUE(style->image().hasAlphaChannel()) << style->description();
    }
    EXPECT_GE(builtIn, 8);
    EXPECT_EQ(addEntries, 1);
    EXPECT_EQ(styles.back()->pointerTag(), SLPointerStyle::AddImage);
    EXPECT_EQ(SLResourceImages::imageNamed("magnifier").size(), QSize(140, 140));
}
