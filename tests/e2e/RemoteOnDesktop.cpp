#include "RemoteOnDesktop.h"

#include <QCursor>

QTemporaryDir* RemoteOnDesktop::data_ = nullptr;

namespace {
// Where the tray stands: the bottom right corner of RIGHT, 100 x 30.
const QRect kTrayArea(2780, 870, 100, 30);
} // namespace

void RemoteOnDesktop::SetUpTestSuite() {
    // The model of this process writes the settings file the app reads: the same data folder.
    if (data_ == nullptr) {
        data_ = new QTemporaryDir;
        qputenv("XDG_DATA_HOME", data_->path().toUtf8());
    }
}

void RemoteOnDesktop::start(uint64_t buttonSetting, uint64_t presentDesktop,
                            const std::function<void()>& beforeApp) {
    const SLDeviceRef& device = SLModelManager::sharedInstance().settingDevice();
    device->setButtonSetting(buttonSetting);
    device->setPresentDesktop(static_cast<SLPresentDesktop>(presentDesktop));
    device->synchronizedDeviceDictWithPropertiesAndUpdate();

    window_ = std::make_unique<RecordingWindow>(QRect(0, 0, 2880, 900), pattern());
    ASSERT_TRUE(settleUntil([&] { return desktop() == pattern(); })) << "the pattern covers the desktop";
    if (beforeApp)
        beforeApp();

    // A desktop with a tray (kTrayArea), so the app lives there and shows no settings window at start.
    tray_.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "100",
                           "--heighttype", "pixel", "--height", "30", "--monitor", "1"});
    ASSERT_TRUE(tray_.waitForStarted(5000));
    settle(500);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("STAGELUME_RECEIVER_DIR", receivers_.path());
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.remove("QT_QPA_PLATFORM");
    app_.setProcessEnvironment(environment);
    app_.setProcessChannelMode(QProcess::MergedChannels);
    app_.start(QStringLiteral(STAGELUME_BINARY), {"--trace-events"});
    ASSERT_TRUE(app_.waitForStarted(10000));

    presenter_ = std::make_unique<VirtualPresenter>(receivers_.path().toStdString(), "e2e");
    player_ = std::make_unique<ScenarioPlayer>(*presenter_, stdout, stderr);
    play({"plug", "pair", "rest 1000ms"});
}

void RemoteOnDesktop::TearDown() {
    player_.reset();
    presenter_.reset();
    if (app_.state() != QProcess::NotRunning) {
        app_.terminate();
        if (!app_.waitForFinished(5000))
            app_.kill();
        app_.waitForFinished(5000);
    }
    window_.reset();
    tray_.kill();
    tray_.waitForFinished(3000);
    settle(100);
}

void RemoteOnDesktop::play(std::initializer_list<const char*> lines) {
    int number = 0;
    for (const char* line : lines) {
        ASSERT_TRUE(player_->play(line, ++number)) << line;
        // The app's windows change while the scenario runs; let this process see them too.
        settle(50);
    }
}

const QImage& RemoteOnDesktop::pattern() {
    static const QImage image = [] {
        QImage cells(2880, 900, QImage::Format_RGB32);
        for (int y = 0; y < cells.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(cells.scanLine(y));
            for (int x = 0; x < cells.width(); ++x) {
                const int cx = x / 8, cy = y / 8;
                line[x] = qRgb((cx * 37 + cy * 11) % 200 + 30, (cy * 53 + cx * 7) % 200 + 30,
                               (cx + cy) * 23 % 200 + 30);
            }
        }
        return cells;
    }();
    return image;
}

QRect RemoteOnDesktop::drawnArea() const {
    const QImage image = desktop();
    const QImage& background = pattern();
    QRect area;
    for (int y = 0; y < image.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* expected = reinterpret_cast<const QRgb*>(background.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            if (kTrayArea.contains(x, y))
                continue;
            if ((line[x] & 0xFFFFFF) != (expected[x] & 0xFFFFFF))
                area |= QRect(x, y, 2, 2);
        }
    }
    return area;
}

QRect RemoteOnDesktop::waitForDrawnArea(bool empty, int timeoutMs) {
    QRect area;
    settleUntil(
        [&] {
            area = drawnArea();
            return area.isEmpty() == empty;
        },
        timeoutMs);
    return area;
}

QPoint RemoteOnDesktop::xPointer() const {
    return QCursor::pos();
}

std::string RemoteOnDesktop::appOutput() {
    return app_.readAll().toStdString();
}

XEventRecorder::XEventRecorder() {
    xev_.start(QStringLiteral("xev"),
               {"-geometry", "2880x900+0+0", "-event", "button", "-event", "mouse", "-event", "structure"});
    xev_.waitForStarted(5000);
    settleUntil([&] { return text().contains("MapNotify") || text().contains("Expose"); }, 3000);
    settle(200);
}

XEventRecorder::~XEventRecorder() {
    xev_.kill();
    xev_.waitForFinished(3000);
}

void XEventRecorder::clear() {
    text();
    events_.clear();
}

int XEventRecorder::count(const QString& kind, const QString& detail) {
    int found = 0;
    for (const QString& event : text().split(QStringLiteral("\n\n"))) {
        if (event.trimmed().startsWith(kind) && (detail.isEmpty() || event.contains(detail)))
            ++found;
    }
    return found;
}

QString XEventRecorder::text() {
    events_ += QString::fromLocal8Bit(xev_.readAllStandardOutput());
    return events_;
}

int RemoteOnDesktop::shownAppWindows() {
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(app_.processId()), ""});
    search.waitForFinished(5000);
    return static_cast<int>(search.readAllStandardOutput().split('\n').size()) - 1;
}
