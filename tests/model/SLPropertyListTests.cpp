#include "DocumentsFolderFixture.h"
#include "model/SLPropertyListDepth.h"

#include <QDateTime>
#include <QSize>
#include <QTimeZone>

#include <vector>

TEST(SLPropertyList, EveryValueTypeSurvivesAWriteAndARead) {
    const QVariantMap root{
        {"string", QString::fromUtf8("Pointeur é 指针 <&>")},
        {"integer", u(42)},
        {"largest signed", u(9223372036854775807ULL)},
        {"real", 1.5},
        {"bool", true},
        {"data", QByteArray("\x00\x01\x02", 3)},
        {"date",
         QDateTime(QDate(2024, 1, 31), QTime(12, 0, 5), QTimeZone::utc())}, // XML dates keep whole seconds
        {"array", QVariantList{u(1), "two", QVariantMap{{"three", u(3)}}}},
        {"empty", QVariantMap()},
    };
    const QByteArray xml = SLPropertyList::xmlData(root);
    ASSERT_TRUE(xml.startsWith("<?xml"));
    EXPECT_EQ(SLPropertyList::fromData(xml), QVariant(root));
    EXPECT_EQ(SLPropertyList::xmlData(*SLPropertyList::fromData(xml)), xml);
}

// Other readers of the file see the numbers we stored: unsigned ones above the signed range too.
TEST(SLPropertyList, IntegersAreWrittenWithTheirOwnSign) {
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {u(9223372036854775807ULL), "<integer>9223372036854775807</integer>"},
        {u(9223372036854775808ULL), "<integer>9223372036854775808</integer>"},
        {u(18446744073709551615ULL), "<integer>18446744073709551615</integer>"},
        {QVariant::fromValue(qlonglong(-1)), "<integer>-1</integer>"},
        {QVariant::fromValue(qlonglong(-9223372036854775807LL - 1)),
         "<integer>-9223372036854775808</integer>"},
    };
    for (const auto& c : cases) {
        const QByteArray xml = SLPropertyList::xmlData(QVariantMap{{"n", c.value}});
        EXPECT_NE(xml.indexOf(c.text), -1) << c.text << "\n" << xml.toStdString();
        EXPECT_EQ(SLPropertyList::xmlData(*SLPropertyList::fromData(xml)), xml) << c.text;
    }
    const QVariantList big{u(9223372036854775808ULL), u(18446744073709551615ULL)};
    EXPECT_EQ(SLPropertyList::fromData(SLPropertyList::xmlData(big)), QVariant(big));
}

TEST(SLPropertyList, WhatIsNotAPropertyListIsNothing) {
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("plain text"), QByteArray("<plist><dict><key>a</key>")})
        EXPECT_EQ(SLPropertyList::fromData(bytes), std::nullopt) << bytes.toStdString();
    EXPECT_TRUE(SLPropertyList::xmlData(QVariant::fromValue(QSize(1, 2))).isEmpty());
}

// A string holding a zero character once ended the app at start (libplist's copying string
// getter asserts on it): the zero ends the text, as it does in keys and binary files.
TEST(SLPropertyList, AZeroCharacterEndsAStringInsteadOfTheApp) {
    const QByteArray dict("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>name</key>"
                          "<string>x\0y</string></dict></plist>",
                          98);
    const std::optional<QVariant> root = SLPropertyList::fromData(dict);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->toMap().value("name").toString(), QString("x"));
    EXPECT_EQ(SLPropertyList::fromData(QByteArray("<string>\0</string>", 18)), QVariant(QString()));
}

