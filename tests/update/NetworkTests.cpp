#include "LoopbackServer.h"
#include "update/SLNetworkAPI.h"

#include <QDir>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <chrono>

#include <csignal>
#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

struct CheckResult {
    bool done = false;
    std::optional<QString> version, path, error;
};

CheckResult checkAgainst(const QString& server) {
    qputenv(SLNetworkAPI::kUpdateServerVariable, server.toUtf8());
    CheckResult result;
    SLNetworkAPI::sharedInstance().checkVersionCompleteBlock(
        [&](std::optional<QString> version, std::optional<QString> path, std::optional<QString> error) {
            result = {true, version, path, error};
        });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.done; }, 10000));
    return result;
}

const QString kVersionPath = "/software/version/stagelm/stglmverLinux.txt";

// A server whose certificate only this test trusts.
class HttpsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        certificate = new TestCertificate(TestCertificate::make());
        ASSERT_FALSE(certificate->certificate.isNull()) << "openssl made no certificate";
        QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
        trust.addCaCertificate(certificate->certificate);
        QSslConfiguration::setDefaultConfiguration(trust);
    }
    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress::LocalHost)); }
    void TearDown() override { qunsetenv(SLNetworkAPI::kUpdateServerVariable); }

    static TestCertificate* certificate;
    LoopbackServer server{certificate->certificate, certificate->key};
};
TestCertificate* HttpsTest::certificate = nullptr;

struct Download {
    bool done = false;
    HttpClient::DownloadResult result;
    std::vector<std::pair<int64_t, int64_t>> progress;
};

} // namespace

TEST_F(HttpsTest, VersionFileIsFetchedAndParsedOverTrustedTls) {
    server.route(kVersionPath, {.body = "# Stagelume\n1.9.0; \"https://localhost/p.deb\"}"});
    const CheckResult result = checkAgainst(server.baseAddress());
    EXPECT_EQ(result.error, std::nullopt);
    EXPECT_EQ(result.version, "1.9.0");
    EXPECT_EQ(result.path, "https://localhost/p.deb");
}

TEST_F(HttpsTest, AServerTheSystemDoesNotTrustFails) {
    const TestCertificate stranger = TestCertificate::make();
    LoopbackServer untrusted(stranger.certificate, stranger.key);
    ASSERT_TRUE(untrusted.listen(QHostAddress::LocalHost));
    untrusted.route(kVersionPath, {.body = "9.9.9;https://localhost/p.deb"});
    const CheckResult result = checkAgainst(untrusted.baseAddress());
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.version, std::nullopt);
}

TEST_F(HttpsTest, AVersionFileOver64KiBIsRefused) {
    server.route(kVersionPath, {.body = QByteArray(64 * 1024 + 1, 'x')});
    EXPECT_TRUE(checkAgainst(server.baseAddress()).error.has_value());
    server.route(kVersionPath, {.body = QByteArray(64 * 1024 + 1, 'x'), .sendLength = false});
    EXPECT_TRUE(checkAgainst(server.baseAddress()).error.has_value());
    server.route(kVersionPath, {.body = QByteArray(64 * 1024 - 10, 'x') + "\n1.2;x"});
    EXPECT_EQ(checkAgainst(server.baseAddress()).version, "1.2");
}

TEST(PlainHttp, LoopbackIsFetchedAndOtherHostsAreRefusedUnasked) {
    LoopbackServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    server.route(kVersionPath, {.body = "1.2.16;http://127.0.0.1/p.deb"});
    EXPECT_EQ(checkAgainst(server.baseAddress()).version, "1.2.16");
    const CheckResult refused = checkAgainst("http://update.example");
    EXPECT_TRUE(refused.error.has_value());
    EXPECT_EQ(server.requests().size(), 1);
    qunsetenv(SLNetworkAPI::kUpdateServerVariable);
}

// Plain http is allowed for loopback only; a redirect from there to another host is refused
// before anything is sent to it.
TEST(PlainHttp, ARedirectStaysOnLoopbackOrIsRefused) {
    const struct {
        QUrl from, to;
        bool allowed;
    } rules[] = {
        {QUrl("http://127.0.0.1:8080/v"), QUrl("http://localhost:9/v"), true},
        {QUrl("http://127.0.0.1/v"), QUrl("https://127.0.0.1/v"), true},
        {QUrl("http://127.0.0.1/v"), QUrl("http://update.example/v"), false},
        {QUrl("http://127.0.0.1/v"), QUrl("https://update.example/v"), false},
        {QUrl("https://update.example/v"), QUrl("https://mirror.example/v"), true},
        {QUrl("https://update.example/v"), QUrl("http://127.0.0.1/v"), false},
    };
    for (const auto& r : rules)
        EXPECT_EQ(!HttpClient::redirectRefusalFor(r.from, r.to).has_value(), r.allowed)
            << r.from.toString().toStdString() << " -> " << r.to.toString().toStdString();

    LoopbackServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    server.route(kVersionPath,
                 {.status = 302, .headers = {{"Location", "http://192.0.2.1/stglmverLinux.txt"}}});
    SLNetworkAPI::sharedInstance().manager().setTransferTimeout(2s);
    const CheckResult result = checkAgainst(server.baseAddress());
    SLNetworkAPI::sharedInstance().manager().setTransferTimeout(20s);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_TRUE(result.error->startsWith("Refused: ")) << result.error->toStdString();
    EXPECT_TRUE(result.error->contains("192.0.2.1")) << result.error->toStdString();

    server.route(kVersionPath, {.status = 302, .headers = {{"Location", "/moved.txt"}}});
    server.route("/moved.txt", {.body = "1.2.17;http://127.0.0.1/p.deb"});
    EXPECT_EQ(checkAgainst(server.baseAddress()).version, "1.2.17");
    qunsetenv(SLNetworkAPI::kUpdateServerVariable);
}

