#pragma once

#include "platform/CallbackContext.h"
#include "platform/MapSearchErrorCode.h"
#include "platform/SendGate.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrlQuery>
#include <functional>

namespace platform {

// One GET of the map service (MapManager's address): answers exactly once, on the main thread,
// with the answer's JSON object and its "status" as the code (0 = success), or with a code of
// its own: NetworkError for a transport failure or an answer that is not a JSON object with a
// numeric "status" or one over MaximumAnswerBytes, NetworkTimeout when no whole answer came
// within MapManager's time-out on the current clock, NotAvailable when no address is configured. When the context goes first the
// exchange is dropped and nothing is called. Sent within a tap's send (SendGate), it keeps that
// send on its way until its completion has run, and the completion runs within it.
class MapServiceRequest : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(MapSearchErrorCode code, const QJsonObject& answer)>;
    static constexpr qint64 MaximumAnswerBytes = 8 * 1024 * 1024;

    static void send(const QString& path, const QUrlQuery& query, const QObject* context, Completion completion);

private:
    MapServiceRequest(const QObject* context, Completion completion);
    void finish(MapSearchErrorCode code, const QJsonObject& answer);

    CallbackContext m_context;
    Completion m_completion;
    SendGate::Token m_send = SendGate::current();
    bool m_done = false;
};

} // namespace platform
