#include "HandSimulator.h"
#include "input/SLCalibrationFile.h"
#include "input/SLMotionProcessingThread.h"
#include "input/SLMotionSensor.h"
#include "input/SLReportQueue.h"
#include "model/SLMotionDataPath.h"
#include "motion/BiasWriter.h"
#include "motion/FmeDevice.h"
#include "motion/include/fme.h"
#include "motion/include/fme_formats.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

SLReportRecord motionRecord(const handsim::Sample& sample, uint8_t identity) {
    SLReportRecord record;
    record.type = SLReportRecord::Motion;
    record.identity = identity;
    const auto words = handsim::HandSimulator::reportWords(sample);
    std::copy(words.begin(), words.end(), record.w);
    return record;
}

SLReportRecord buttonRecord(uint8_t code) {
    SLReportRecord record;
    record.type = SLReportRecord::Button;
    record.identity = 9;
    record.w[0] = code;
    return record;
}

fme_ExtendedCursorOutput cursorAt(int32_t x, int32_t y) {
    fme_ExtendedCursorOutput output{};
    output.header = {FME_TYPE_EXTENDED_CURSOR_OUTPUT, FME_OUTPUT_CURSOR, 1, sizeof output, 0};
    output.x = x;
    output.y = y;
    return output;
}

// Runs the motion-processing thread until it has taken every queued record, then stops it (a
// closed queue hands out nothing more).
void drain(SLReportQueue& queue, SLMotionProcessingThread& body) {
    std::thread thread([&] { body.run(); });
    while (queue.size() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    queue.close();
    thread.join();
}

// The motion-processing thread with the real engine over a queue of records; the presenter
// events it sends are recorded.
struct Pipeline {
    SLInputState state;
    SLReportQueue queue;
    std::vector<SLZodivozuzEvent> events;
    SLMotionSensor sensor{state, [this](const SLZodivozuzEvent& e) { events.push_back(e); }};

    Pipeline() { queue.initialise(); }
    void push(const SLReportRecord& record) { queue.pushBack(std::make_unique<SLReportRecord>(record)); }
    void run() {
        SLMotionProcessingThread body(
            queue, state, [this](const SLZodivozuzEvent& e) { events.push_back(e); }, &sensor);
        drain(queue, body);
    }
    std::vector<SLZodivozuzEvent> movements() const {
        std::vector<SLZodivozuzEvent> moved;
        for (const auto& e : events)
            if (e.dx != 0 || e.dy != 0)
                moved.push_back(e);
        return moved;
    }
};

} // namespace

TEST(MotionSensor, FirstMotionRecordCapturesTheIdentityAndIsNotFed) {
    Pipeline pipeline;
    handsim::HandSimulator hand;
    const auto samples = hand.rest(0.02);
    pipeline.push(motionRecord(samples[0], 42));
    pipeline.run();
    EXPECT_EQ(pipeline.state.identityByte.load(), 42);
    EXPECT_TRUE(pipeline.sensor.hasDevice());
    EXPECT_TRUE(pipeline.events.empty()) << "the capturing sample was dropped, so nothing moved";
}

TEST(MotionSensor, PointerPressBeforeTheDeviceMakesTheNextSampleAResetNotAFeed) {
    Pipeline pipeline;
    handsim::HandSimulator hand;
    const auto samples = hand.rest(0.05);
    // The press comes first: no device exists while it is interpreted, so the reset waits.
    pipeline.push(buttonRecord(4));
    for (int i = 0; i < 3; ++i)
        pipeline.push(motionRecord(samples[i], 9));
    pipeline.run();
    EXPECT_FALSE(pipeline.state.resetPending.load());
    ASSERT_EQ(pipeline.movements().size(), 1u);
    // The first sample recentred; the next one fed lands on the centre, measured from (0, 0);
    // the third did not move.
    EXPECT_EQ(pipeline.movements()[0].dx, 2560);
    EXPECT_EQ(pipeline.movements()[0].dy, -1600);
    EXPECT_EQ(pipeline.movements()[0].cursorPressed, 1);
}

