#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The camera service's answer envelope. The six string fields take the answer keys of their
// own names; the value under resultObjectKey becomes resultObject; every other key with a value
// goes to the extra data. A null value assigns nothing.
class VRTInterfaceResponseData {
public:
    QString resultObjectKey;
    QString returnCode; // a JSON number is kept as its decimal text
    QString apiMethod;
    QString msg;
    QString subMsg;
    QString subCode;
    QString errorCode;
    QJsonValue resultObject;
    QJsonObject extraDataDictionary;

    static VRTInterfaceResponseData initWithDictionary(const QJsonObject& answer, const QString& resultObjectKey);

    QJsonValue extraDataWithKey(const QString& key) const;
    bool hasReturnCode() const { return !returnCode.isNull(); }
};
