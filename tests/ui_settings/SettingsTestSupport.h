#pragma once

#include "RecordingCursorInjector.h"
#include "actions/SLGlobalObjectManager.h"
#include "app/SLPresenterRoad.h"
#include "model/SLFilePathManager.h"
#include "model/SLModelManager.h"
#include "model/SLPlistManager.h"
#include "model/SLPointerStyleManager.h"
#include "model/SLPropertyList.h"
#include "platform/core/SLNotificationCenter.h"
#include "ui/controls/SLTextField.h"
#include "ui/windows/SLAlertButton.h"
#include "ui/windows/SLAlertViewController.h"
#include "ui/windows/SLWindow.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

// The whole program keeps its documents folder in a temporary $XDG_DATA_HOME, set before any
// singleton opens the settings file.
inline const QString& isolatedDataHome() {
    static const QString home = [] {
        const QString path = QDir::tempPath() +
                             QStringLiteral("/sl-settings-tests-%1").arg(QCoreApplication::applicationPid());
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        qputenv("XDG_DATA_HOME", path.toUtf8());
        return path;
    }();
    return home;
}

// Counts the notifications of the given names while it lives.
// The handler and its road as the app builds them, over a recording cursor: receiver events reach
// the windows the way the input side delivers them.
struct PresenterRoad {
    RecordingCursorInjector cursor;
    SLPresenterRoad road{cursor, cursor, SLGlobalObjectManager::sharedInstance(),
                         SLModelManager::sharedInstance()};
    SLHIDEventHandler& handler = road.handler;
};

class NotificationCounter {
  public:
    explicit NotificationCounter(std::initializer_list<const char*> names) {
        for (const char* name : names)
            observations_.emplace_back(SLNotificationCenter::defaultCenter(), name,
                                       [this, name](const SLNotification&) { ++counts_[name]; });
    }
    int count(const char* name) const {
        const auto found = counts_.find(name);
        return found == counts_.end() ? 0 : found->second;
    }

  private:
    std::vector<SLObservation> observations_;
    std::map<std::string, int> counts_;
};

// Every test starts from the defaults in memory and on disk, without pictures of the user's own
// and without a receiver.
class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        isolatedDataHome();
        SLPlistManager& store = SLPlistManager::sharedInstance();
        for (const QVariantMap& style : store.queryAllPointerStyle())
            if (style.value("tag").toULongLong() == 1) {
                QFile::remove(*SLFilePathManager::filePath(style.value("image_name").toString()));
                store.removePointerStyle(style.value("_id").toULongLong());
            }
        SLPointerStyleManager::defaultManager().updatePointerStyleArray();
        SLDevice& edited = device();
        edited.resetPointerStyleToDefault();
        edited.setButtonSetting(0);
        edited.synchronizedDeviceDictWithPropertiesAndUpdate();
        SLGlobalObjectManager::sharedInstance().setDongleInsert(0);
        SLGlobalObjectManager::sharedInstance().setPaired(false);
    }

    static SLDevice& device() { return *SLModelManager::sharedInstance().settingDevice(); }

    // The "General" record as the settings file holds it now.
    static QVariantMap storedGeneral() {
        const std::optional<QVariant> root =
            SLPropertyList::readFile(*SLFilePathManager::filePath("DeviceSetting.plist"));
        if (!root)
            return {};
        for (const QVariant& record : root->toMap().value("Device_Status").toList())
            if (record.toMap().value("serial_id") == "General")
                return record.toMap();
        return {};
    }
    static uint64_t stored(const char* key) { return storedGeneral().value(key).toULongLong(); }
};

// The dialog shown now, if any.
inline SLAlertViewController* shownAlert() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* frame = dynamic_cast<SLWindow*>(top); frame != nullptr && frame->isVisible())
            if (auto* alert = dynamic_cast<SLAlertViewController*>(frame->contentView()))
                return alert;
    return nullptr;
}

// Answers the next dialog that comes up within five seconds, from inside its own event loop, with
// button 1 or 2 (a Yes/No dialog's Yes is button 2).
inline void answerNextAlert(int button, QString* message = nullptr) {
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, button, message] {
        SLAlertViewController* alert = shownAlert();
        if (alert == nullptr && ++*waited < 250)
            return;
        poll->stop();
        poll->deleteLater();
        ASSERT_NE(alert, nullptr) << "no dialog came up";
        if (message != nullptr)
            *message = alert->textField()->text();
        (button == 1 ? alert->button1() : alert->button2())->performClick();
    });
    poll->start(20);
}

// A click the way the user makes it: the window active, press and release inside the widget.
inline void click(QWidget* widget) {
    QWidget* top = widget->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    (void)QTest::qWaitForWindowActive(top);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}
