#include "SettingsScreenshots.h"

#include "actions/SLGlobalObjectManager.h"
#include "app/SLPresenterRoad.h"
#include "model/SLModelManager.h"
#include "platform/session/SystemCursor.h"
#include "ui/controls/SLHyperlinkButton.h"
#include "ui/settings/SLMainViewController.h"
#include "ui/settings/SLMainWindowController.h"
#include "ui/settings/SLTutorialScrollView.h"
#include "ui/settings/SLTutorialView.h"
#include "ui/settings/SLTutorialViewController.h"
#include "ui/settings/SLTutorialWindowController.h"
#include "ui/windows/SLWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

int written = 0;

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void save(QWidget& widget, const QString& path) {
    settle();
    if (widget.grab().save(path))
        ++written;
    else
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void shootTutorial(const QString& outDir) {
    SLTutorialWindowController tutorial;
    tutorial.showWindow();
    save(*tutorial.window(), outDir + "/tutorial_top.png");
    SLTutorialView* view = tutorial.contentViewController()->scrollView()->tutorialView();
    view->sectionButtonAction(view->links()[3]);
    save(*tutorial.window(), outDir + "/tutorial_magnifier.png");
    tutorial.window()->hide();
}

} // namespace

int shootSettingsWindow(const QString& outDir) {
    // Must come before the model opens the settings file.
    static QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    written = 0;
    SLMainWindowController controller;
    SLMainViewController& content = *controller.contentViewController();
    controller.showWindow();
    save(*controller.window(), outDir + "/settings_no_receiver.png");

    // Receiver events reach the window the way the input side delivers them.
    const std::unique_ptr<CursorInjector> injector = SLMakeSystemCursorInjector();
    const std::unique_ptr<PointerLocator> locator = SLMakeSystemPointerLocator();
    SLPresenterRoad road(*injector, *locator, SLGlobalObjectManager::sharedInstance(),
                         SLModelManager::sharedInstance());
    SLHIDEventHandler& handler = road.handler;
    handler.receiveDongleInsertChanged(true);
    handler.receivePairStateChanged(1);
    handler.receiveFirmwareVersion("02.01.07");
    handler.receiveBattery(70);
    const char* const names[] = {"buttons", "pointer", "device", "help"};
    for (int tab = 0; tab < SLMainViewController::kPageCount; ++tab) {
        content.setupSelection(uint64_t(tab));
        save(*controller.window(), QStringLiteral("%1/settings_%2.png").arg(outDir, names[tab]));
    }
    handler.receivePairStateChanged(0);
    content.setupSelection(2);
    save(*controller.window(), outDir + "/settings_device_unpaired.png");
    handler.receiveDongleInsertChanged(false);
    controller.window()->hide();
    shootTutorial(outDir);
    return written;
}
