#pragma once

#include "platform/Clock.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

namespace platform {

// Takes in one network answer within bounds, for every reader of HTTP answers. The bytes are
// read as they arrive and counted against a cap: an answer whose declared length is over it is
// refused when its headers come, one that grows past it as soon as it does, and the count is
// checked again when the reply ends (an answer that arrived whole before any of this ran is
// refused all the same). An overall deadline on the current Clock ends an answer that is still
// coming, however it drips; Qt's transfer time-out (time without progress, set on the request)
// ends a silent one. Made on a reply of a BoundedNetworkAccessManager, Qt's own read-ahead stays
// small too, so memory stays bounded however fast the bytes come. Any error Qt reports ends the
// exchange at once (Qt goes on after some, such as an answer that unpacks past its bound). Takes
// the reply over and emits finished() exactly once, when the exchange has ended.
class BoundedReply : public QObject {
    Q_OBJECT
public:
    // deadlineMs: from now on the current Clock; 0 for none.
    BoundedReply(QNetworkReply* reply, qint64 maximumBytes, qint64 deadlineMs, QObject* parent = nullptr);
    ~BoundedReply() override;

    QNetworkReply* reply() const { return m_reply; }
    // The answer so far; the whole answer once finished, empty when it was over the cap.
    const QByteArray& data() const { return m_data; }
    // NoError, or why it failed: UnknownContentError (over the cap, or content Qt could not
    // read), TimeoutError (the deadline or the transfer time-out), OperationCanceledError
    // (cancel()), else the error Qt reported.
    QNetworkReply::NetworkError error() const;
    bool isFinished() const { return m_finished; }
    // Whether it was refused for its size (error() is then UnknownContentError).
    bool isOverLimit() const { return m_stopReason == QNetworkReply::UnknownContentError; }

    // Moves the deadline to a time on the current Clock.
    void setDeadline(qint64 due);
    // Ends the exchange with OperationCanceledError.
    void cancel() { stop(QNetworkReply::OperationCanceledError); }

signals:
    void finished();

private:
    void checkDeclaredLength();
    void take();
    void onFinished();
    void onError(QNetworkReply::NetworkError code);
    void end();
    void stop(QNetworkReply::NetworkError reason);

    QPointer<QNetworkReply> m_reply;
    QByteArray m_data;
    qint64 m_maximumBytes = 0;
    QNetworkReply::NetworkError m_stopReason = QNetworkReply::NoError;
    QNetworkReply::NetworkError m_reported = QNetworkReply::NoError; // by Qt
    bool m_finished = false;
    QPointer<Clock> m_clock;
    Clock::Id m_deadlineId = 0;
};

} // namespace platform
