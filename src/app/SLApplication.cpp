#include "app/SLApplication.h"

#include "input/SLCalibrationFile.h"
#include "input/SLEventBridge.h"
#include "input/SLInputSide.h"
#include "input/SLInputState.h"
#include "input/SLMotionSensor.h"
#include "log/UTLog.h"
#include "model/SLFilePathManager.h"
#include "model/SLModelManager.h"
#include "model/SLMotionDataPath.h"
#include "platform/session/SLOverlaySurface.h"
#include "platform/session/SystemCursor.h"
#include "platform/session/SystemScreenGrabber.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLPresentationWorker.h"
#include "presentation/SLScriptRunner.h"

#include <QDir>

#include <cstdlib>
#include <future>
#include <memory>

namespace {

// The live state comes first: from here on the screens are cached and follow every change Qt
// reports. On a Wayland desktop with the layer shell the overlays are the compositor's surfaces.
SLGlobalObjectManager& liveStateWithOverlaySurfaces() {
    SLGlobalObjectManager& live = SLGlobalObjectManager::sharedInstance();
    SLInstallOverlaySurfaces();
    return live;
}

} // namespace

SLApplication::SLApplication(const SLCommandLine& commandLine)
    : commandLine_(commandLine), live_(liveStateWithOverlaySurfaces()),
      injector_(SLMakeSystemCursorInjector()), locator_(SLMakeSystemPointerLocator()),
      // Creating the model opens the settings file (a copy of the defaults at first start) and
      // adds the "General" record when it is missing.
      road_(*injector_, *locator_, live_, SLModelManager::sharedInstance()),
      delegate_(commandLine, [this] { end(); }) {}

SLApplication::~SLApplication() = default;

void SLApplication::start() {
    delegate_.awakeFromNib();
    // The magnifier's screen grabber is made now, beside the cursor's injector, so that whatever
    // doors this desktop lacks are told in one line at start.
    SLSystemScreenGrabber();
    UTLogDebug("profile path %@", SLFilePathManager::documentPath().value_or(QString()));
    // Exported for the motion engine before any of our threads runs.
    SLMotionDataPath::store(SLFilePathManager::dcdDocumentPath().value_or(QString()));
    SLSetButtonModeFlagForButtonSetting(SLModelManager::sharedInstance().settingDevice()->buttonSetting());
    // Input thread -> main queue -> the event bridge (trace, state calls, noise filter) -> the
    // HID event handler -> the hot-button function in force.
    SLEventBridge& bridge = SLEventBridge::sharedInstance();
    bridge.noiseFilter().setRecentDiffer(std::vector<QPointF>(SLNoiseFilter::kHistory, QPointF(0, 0)));
    bridge.setTraceEvents(commandLine_.traceEvents);
    bridge.setReceiver(&road_.handler);
    // Asked without waiting: the answer comes while the app already runs. A failed query leaves
    // the version unset.
    versionQuestion_.ask<std::optional<std::string>>(
        SLAppleScriptHelper::getPPTVersion, [this](const std::optional<std::string>& version) {
            if (version)
                live_.setPptVersion(QString::fromStdString(*version));
        });
    startInputSide(bridge.hidcallback());
    delegate_.applicationDidFinishLaunching();
}

void SLApplication::end() {
    road_.end();
    // A LibreOffice we made listen that became one of its own, with nothing open, goes with us.
    // The bridges belong to the presentation worker, so it asks there, after whatever it still
    // has to do; the quit waits for that a little, never longer, and goes on without it.
    auto asked = std::make_shared<std::promise<void>>();
    std::future<void> done = asked->get_future();
    SLPresentationWorker::current().post([asked] {
        SLScriptRunner::current().applicationWillTerminate();
        asked->set_value();
    });
    if (done.wait_for(kBridgesEndingWait) == std::future_status::timeout)
        UTTagLogDebug(UTLogTagPresentation, "the presentation bridges did not end in time: not waited for");
}

void SLApplication::startInputSide(const SLHIDCallback& callback) {
    // The motion pipeline lives as long as the motion-processing thread, that is, the process.
    const std::optional<QString> folder = SLFilePathManager::documentPath();
    const SLMotionSensor::CalibrationTable calibration =
        folder ? SLCalibrationFile::read(QDir(*folder).filePath(SLCalibrationFile::kFileName))
               : SLMotionSensor::calibrationTable();
    auto* motion = new SLMotionSensor(SLInputState::shared(), callback, calibration);
    if (!SLInputSide::start(callback, motion, commandLine_.virtualReceivers)) {
        UTLogAlert("Cannot initialise the report queue");
        std::exit(2);
    }
}
