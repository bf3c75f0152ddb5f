#pragma once

#include "presentation/SLProcessList.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QImage>
#include <QRect>

#include <csignal>
#include <functional>

// The middle of the first monitor, where the show's slide is.
inline const QRect kSlideArea(520, 300, 400, 300);

inline bool isDeckBlue(QRgb pixel) {
    return qAbs(qRed(pixel) - 0x20) < 16 && qAbs(qGreen(pixel) - 0x60) < 16 && qAbs(qBlue(pixel) - 0xC0) < 16;
}

inline int countPixels(const QImage& image, const std::function<bool(QRgb)>& test) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y));
    }
    return count;
}

inline bool isInk(QRgb pixel) {
    return !isDeckBlue(pixel) && qRed(pixel) > 150 && qBlue(pixel) < 100;
}

// soffice on the test session's X server with a fresh profile and a fresh copy of a deck; ended
// (by its own pid) when the session goes. The profile turns off the presenter console (the test
// session has two monitors, and it would cover the show) and the tip of the day.
class LibreOfficeSession {
  public:
    static bool installed() { return QFile::exists("/usr/bin/soffice"); }

    // Starts soffice on a copy of deck; false when it cannot be started.
    bool start(const QString& deck) {
        if (!QFile::copy(deck, folder_.filePath("deck.fodp")) || !QDir(folder_.path()).mkpath("profile/user"))
            return false;
        QFile settings(folder_.filePath("profile/user/registrymodifications.xcu"));
        if (!settings.open(QIODevice::WriteOnly))
            return false;
        settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Impress/Misc/Start"><prop oor:name="EnablePresenterScreen" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)");
        settings.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SAL_USE_VCLPLUGIN", "gen");
        soffice_.setProcessEnvironment(environment);
        soffice_.start("soffice", {"--norestore", "--nologo", "--nolockcheck",
                                   "-env:UserInstallation=file://" + folder_.filePath("profile"),
                                   folder_.filePath("deck.fodp")});
        return soffice_.waitForStarted();
    }

    ~LibreOfficeSession() {
        for (int pid : SLProcessList().find("soffice.bin")) {
            for (const std::string& argument : SLProcessList().argumentsOf(pid)) {
                if (argument.find(folder_.path().toStdString()) != std::string::npos)
                    kill(pid, SIGKILL);
            }
        }
        soffice_.waitForFinished(5000);
    }

  private:
    QTemporaryDir folder_;
    QProcess soffice_;
};