TEST(PlainHttp, AServerErrorIsAFailureWithItsStatus) {
    LoopbackServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const CheckResult result = checkAgainst(server.baseAddress());
    ASSERT_TRUE(result.error.has_value());
    EXPECT_TRUE(result.error->contains("404")) << result.error->toStdString();
    qunsetenv(SLNetworkAPI::kUpdateServerVariable);
}

class DownloadTest : public HttpsTest {
  protected:
    Download download(const QString& path, std::chrono::milliseconds wait = 10s) {
        Download d;
        SLNetworkAPI::sharedInstance().downloadFromURL(
            server.baseAddress() + path, folder.path(),
            [&](int64_t done, int64_t total) { d.progress.emplace_back(done, total); },
            [&](HttpClient::DownloadResult r) {
                d.result = r;
                d.done = true;
            });
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.done; }, static_cast<int>(wait.count())));
        return d;
    }
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
};

TEST_F(DownloadTest, ProgressReachesTheTotalAndTheFileTakesTheServersPlainName) {
    const QByteArray body(300'000, 'd');
    server.route(
        "/files/p%201.deb",
        {.body = body, .headers = {{"Content-Disposition", "attachment; filename=\"../../x.deb\""}}});
    const Download d = download("/files/p%201.deb");
    ASSERT_TRUE(d.result.filePath.has_value()) << d.result.error.value_or("").toStdString();
    EXPECT_EQ(*d.result.filePath, folder.filePath("x.deb"));
    EXPECT_EQ(filesInFolder(), QStringList{"x.deb"});
    ASSERT_FALSE(d.progress.empty());
    EXPECT_EQ(d.progress.back(), std::make_pair(int64_t{300'000}, int64_t{300'000}));
    QFile saved(*d.result.filePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), body);
}

TEST_F(DownloadTest, BlanksInTheAddressAreDroppedAndTheUrlNameIsUsedWithoutADisposition) {
    server.route("/files/p.deb", {.body = "deb"});
    const Download d = download("/files/ p .deb");
    EXPECT_EQ(d.result.filePath, folder.filePath("p.deb"));
}

TEST_F(DownloadTest, ATotalTheServerNeverSendsIsReportedUnknown) {
    server.route("/p.zip", {.body = QByteArray(2'000'000, 'z'), .sendLength = false});
    const Download d = download("/p.zip");
    EXPECT_TRUE(d.result.filePath.has_value());
    ASSERT_FALSE(d.progress.empty());
    EXPECT_EQ(d.progress.back(), std::make_pair(int64_t{2'000'000}, int64_t{-1}));
}

TEST_F(DownloadTest, AServerErrorFailsAndLeavesNoFile) {
    const Download d = download("/missing.deb");
    ASSERT_TRUE(d.result.error.has_value());
    EXPECT_FALSE(d.result.cancelled);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(DownloadTest, AStalledServerTimesOutWhileTheMainThreadGoesOn) {
    server.route("/slow.deb", {.body = QByteArray(10'000, 's'), .stallAfter = 100});
    SLNetworkAPI::sharedInstance().manager().setTransferTimeout(1s);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    const Download d = download("/slow.deb");
    SLNetworkAPI::sharedInstance().manager().setTransferTimeout(20s);
    EXPECT_TRUE(d.result.error.has_value());
    EXPECT_GT(ticks, 5) << "the main thread was blocked";
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(DownloadTest, CancelEndsTheDownloadWithoutErrorAndRemovesTheFile) {
    server.route("/big.deb", {.body = QByteArray(10'000, 'b'), .stallAfter = 5000});
    Download d;
    SLNetworkAPI& api = SLNetworkAPI::sharedInstance();
    api.downloadFromURL(
        server.baseAddress() + "/big.deb", folder.path(),
        [&](int64_t done, int64_t total) { d.progress.emplace_back(done, total); },
        [&](HttpClient::DownloadResult r) {
            d.result = r;
            d.done = true;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.progress.empty() && d.progress.back().first > 0; }, 10000));
    api.cancelDownload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.done; }, 5000));
    EXPECT_TRUE(d.result.cancelled);
    EXPECT_EQ(d.result.error, std::nullopt);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// A full disk gave a short file that was reported as saved and handed to the installer.
TEST_F(DownloadTest, AWriteThatFailsFailsTheDownloadAndLeavesNoFile) {
    server.route("/p.deb", {.body = QByteArray(300'000, 'p')});
    // Files of this process may grow to 100,000 bytes for the length of the download.
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit small { 100'000, previous.rlim_max };
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Download d = download("/p.deb");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(d.result.filePath.has_value());
    ASSERT_TRUE(d.result.error.has_value());
    EXPECT_TRUE(d.result.error->startsWith("Cannot write")) << d.result.error->toStdString();
    EXPECT_FALSE(d.result.cancelled);
    EXPECT_TRUE(filesInFolder().isEmpty());
}