TEST(MotionSensor, CursorOutputsBecomeDeltasFromThePositionBeforeEach) {
    SLInputState state;
    state.pairState = 1;
    state.hotButtonState = 2;
    state.infoValue = 57;
    std::vector<SLZodivozuzEvent> events;
    SLMotionSensor sensor(state, [&](const SLZodivozuzEvent& e) { events.push_back(e); });
    const fme_ExtendedCursorOutput outputs[] = {cursorAt(100, 50), cursorAt(130, 40), cursorAt(130, 40),
                                                cursorAt(130, 41)};
    fme_ExtendedCursorOutput notCursor = cursorAt(999, 999);
    notCursor.header.kind = 3;
    const fme_Output* batch[] = {
        reinterpret_cast<const fme_Output*>(&outputs[0]), reinterpret_cast<const fme_Output*>(&notCursor),
        reinterpret_cast<const fme_Output*>(&outputs[1]), reinterpret_cast<const fme_Output*>(&outputs[2]),
        reinterpret_cast<const fme_Output*>(&outputs[3])};
    sensor.handleCursorOutputs(5, batch);
    // From (0, 0) first; y grows down in the cursor space, up in the event; repeats are dropped.
    const std::vector<SLZodivozuzEvent> expected = {
        {1, 1, 100, -50, 2, 0, 57}, {1, 1, 30, 10, 2, 0, 57}, {1, 1, 0, -1, 2, 0, 57}};
    EXPECT_EQ(events, expected);
}

TEST(MotionSensor, DataPathVariableFitsItsBufferOrIsRefused) {
    std::array<char, SLMotionDataPath::kEnvironmentSize> buffer;
    EXPECT_TRUE(SLMotionDataPath::formatVariable("/home/ana/dcd", buffer));
    EXPECT_STREQ(buffer.data(), "FME_DCD_PATH=/home/ana/dcd");
    const std::string longest(SLMotionDataPath::kLongestDataPath, 'a');
    EXPECT_TRUE(SLMotionDataPath::formatVariable(longest, buffer));
    EXPECT_EQ(std::string(buffer.data()).size(), 13 + longest.size());
    EXPECT_EQ(buffer.back(), '\0');
    EXPECT_FALSE(SLMotionDataPath::formatVariable(longest + "a", buffer));
    EXPECT_EQ(buffer[0], '\0');
}

TEST(MotionSensor, TooLongADataPathIsRefusedWithAnAlertAndNoVariable) {
    CaptureStdout();
    SLMotionDataPath::store(QString(SLMotionDataPath::kLongestDataPath + 1, 'd'));
    const std::string log = GetCapturedStdout();
    EXPECT_NE(log.find("[Alert] Motion data path is 4083 bytes"), std::string::npos) << log;
    EXPECT_FALSE(SLMotionDataPath::exported());
    EXPECT_EQ(std::getenv("FME_DCD_PATH"), nullptr);
}

// The data folder is exported on the main thread at start-up; the motion thread only reads it:
// a putenv there races with every getenv of the other threads.
TEST(MotionSensor, TheMotionThreadNeverChangesTheEnvironment) {
    QTemporaryDir dcd;
    SLMotionDataPath::store(dcd.path());
    ASSERT_TRUE(SLMotionDataPath::exported());
    char** const environment = environ;
    const char* const variable = std::getenv("FME_DCD_PATH");
    {
        Pipeline pipeline;
        handsim::HandSimulator hand;
        for (const auto& sample : hand.rest(0.2))
            pipeline.push(motionRecord(sample, 5));
        pipeline.run();
        EXPECT_EQ(environ, environment);
        EXPECT_EQ(std::getenv("FME_DCD_PATH"), variable);
    }
    EXPECT_EQ(environ, environment);
    EXPECT_STREQ(std::getenv("FME_DCD_PATH"), dcd.path().toUtf8().constData());
}

TEST(MotionSensor, EngineKeepsItsBiasInTheExportedDataFolder) {
    QTemporaryDir dcd;
    SLMotionDataPath::store(dcd.path());
    SLInputState state;
    std::vector<SLZodivozuzEvent> events;
    auto* sensor = new SLMotionSensor(state, [&](const SLZodivozuzEvent& e) { events.push_back(e); });
    SLReportQueue queue;
    queue.initialise();
    handsim::Settings settings;
    settings.bias = {0.01, 0, 0};
    handsim::HandSimulator hand(settings);
    for (const auto& s : hand.rest(2.0))
        queue.pushBack(std::make_unique<SLReportRecord>(motionRecord(s, 5)));
    for (const auto& s : hand.aim(5, 0, 0.3))
        queue.pushBack(std::make_unique<SLReportRecord>(motionRecord(s, 5)));
    SLMotionProcessingThread body(queue, state, nullptr, sensor);
    drain(queue, body);
    motion::BiasWriter::shared().flush();
    EXPECT_TRUE(QFile::exists(dcd.filePath("zodivozuz-bias-5.txt")));
    delete sensor;
}

