#include "platform/BoundedReply.h"

namespace platform {

BoundedReply::BoundedReply(QNetworkReply* reply, qint64 maximumBytes, qint64 deadlineMs, QObject* parent)
    : QObject(parent)
    , m_reply(reply)
    , m_maximumBytes(std::max<qint64>(0, maximumBytes))
{
    reply->setParent(this);
    if (deadlineMs > 0) {
        m_clock = &Clock::current();
        m_deadlineId = m_clock->scheduleAfter(deadlineMs, [this] { stop(QNetworkReply::TimeoutError); }, this);
    }
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::checkDeclaredLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::take);
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::onFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &BoundedReply::onError);
}

BoundedReply::~BoundedReply()
{
    if (m_clock)
        m_clock->cancel(m_deadlineId);
    if (m_reply && !m_finished) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void BoundedReply::setDeadline(qint64 due)
{
    if (m_finished)
        return;
    if (m_clock)
        m_clock->cancel(m_deadlineId);
    m_clock = &Clock::current();
    m_deadlineId = m_clock->schedule(due, [this] { stop(QNetworkReply::TimeoutError); }, this);
}

QNetworkReply::NetworkError BoundedReply::error() const
{
    if (m_stopReason != QNetworkReply::NoError)
        return m_stopReason;
    const QNetworkReply::NetworkError code = m_reported != QNetworkReply::NoError ? m_reported
        : m_reply                                                             ? m_reply->error()
                                                                              : QNetworkReply::NoError;
    // Qt ends a transfer that made no progress for its time-out as if it were cancelled; a
    // cancel of ours is a stop reason.
    return code == QNetworkReply::OperationCanceledError ? QNetworkReply::TimeoutError : code;
}

void BoundedReply::checkDeclaredLength()
{
    if (!m_reply || m_stopReason != QNetworkReply::NoError)
        return;
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!declared.isValid())
        return;
    const qint64 length = declared.toLongLong();
    if (length > m_maximumBytes)
        stop(QNetworkReply::UnknownContentError);
    else if (length > m_data.capacity())
        m_data.reserve(length);
}

void BoundedReply::take()
{
    while (m_reply && m_stopReason == QNetworkReply::NoError) {
        const qint64 available = m_reply->bytesAvailable();
        if (available <= 0)
            return;
        if (available > m_maximumBytes - m_data.size()) {
            stop(QNetworkReply::UnknownContentError);
            return;
        }
        m_data += m_reply->read(available);
    }
}

void BoundedReply::onFinished()
{
    if (m_finished)
        return;
    // What arrived with the end is taken in and counted like the rest.
    take();
    end();
}

void BoundedReply::onError(QNetworkReply::NetworkError code)
{
    if (m_finished || m_stopReason != QNetworkReply::NoError || !m_reply)
        return;
    // Qt finishes the reply right after most errors, but not after all: it goes on reading an
    // answer it could not unpack. An abort would report a second error, so the reply is let go
    // (deleting a running reply stops its transfer) once the receivers of finished() had it.
    m_reported = code;
    m_reply->disconnect(this);
    m_reply->deleteLater();
    end();
}

void BoundedReply::end()
{
    m_finished = true;
    if (m_clock)
        m_clock->cancel(m_deadlineId);
    emit finished();
}

void BoundedReply::stop(QNetworkReply::NetworkError reason)
{
    if (m_finished || m_stopReason != QNetworkReply::NoError)
        return;
    m_stopReason = reason;
    m_data = QByteArray();
    if (m_reply)
        m_reply->abort(); // finishes the reply, which ends this
}

} // namespace platform
