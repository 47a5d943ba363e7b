#pragma once

#include "platform/RecordMapper.h"
#include "services/station/QNHttpTool.h"

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

// Posts a station request and hands the success block what a reader makes of the answer; the
// readers take records out of the answer's "data".
class QNStationAnswer {
public:
    template <typename Result>
    static void post(const QString& modulePath, const QVariantMap& fields,
                     std::function<Result(const QJsonObject& answer)> read, std::function<void(const Result&)> success,
                     QNHttpTool::Failure failure)
    {
        QNHttpTool::postWithUrl(
            QNHttpTool::urlWithModulePath(modulePath), fields,
            [read = std::move(read), success = std::move(success)](const QJsonObject& answer) {
                if (success)
                    success(read(answer));
            },
            std::move(failure));
    }

    // The record made from "data"; none when it is not an object.
    template <typename T>
    static std::optional<T> dataRecord(const QJsonObject& answer)
    {
        return platform::RecordMapper::fromJsonValue<T>(answer.value(QLatin1String("data")));
    }

    // The records of the array "data".key, skipping what is not an object; none when there is no
    // such array.
    template <typename T>
    static std::optional<QList<T>> dataList(const QJsonObject& answer, QLatin1String key)
    {
        const QJsonValue list = answer.value(QLatin1String("data")).toObject().value(key);
        if (!list.isArray())
            return std::nullopt;
        return platform::RecordMapper::listFromJson<T>(list);
    }
};
