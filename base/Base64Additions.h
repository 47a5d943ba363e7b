#pragma once

#include <QByteArray>
#include <QString>

// Base64 text of data: standard alphabet, "=" filler, no line breaks.
class Base64Additions {
public:
    // The whole data is encoded; length is not consulted (callers pass the data's length).
    static QString base64StringFromData(const QByteArray& data, qint32 length);
};
