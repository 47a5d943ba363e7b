/*
 * Types the envelope of a travel answer, with an optional payload so that none differs from an
 * empty one.
 */
#pragma once

#include "platform/Record.h"
#include "services/station/QNAssistTool.h"

#include <QString>
#include <optional>

// A whole travel answer: the envelope and its payload.
class QNTravelResult : public platform::Record {
    Q_GADGET
    Q_PROPERTY(int ret MEMBER ret)
    Q_PROPERTY(QString msg MEMBER msg)
    Q_PROPERTY(QString desp MEMBER desp)
    Q_PROPERTY(std::optional<QNAssistTool> data MEMBER data)
public:
    // A default-made record reads 0, just like an answer whose "ret" is 0.
    int ret = 0;
    QString msg;
    QString desp;
    std::optional<QNAssistTool> data;
    bool operator==(const QNTravelResult&) const = default;
};
