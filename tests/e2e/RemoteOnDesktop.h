#pragma once

#include "ScenarioPlayer.h"
#include "VirtualPresenter.h"
#include "X11TestSupport.h"
#include "model/SLModelManager.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// What the X server delivers to a window over the whole desktop, as xev prints it: events of
// other clients' making reach it exactly as they reach any application.
class XEventRecorder {
  public:
    XEventRecorder();
    ~XEventRecorder();
    void clear();
    // Events of the kind ("ButtonPress", "MotionNotify") whose text holds detail.
    int count(const QString& kind, const QString& detail = {});
    QString text();

  private:
    QProcess xev_;
    QString events_;
};

// The real app on the test session's X server (two screens side by side, LEFT 0-1440 and RIGHT
// 1440-2880, 900 high), driven by a virtual presenter, over a window that covers the desktop with a
// pattern. The settings file is written before the app starts. STAGELUME_BINARY
// names the app.
class RemoteOnDesktop : public ::testing::Test {
  protected:
    static void SetUpTestSuite();

    // Writes the button setting, starts the app, plugs and pairs the presenter, lets it rest.
    // beforeApp runs once the pattern covers the desktop, before the app starts.
    void start(uint64_t buttonSetting, uint64_t presentDesktop = 0,
               const std::function<void()>& beforeApp = {});
    void TearDown() override;

    // Plays scenario lines; each must succeed. An awake remote streams its samples all the time,
    // so a scenario rests ("rest Nms") where a silent "wait" would let the receiver report it asleep.
    void play(std::initializer_list<const char*> lines);
    QImage desktop() const { return grabDesktop(QRect(0, 0, 2880, 900)); }
    // What the window under everything shows: cells of 8 x 8 pixels, each of its own colour.
    static const QImage& pattern();
    // The bounding box of the pixels that differ from the pattern, or an empty rectangle.
    QRect drawnArea() const;
    // Waits until the drawn area is as asked (empty or not) and returns it.
    QRect waitForDrawnArea(bool empty, int timeoutMs = 5000);
    QPoint xPointer() const;
    // The app's windows the X server shows now (xdotool, by the app's process id).
    int shownAppWindows();
    std::string appOutput();

    static QTemporaryDir* data_;
    QTemporaryDir receivers_, runtime_;
    std::unique_ptr<RecordingWindow> window_;
    QProcess app_, tray_;
    std::unique_ptr<VirtualPresenter> presenter_;
    std::unique_ptr<ScenarioPlayer> player_;
};
