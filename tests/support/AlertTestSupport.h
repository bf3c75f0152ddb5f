#pragma once

#include "ui/windows/SLAlertViewController.h"
#include "ui/windows/SLWindow.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

// The dialogs run their own event loop; a test answers them from a timer that fires inside it,
// the way a user would: by clicking a button or pressing a key on the active dialog.

inline SLAlertViewController* shownAlert() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* frame = dynamic_cast<SLWindow*>(top); frame != nullptr && frame->isVisible())
            if (auto* alert = dynamic_cast<SLAlertViewController*>(frame->contentView()))
                return alert;
    return nullptr;
}

// Runs answer on the dialog once it is shown and active.
inline void whenShown(std::function<void(SLAlertViewController*)> answer) {
    QTimer::singleShot(0, [answer] {
        SLAlertViewController* alert = nullptr;
        const bool up = QTest::qWaitFor(
            [&] { return (alert = shownAlert()) != nullptr && alert->alertWindow()->isActiveWindow(); },
            5000);
        ASSERT_TRUE(up) << "the dialog did not come up";
        answer(alert);
    });
}
