#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// One Stagelume per user session: the first process holds a lock beside a local socket in the
// user's runtime folder for its whole life and listens on the socket; a later launch asks it to
// re-open (its settings window comes to the front) and ends. The lock, not the socket, says who is
// first: a socket left by a crashed run is taken over, but a first instance that is alive and busy
// is never replaced. Main thread only.
class SLSingleInstance : public QObject {
  public:
    // $XDG_RUNTIME_DIR/stagelume-instance followed by the display's name, else the same in a
    // folder of the user's own under /tmp (/tmp/stagelume-UID, when it is this user's alone).
    static QString defaultSocketPath();

    explicit SLSingleInstance(QString socketPath = defaultSocketPath());
    ~SLSingleInstance() override;

    enum class Claim {
        First,        // this process holds the lock: it is the instance
        Reopened,     // the running instance answered and shows its window
        NotAnswering, // an instance holds the lock but did not answer in time
    };
    // Takes the lock, or asks the instance that holds it to re-open, for up to timeoutMs (it may
    // still be starting).
    Claim claim(int timeoutMs = 5000);

    // True when another instance answered the request to re-open (this process should end).
    bool askRunningInstanceToReopen(int timeoutMs = 2000) const;
    // Starts listening; reopen runs for each later launch. False (logged) when the socket cannot
    // be made: the app then runs without the guard. The socket is removed when the application's
    // loop ends.
    bool listen(std::function<void()> reopen);

  private:
    void answer();

    QString socketPath_;
    int lock_ = -1;
    QLocalServer* server_ = nullptr;
    std::function<void()> reopen_;
};
