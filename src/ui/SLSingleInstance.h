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
    // Takes the lock, or asks the instance that holds it to re-open, again and again for up to
    // timeoutMs (it may still be starting). decided runs once: at once with First when the lock is
    // free (or there is no guard); else from the event loop, once the running instance answered or
    // the time is up. Nothing waits on this thread meanwhile.
    void claim(int timeoutMs, std::function<void(Claim)> decided);

    // Starts listening; reopen runs for each later launch. False (logged) when the socket cannot
    // be made: the app then runs without the guard. The socket is removed when the application's
    // loop ends.
    bool listen(std::function<void()> reopen);

  private:
    void answer();
    // One request to re-open; a refused or broken one is made again a little later.
    void ask();
    void decide(Claim claim);

    QString socketPath_;
    int lock_ = -1;
    QLocalServer* server_ = nullptr;
    std::function<void()> reopen_;
    std::function<void(Claim)> decided_;
    // What the claim says when nobody answers in time: without a lock file, the socket alone
    // tells, and no answer means no instance.
    Claim unanswered_ = Claim::NotAnswering;
};
