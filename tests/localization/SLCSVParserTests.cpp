#include "localization/SLCSVParser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Found by gtest through argument-dependent lookup.
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join("|").toStdString() << ']';
}

TEST(SLCSVParser, RowsSplitIntoFieldsInQuotedAndUnquotedModes) {
    const struct {
        const char* row;
        QStringList fields;
    } cases[] = {
        {"a,b,", {"a", "b", ""}},
        {"k,,x", {"k", "", "x"}},
        {"k,\"Hello, world\",Bonjour", {"k", "Hello, world", "Bonjour"}},
        {"k,\"x\",", {"k", "x"}},
        {"k,\"x\"y,z", {"k", "x", "y", "z"}},
        {"k,,\"x\"", {"k", "", "x"}},
        {"\"k\",\"\"", {"k", ""}},
        {"k,\"never closed, at all", {"k", "never closed, at all"}},
        {"k,\"", {"k", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SLCSVParser::fieldsOfRow(QString::fromUtf8(c.row)), c.fields) << c.row;
}

TEST(SLCSVParser, TableTakesCrlfRowsSkipsEmptyOnesAndKeepsTheLastRowOfAKey) {
    const SLCSVParser::Table table =
        SLCSVParser::parseCSVData("\xEF\xBB\xBF_id,en,fr\r\n\r\nSL001,Old,Vieux\r\nSL002,\"Save, then "
                                  "close\",Fermer\r\nSL001,New,Nouveau\r\n"
                                  "lonely\r\n");
    EXPECT_EQ(table.size(), 4);
    EXPECT_EQ(table.value("_id"), (QStringList{"en", "fr"}));
    EXPECT_EQ(table.value("SL001"), (QStringList{"New", "Nouveau"}));
    EXPECT_EQ(table.value("SL002"), (QStringList{"Save, then close", "Fermer"}));
    EXPECT_TRUE(table.contains("lonely"));
    EXPECT_TRUE(table.value("lonely").isEmpty());
}

TEST(SLCSVParser, BareLineFeedsMakeOneSingleRow) {
    const SLCSVParser::Table table = SLCSVParser::parseCSVData("_id,en,fr\nSL001,E,F\n");
    EXPECT_EQ(table.keys(), QStringList{"_id"});
}

TEST(SLCSVParser, UnreadableOrNonUtf8TablesAreEmpty) {
    QTemporaryDir dir;
    EXPECT_TRUE(SLCSVParser::parseCSVFile(dir.filePath("missing.csv")).isEmpty());
    EXPECT_TRUE(SLCSVParser::parseCSVFile(dir.path()).isEmpty());
    EXPECT_TRUE(SLCSVParser::parseCSVData("_id,en\r\nSL001,\xff\xfe\r\n").isEmpty());
}