// So did a key holding one in a binary file (this one was found by fuzzing): it is read as its
// XML form reads, where the zero ends the key.
TEST(SLPropertyList, AZeroCharacterInAKeyOfABinaryFileDoesNotEndTheApp) {
    const QByteArray binary = QByteArray::fromBase64(
        "YnBsaXN0MDDTAQIDBAUKXURldmljZU9TdGF0dXNdUG9A3B0AYGAAAHlsZWkAAAAAAAAAoKkGDRAdFhkcHyLTBwgJCgsMU19p"
        "ZFppbWFnZV9uYW1lU3RhZxABXxARcG9pbnRlcl9sYXNlcl9yZWQQANMHCAkODwwQAl8QE3BvaSkBKwAAAAAAAAIBAAAAAAAA"
        "ACUAAAAAAAAAAAAAAAAAAAE3b2ludGVyX3N0YXLTBwgJIyQOEAlbcG9pbnRlcl9hZGQACAAPAB0AKwBFAEkAVABYAFoAbgAA"
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAETARUBIgEpASsAAAAAAAACAQAAAAAAAAAl"
        "AAAAAAAAAAAAAAAAAAABN3Rlcl9hZGQACAAPAB0AKwBFAEkAVABYAFoAbgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAAAAAAAAAAAAAAAAAAETARUBIgEpASsAAAIBAAAAAAAAACUAAAAAAAAAAAAAAAAAAAE3");
    ASSERT_TRUE(binary.startsWith("bplist00"));
    const std::optional<QVariant> root = SLPropertyList::fromData(binary);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->toMap().contains("DeviceOStatus"));
}

namespace {

QByteArray nestedXml(int levels) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + QByteArray("<array>").repeated(levels) +
           QByteArray("</array>").repeated(levels) + "</plist>";
}

// A binary list of these objects, each an array of references (4 bytes each), object 0 the root.
QByteArray binaryOfArrays(const std::vector<std::vector<uint32_t>>& arrays) {
    const auto bigEndian = [](QByteArray& out, uint64_t value, int width) {
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
            out.append(char(value >> shift & 0xFF));
    };
    QByteArray out("bplist00");
    std::vector<uint32_t> offsets;
    for (const std::vector<uint32_t>& references : arrays) {
        offsets.push_back(uint32_t(out.size()));
        out.append(char(0xA0 | references.size()));
        for (const uint32_t reference : references)
            bigEndian(out, reference, 4);
    }
    const uint64_t table = uint64_t(out.size());
    for (const uint32_t offset : offsets)
        bigEndian(out, offset, 4);
    out.append(QByteArray(6, '\0'));
    out.append(char(4)).append(char(4));
    bigEndian(out, arrays.size(), 8);
    bigEndian(out, 0, 8);
    bigEndian(out, table, 8);
    return out;
}

// levels arrays inside each other, each holding the next `width` times.
QByteArray nestedBinary(uint32_t levels, size_t width = 1) {
    std::vector<std::vector<uint32_t>> arrays;
    for (uint32_t i = 0; i + 1 < levels; ++i)
        arrays.emplace_back(width, i + 1);
    arrays.emplace_back();
    return binaryOfArrays(arrays);
}

} // namespace

// The parsers recurse once per level: a settings file of 50,000 nested arrays ended every start
// with a stack overflow. A list deeper than the limit, or one whose shared objects stand for a
// huge tree, is refused unparsed.
TEST(SLPropertyList, DeepOrExplodingListsAreRefusedBeforeParsing) {
    const int limit = int(SLPropertyListDepth::kMaximumDepth);
    const struct {
        const char* name;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"xml at the limit", nestedXml(limit), true},
        {"xml one deeper", nestedXml(limit + 1), false},
        {"xml 50,000 deep", nestedXml(50'000), false},
        {"xml empty arrays do not nest",
         "<plist><array>" + QByteArray("<array/>").repeated(1'000) + "</array></plist>", true},
        {"binary at the limit", nestedBinary(uint32_t(limit)), true},
        {"binary one deeper", nestedBinary(uint32_t(limit) + 1), false},
        {"binary 200,000 deep", nestedBinary(200'000), false},
        {"binary holding itself", binaryOfArrays({{0}}), false},
        {"binary doubling 40 times", nestedBinary(40, 2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SLPropertyList::fromData(c.bytes).has_value(), c.read) << c.name;
    EXPECT_EQ(SLPropertyList::fromData(nestedBinary(3)),
              QVariant(QVariantList{QVariantList{QVariantList()}}));
}

TEST(SLPropertyList, RecordFieldsReadNumbersAsUnsignedAndNothingElse) {
    const struct {
        QVariant value;
        uint64_t expected;
    } cases[] = {
        {u(7), 7}, {2.9, 2}, {-3.0, 0}, {true, 1}, {"5", 0}, {QVariant(), 0}, {QVariantList{u(1)}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SLPropertyList::unsignedValue(c.value), c.expected)
            << SLPropertyList::description(c.value).toStdString();
}
