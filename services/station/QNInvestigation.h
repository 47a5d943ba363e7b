#pragma once

#include "platform/Record.h"

#include <QString>
#include <QVariant>

// One survey of the survey list.
class QNInvestigation : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString investigation_id MEMBER investigation_id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString img_rel MEMBER img_rel)
    Q_PROPERTY(QVariant vote_num MEMBER vote_num)
    Q_PROPERTY(QString vote_res MEMBER vote_res)
    Q_PROPERTY(QString status MEMBER status)
public:
    QString investigation_id;
    QString title;
    QString img_rel;
    QVariant vote_num;
    QString vote_res;
    QString status;

    // The state in words: "进行中" for a non-zero code, "已结束" for 0 (also a missing code).
    QString statusWords() const;
    // A state or kind code read as its leading whole number; 0 when there is none.
    static qint64 code(const QString& text);

    bool operator==(const QNInvestigation&) const = default;
};
