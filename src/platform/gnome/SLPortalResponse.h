#pragma once

#include <QObject>
#include <QVariantMap>

#include <functional>

// Receives the Response signal of one portal request (org.freedesktop.portal.Request) and hands
// the first answer on. Main thread.
class SLPortalResponse : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void(uint code, const QVariantMap& results)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }

  public slots:
    void Response(uint code, const QVariantMap& results) {
        if (!handler_)
            return;
        // Once: the handler may let this object go.
        const Handler handler = std::exchange(handler_, nullptr);
        handler(code, results);
    }

  private:
    Handler handler_;
};
