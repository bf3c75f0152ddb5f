#include "input/SLReceiverIds.h"
#include "model/SLFilePathManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const std::vector<UsbId> kBuiltIn{{0x1209, 0x5A5D}};
} // namespace

TEST(SLReceiverIds, ReadsPairsOfHexIdsAndRefusesAnyMalformedLine) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::vector<UsbId>> ids;
    };
    const Case cases[] = {
        {"one pair", "046d:c53f\n", std::vector<UsbId>{{0x046D, 0xC53F}}},
        {"several, comments, blanks, CRLF", "# my remotes\r\n1209:5a5d\r\n\r\n  2A5D:1  # the new one\r\n",
         std::vector<UsbId>{{0x1209, 0x5A5D}, {0x2A5D, 0x0001}}},
        {"a pair twice counts once", "1209:5a5d\n1209:5A5D\n", kBuiltIn},
        {"empty file: the built-in pair", "", kBuiltIn},
        {"only comments: the built-in pair", "# nothing yet\n", kBuiltIn},
        {"decimal words", "vendor 4617\n", std::nullopt},
        {"missing product", "1209:\n", std::nullopt},
        {"five digits", "12090:5a5d\n", std::nullopt},
        {"zero id", "0000:5a5d\n", std::nullopt},
        {"0x prefix", "0x1209:0x5a5d\n", std::nullopt},
        {"one bad line among good ones", "1209:5a5d\nzz:1\n046d:c53f\n", std::nullopt},
    };
    for (const Case& c : cases) {
        QString error;
        const auto ids = SLReceiverIds::parse(QByteArray(c.text), error);
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(error.isEmpty(), c.ids.has_value()) << c.name << ": " << error.toStdString();
    }
    QString error;
    SLReceiverIds::parse("1209:5a5d\nzz:1\n", error);
    EXPECT_TRUE(error.startsWith("line 2: \"zz:1\"")) << error.toStdString();
}

TEST(SLReceiverIds, TheFileInTheDocumentsFolderReplacesTheBuiltInPairUnlessItIsMalformed) {
    QTemporaryDir data;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QString error;
    EXPECT_EQ(SLReceiverIds::read(error), kBuiltIn); // no file
    EXPECT_TRUE(error.isEmpty());

    const QString path = *SLFilePathManager::filePath(SLReceiverIds::kFileName);
    auto write = [&](const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write("046d:c53f\n1209:5a5d\n");
    EXPECT_EQ(SLReceiverIds::read(error), (std::vector<UsbId>{{0x046D, 0xC53F}, {0x1209, 0x5A5D}}));
    EXPECT_TRUE(error.isEmpty());

    write("046d:c53f\nlogitech\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(SLReceiverIds::load(), kBuiltIn);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("[Alert] "), std::string::npos) << log;
    EXPECT_NE(log.find("line 2: \"logitech\""), std::string::npos) << log;
    EXPECT_NE(log.find("the built-in receiver 1209:5a5d is used"), std::string::npos) << log;
    qputenv("XDG_DATA_HOME", previous);
}

TEST(SLReceiverIds, TheUdevRuleGivesTheDesktopUserEveryConfiguredReceiver) {
    const std::string rule = SLReceiverIds::udevRule({{0x1209, 0x5A5D}, {0x046D, 0xC53F}});
    EXPECT_NE(rule.find("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"1209\", ATTRS{idProduct}==\"5a5d\", "
                        "TAG+=\"uaccess\"\n"),
              std::string::npos)
        << rule;
    EXPECT_NE(rule.find("ATTRS{idVendor}==\"046d\", ATTRS{idProduct}==\"c53f\", TAG+=\"uaccess\"\n"),
              std::string::npos)
        << rule;
    size_t rules = 0;
    for (size_t at = rule.find("TAG+="); at != std::string::npos; at = rule.find("TAG+=", at + 1))
        ++rules;
    EXPECT_EQ(rules, 2u);
}

// An installed program points at the package's rule and offers its own for other receivers; one
// run from a build folder only says where the rule goes.
TEST(SLReceiverIds, TheUdevRuleSaysWhereThePackagesRuleLivesAndWhereThisOneGoes) {
    const std::vector<UsbId> other{{0x046D, 0xC53F}};
    const std::string installed =
        SLReceiverIds::udevRule(other, std::string("/usr/lib/udev/rules.d/70-stagelume-receiver.rules"));
    EXPECT_NE(
        installed.find("# The package's rule, /usr/lib/udev/rules.d/70-stagelume-receiver.rules, covers "
                       "the receiver 1209:5a5d;\n# this one is for receivers with other ids"),
        std::string::npos)
        << installed;
    const std::string uninstalled = SLReceiverIds::udevRule(other, std::nullopt);
    EXPECT_EQ(uninstalled.find("package's rule,"), std::string::npos) << uninstalled;
    for (const std::string& rule : {installed, uninstalled}) {
        EXPECT_NE(rule.find("# Save it as /etc/udev/rules.d/70-stagelume-receiver.rules"), std::string::npos)
            << rule;
        // Every line but the rule itself is a comment: the output can be saved as it is.
        EXPECT_EQ(rule.substr(rule.rfind('\n', rule.size() - 2) + 1),
                  "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"046d\", ATTRS{idProduct}==\"c53f\", "
                  "TAG+=\"uaccess\"\n");
    }
}
