#pragma once

#include "platform/Record.h"

#include <QString>

// A photo's thumbnail address, and the address of its medium-size picture made from it.
class QNPhoto : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString thumbnail_pic MEMBER thumbnail_pic)
    Q_PROPERTY(QString bmiddle_pic READ bmiddle_pic)
public:
    QString thumbnail_pic;

    // thumbnail_pic with every "thumbnail" replaced by "bmiddle".
    QString bmiddle_pic() const;

    bool operator==(const QNPhoto&) const = default;
};
