#include "platform/net/HttpClient.h"
#include "update/SLNetworkAPI.h"
#include "update/SLVersionComparison.h"
#include "update/UTZippingHelper.h"

#include <gtest/gtest.h>

#include <optional>

TEST(VersionComparison, OnlineVersionIsNewerOnlyWhenTheFirstDifferingComponentIsGreater) {
    const struct {
        std::optional<QString> online;
        QString running;
        bool newer;
    } cases[] = {
        {"1.2.16", "1.2.15", true},
        {"1.2.15", "1.2.15", false},
        {"1.3", "1.2.15", true},
        {"1.2", "1.2.15", false},
        {"1.2.15.1", "1.2.15", false},
        {"0.9.99", "1.2.15", false},
        {"1.10.0", "1.9", true},
        {"1.9", "1.10.0", false},
        {" 1.2.16", "1.2.15", true},
        {"1.2. 16", "1.2.15", true},
        {"+2.0", "1.9", true},
        {"-1.0", "0.1", false},
        {"1.2.16beta", "1.2.15", true},
        {"1.2.beta", "1.2.0", false},
        {"1.2.beta", "1.1.9", true},
        {"", "1.2.15", false},
        {std::nullopt, "1.2.15", false},
        {"2.0", "", false},
        {"99999999999.0", "2147483647.0", false},
        {"1.2.16\r", "1.2.15", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SLVersionComparison::upgradeAvailable(c.online, c.running), c.newer)
            << c.online.value_or("(none)").toStdString() << " against " << c.running.toStdString();
}

TEST(VersionFile, TheLastLineGivesTheVersionAndTheCleanedAddress) {
    const struct {
        QString text;
        QString version;
        QString address;
    } cases[] = {
        {"{\n1.2.16; \"https://host/a b.zip\"}", "1.2.16", "https://host/ab.zip"},
        {"1.2.16;https://host/p.deb", "1.2.16", "https://host/p.deb"},
        {"anything\nold;x\n1.3;https://host/new.deb", "1.3", "https://host/new.deb"},
        {"1.2.16;https://host/p.deb\n", "", ""},
        {"1.2.16", "1.2.16", "1.2.16"},
        {"1.2;middle;https://host/last.zip", "1.2", "https://host/last.zip"},
        {"", "", ""},
        {"1.4;https://host/p.deb\r", "1.4", "https://host/p.deb"},
    };
    for (const auto& c : cases) {
        const SLNetworkAPI::VersionLine line = SLNetworkAPI::parseVersionFile(c.text);
        EXPECT_EQ(line.version, c.version) << c.text.toStdString();
        EXPECT_EQ(line.downloadPath, c.address) << c.text.toStdString();
    }
}

TEST(VersionFile, AddressIsTheServerFolderAndTheLinuxFileAndAMirrorReplacesTheServer) {
    qunsetenv(SLNetworkAPI::kUpdateServerVariable);
    EXPECT_EQ(SLNetworkAPI::versionFileAddress().toString(),
              QString(SLNetworkAPI::kUpdateServerAddress) + "/software/version/stagelm/stglmverLinux.txt");
    qputenv(SLNetworkAPI::kUpdateServerVariable, "https://mirror.example/updates/");
    EXPECT_EQ(SLNetworkAPI::versionFileAddress().toString(),
              "https://mirror.example/updates/software/version/stagelm/stglmverLinux.txt");
    qunsetenv(SLNetworkAPI::kUpdateServerVariable);
}

TEST(HttpClient, OnlyHttpsOrLoopbackHttpIsRequested) {
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://update.example/x", true}, {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},       {"http://[::1]/x", true},
        {"http://update.example/x", false}, {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},      {"", false},
        {"http://10.0.0.1/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!HttpClient::refusalFor(QUrl(c.address)).has_value(), c.allowed) << c.address;
}

TEST(HttpClient, TheSuggestedNameBecomesAPlainName) {
    const struct {
        QString suggested;
        std::optional<QString> name;
    } cases[] = {
        {"stagelume_1.3_amd64.deb", "stagelume_1.3_amd64.deb"},
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"dir\\evil.deb", "evil.deb"},
        {"..", std::nullopt},
        {"", std::nullopt},
        {"a/", std::nullopt},
        {".hidden.deb", "hidden.deb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpClient::plainFileName(c.suggested), c.name) << c.suggested.toStdString();
}

TEST(ZipEntryNames, AbsoluteAndClimbingNamesAreRefused) {
    const struct {
        QString name;
        bool refused;
    } cases[] = {
        {"pkg/a.deb", false}, {"a.deb", false},          {"./a.deb", false},   {"a..b.deb", false},
        {"../a.deb", true},   {"pkg/../../a.deb", true}, {"/tmp/a.deb", true}, {"\\a.deb", true},
        {"C:/a.deb", true},   {"pkg\\..\\a.deb", true},  {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!UTZippingHelper::refusalForEntryName(c.name).isEmpty(), c.refused) << c.name.toStdString();
}
