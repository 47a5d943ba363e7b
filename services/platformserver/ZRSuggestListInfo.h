/*
 * Holds one feedback entry and its reply as text fields that Qt can read and write by name; the
 * times are kept as text and not parsed.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

// One feedback the user sent earlier, with the platform's reply.
class ZRSuggestListInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString feedback MEMBER feedback)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QString feedbackTime MEMBER feedbackTime)
    Q_PROPERTY(QString feedbackReply MEMBER feedbackReply)
    Q_PROPERTY(QString feedbackReplyTime MEMBER feedbackReplyTime)
public:
    QString feedback;
    QString time;
    QString feedbackTime;
    QString feedbackReply;
    QString feedbackReplyTime;

    // The reply fields count too, so an entry differs from its earlier copy once a reply is filled
    // in.
    bool operator==(const ZRSuggestListInfo&) const = default;
};
