#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class SLPortalResponse;

// Calls to the desktop portal that answer later, through the Response signal of a Request object
// (org.freedesktop.portal.Request): the answer may wait for the user's choice in a dialog. Each
// call gets its own handle token, so the request's path is known, and its answer heard, before
// the call goes out. Main thread.
class SLPortalRequests {
  public:
    // code: 0 granted, 1 cancelled by the user, 2 anything else (a refused call too).
    using Handler = std::function<void(uint code, const QVariantMap& results)>;

    explicit SLPortalRequests(QDBusConnection bus);
    ~SLPortalRequests();
    SLPortalRequests(const SLPortalRequests&) = delete;
    SLPortalRequests& operator=(const SLPortalRequests&) = delete;

    // Asks whether the desktop portal on bus offers interface (its version, which also starts a
    // portal the bus starts on demand) and returns at once; answered gets the answer on this thread
    // when it comes (false after 10 s without one), unless context is gone by then. When not
    // offered, what the bus said goes to the log as a warning naming what.
    static void probe(const QDBusConnection& bus, const QString& interface, const char* what,
                      QObject* context, std::function<void(bool offered)> answered);

    // A token no other call of this process carried ("stagelume1", "stagelume2", ...): a
    // request's or a session's path is made of the connection's name and its token, and the
    // process's injectors and grabber share one connection.
    static QString uniqueToken();

    // Sends call with options (its last argument, to which the handle token is added) and hands
    // the answer to handler, once. The handler is not called after this object is gone.
    void send(QDBusMessage call, QVariantMap options, Handler handler, int timeoutMs = 30000);

  private:
    void release(SLPortalResponse* receiver);

    QDBusConnection bus_;
    std::vector<std::unique_ptr<SLPortalResponse>> pending_;
};
