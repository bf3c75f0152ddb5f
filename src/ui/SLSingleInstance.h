#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// One Stagelume per user session: the first process listens on a local socket in the user's runtime
// folder; a later launch asks it to re-open (its settings window comes to the front) and ends. A
// socket left by a crashed run answers nobody and is taken over. Main thread only.
class SLSingleInstance : public QObject {
  public:
    // $XDG_RUNTIME_DIR/stagelume-instance followed by the display's name, else the same in a
    // folder of the user's own under /tmp (/tmp/stagelume-UID, when it is this user's alone).
    static QString defaultSocketPath();

    explicit SLSingleInstance(QString socketPath = defaultSocketPath());

    // True when another instance answered the request to re-open (this process should end).
    bool askRunningInstanceToReopen(int timeoutMs = 2000) const;
    // Starts listening; reopen runs for each later launch. False (logged) when the socket cannot
    // be made: the app then runs without the guard. The socket is removed when the application's
    // loop ends.
    bool listen(std::function<void()> reopen);

  private:
    void answer();

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    std::function<void()> reopen_;
};
