#pragma once

// A test's helper processes, each started as the leader of a process group of its own and ended
// with its group: what a wrapper starts (a shell under runuser, a bus's services) goes with it,
// even when the wrapper has to be killed and cannot pass the signal on.
#include <QProcess>

#include <csignal>
#include <initializer_list>
#include <unistd.h>

inline void startInOwnGroup(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
}

// Ends them in order: asked to terminate, killed when they do not.
inline void stopProcesses(std::initializer_list<QProcess*> processes) {
    for (QProcess* process : processes) {
        if (process->state() == QProcess::NotRunning)
            continue;
        const pid_t pid = static_cast<pid_t>(process->processId());
        const bool leads = pid > 0 && ::getpgid(pid) == pid;
        if (leads)
            ::kill(-pid, SIGTERM);
        else
            process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(3000);
        // Whatever of the group is left, once its leader is gone.
        if (leads)
            ::kill(-pid, SIGKILL);
    }
}
