#include "X11TestSupport.h"
#include "platform/x11/X11DesktopWindows.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLPresentationDesktop.h"
#include "presentation/SLScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

using Helper = SLAppleScriptHelper;

// A presenter stand-in: a plain window that writes down every key it receives.
class KeyRecordingWindow : public QWidget {
  public:
    QStringList keys;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta)
            return;
        QString text;
        if (event->modifiers() & Qt::ControlModifier)
            text += "ctrl+";
        if (event->modifiers() & Qt::ShiftModifier)
            text += "shift+";
        keys << text + QKeySequence(event->key()).toString();
    }
};

// A process name of our own: other test programs run beside this one under similar names.
std::string ownProcessName() {
    const std::string name = "slkeys" + std::to_string(getpid() % 1000000);
    prctl(PR_SET_NAME, name.c_str());
    return name;
}

class KeyPresenterX11Test : public ::testing::Test {
  protected:
    KeyPresenterX11Test() {
        qputenv("XDG_DATA_DIRS", entries.path().toUtf8());
        QDir(entries.path()).mkpath("applications");
        QFile entry(entries.filePath("applications/recorder.desktop"));
        entry.open(QIODevice::WriteOnly);
        entry.write("[Desktop Entry]\nType=Application\n");
        entry.close();

        SLPresentationRole role;
        role.role = "PowerPoint";
        role.bundleIdentifier = "com.microsoft.Powerpoint";
        role.applicationName = "Microsoft PowerPoint";
        role.presenter = SLPresentationRole::Presenter::Keys;
        role.desktopEntry = "recorder.desktop";
        role.process = ownProcessName();
        role.keys = {"F5", "Escape", "b", "ctrl+p", "ctrl+u"};
        windows = X11DesktopWindows::create();
        desktop = SLPresentationDesktop::assemble({role}, windows, nullptr, SLProcessList(), "unused");
        runner =
            std::make_unique<SLScriptRunner>(desktop, SLScriptInterpreter::Services{[](double) {}, nullptr});
        scoped = std::make_unique<SLScopedScriptRunner>(*runner);

        window.setGeometry(100, 100, 300, 200);
        window.show();
        settleUntil([&] { return windows && windows->hasWindow(getpid(), ""); });
        settle(200);
    }

    // Runs a command text and waits for the window to have received that many keys.
    std::string keysAfter(const std::string& command, int count) {
        Helper::runProcess(command, nullptr);
        settleUntil([&] { return window.keys.size() >= count; });
        return window.keys.join(' ').toStdString();
    }

    QTemporaryDir entries;
    std::shared_ptr<DesktopWindows> windows;
    std::shared_ptr<SLScriptDesktop> desktop;
    std::unique_ptr<SLScriptRunner> runner;
    std::unique_ptr<SLScopedScriptRunner> scoped;
    KeyRecordingWindow window;
};

} // namespace

TEST_F(KeyPresenterX11Test, TheTextsTypeTheEntrysKeysIntoThePresentersWindow) {
    ASSERT_TRUE(windows);
    EXPECT_TRUE(Helper::isPPTOpen());
    EXPECT_FALSE(Helper::isPPTPlay());
    EXPECT_EQ(keysAfter(Helper::pptPlay(), 1), "F5");
    EXPECT_TRUE(Helper::isPPTPlay());
    EXPECT_TRUE(Helper::isPPTFrontmost());
    EXPECT_EQ(keysAfter(Helper::pptBlack(), 2), "F5 B");
    EXPECT_EQ(keysAfter(Helper::pptPointerModePaint(), 3), "F5 B ctrl+P");
    EXPECT_EQ(keysAfter(Helper::pptPointerModeAuto(), 4), "F5 B ctrl+P ctrl+U");
    EXPECT_EQ(keysAfter(Helper::pptStop(), 5), "F5 B ctrl+P ctrl+U Esc");
    EXPECT_FALSE(Helper::isPPTPlay());
}

TEST_F(KeyPresenterX11Test, KeysToAnOrdinaryProcessAreRealKeysWithCommandAsCtrl) {
    ASSERT_TRUE(windows);
    const std::string script =
        "tell application \"System Events\" to tell process \"Microsoft PowerPoint\" to "
        "keystroke \"s\" using {command down, shift down}";
    EXPECT_EQ(keysAfter(script, 1), "ctrl+shift+S");
    EXPECT_EQ(keysAfter("tell application \"System Events\" to keystroke \"ab\"", 3), "ctrl+shift+S A B");
}
