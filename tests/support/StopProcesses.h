#pragma once

// Ends a test's helper processes in order: asked to terminate, killed when they do not.
#include <QProcess>

#include <initializer_list>

inline void stopProcesses(std::initializer_list<QProcess*> processes) {
    for (QProcess* process : processes) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(3000);
    }
}