// Every sensor identity status from the receiver asks for a new device; the one it replaces must
// go, or a long session keeps thousands of engines and runs all of them on every sample.
TEST(MotionSensor, ANewIdentityReplacesTheDeviceInsteadOfAddingOne) {
    SLInputState state;
    SLMotionSensor sensor(state, nullptr);
    sensor.threadStarted();
    for (int status = 0; status < 500; ++status)
        sensor.createDevice(static_cast<uint8_t>(status % 7));
    ASSERT_TRUE(sensor.hasDevice());
    EXPECT_EQ(sensor.domain()->devices.size(), 1u);
    // The survivor is the newest and still works: it is fed and answers with a position.
    std::vector<SLZodivozuzEvent> events;
    SLMotionSensor fed(state, [&](const SLZodivozuzEvent& e) { events.push_back(e); });
    fed.threadStarted();
    fed.createDevice(1);
    fed.createDevice(2);
    handsim::HandSimulator hand;
    for (const auto& s : hand.rest(0.2))
        fed.feedMotion(motionRecord(s, 2));
    for (const auto& s : hand.aim(10, 0, 0.3))
        fed.feedMotion(motionRecord(s, 2));
    EXPECT_EQ(fed.domain()->devices.size(), 1u);
    EXPECT_FALSE(events.empty());
}

TEST(CalibrationFile, OnlyAWellFormedTableReplacesTheBuiltInOne) {
    QTemporaryDir folder;
    const QString path = folder.filePath(SLCalibrationFile::kFileName);
    SLMotionSensor::CalibrationTable custom = SLMotionSensor::calibrationTable();
    const float restTime = 0.75f;
    std::memcpy(custom.data() + 4 + 4 * FME_SCD_REST_TIME, &restTime, sizeof restTime);
    SLMotionSensor::CalibrationTable badVersion = custom;
    badVersion[2] = 4;
    SLMotionSensor::CalibrationTable badValue = custom;
    const float hugeScale = 1e9f;
    std::memcpy(badValue.data() + 4 + 4 * FME_SCD_GYRO_SCALE, &hugeScale, sizeof hugeScale);
    const auto bytesOf = [](const SLMotionSensor::CalibrationTable& t, size_t size) {
        return QByteArray(reinterpret_cast<const char*>(t.data()), static_cast<qsizetype>(size));
    };
    struct Case {
        const char* name;
        std::optional<QByteArray> content;
        bool custom;
        const char* alert;
    };
    const Case cases[] = {
        {"no file", std::nullopt, false, nullptr},
        {"a good table", bytesOf(custom, 272), true, nullptr},
        {"cut short", bytesOf(custom, 260), false, "is not 272 bytes long"},
        {"empty", QByteArray(), false, "is not 272 bytes long"},
        {"an unknown version", bytesOf(badVersion, 272), false, "unknown size word or version"},
        {"a value out of range", bytesOf(badValue, 272), false, "values out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.content);
        }
        CaptureStdout();
        const SLMotionSensor::CalibrationTable table = SLCalibrationFile::read(path);
        const std::string log = GetCapturedStdout();
        EXPECT_EQ(table, c.custom ? custom : SLMotionSensor::calibrationTable());
        if (c.alert != nullptr) {
            EXPECT_NE(log.find("[Alert] Calibration file " + path.toStdString() + " "), std::string::npos)
                << log;
        }
        EXPECT_EQ(log.find(c.alert != nullptr ? c.alert : "[Alert]") != std::string::npos, c.alert != nullptr)
            << log;
    }
}

TEST(CalibrationFile, AFifoInItsPlaceIsRefusedWithoutWaiting) {
    QTemporaryDir folder;
    const QString path = folder.filePath(SLCalibrationFile::kFileName);
    ASSERT_EQ(::mkfifo(path.toUtf8().constData(), 0600), 0);
    CaptureStdout();
    EXPECT_EQ(SLCalibrationFile::read(path), SLMotionSensor::calibrationTable());
    EXPECT_NE(GetCapturedStdout().find("is not a regular file"), std::string::npos);
}
