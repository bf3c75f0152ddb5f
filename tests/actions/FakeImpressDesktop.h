#pragma once

#include "PresentationFakes.h"
#include "presentation/SLPresentationDesktop.h"
#include "presentation/SLPresentationRoles.h"
#include "presentation/SLScriptRunner.h"

// LibreOffice Impress behind the PowerPoint role as the app's own texts, runner and bridges see
// it, with LibreOffice itself faked: its UNO control, its process (4242) and its windows. Impress
// is installed (its desktop entry is the only one found); soffice runs once started.
class FakeImpressDesktop {
  public:
    FakeImpressDesktop() {
        previousDirs_ = qgetenv("XDG_DATA_DIRS");
        QDir(entries_.path()).mkpath("applications");
        QFile entry(entries_.path() + "/applications/libreoffice-impress.desktop");
        entry.open(QIODevice::WriteOnly);
        entry.write("[Desktop Entry]\nType=Application\n");
        qputenv("XDG_DATA_DIRS", entries_.path().toUtf8());
    }
    ~FakeImpressDesktop() { qputenv("XDG_DATA_DIRS", previousDirs_); }

    void startSoffice() {
        proc.add(4242, "soffice.bin");
        windows->withWindows = {4242};
    }
    void bringToFront() { windows->front = 4242; }

    QTemporaryDir entries_;
    QByteArray previousDirs_;
    FakeProcFolder proc;
    std::shared_ptr<FakeImpressControl> impress = std::make_shared<FakeImpressControl>();
    std::shared_ptr<FakeDesktopWindows> windows = std::make_shared<FakeDesktopWindows>();
    SLScriptRunner runner{SLPresentationDesktop::assemble(SLPresentationRoles::builtIn(), windows, impress,
                                                          SLProcessList(proc.root()), "test_pipe"),
                          {[](double) {}, nullptr}};
    SLScopedScriptRunner installed{runner};
};
