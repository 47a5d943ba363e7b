#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>
#include <optional>

// The transit plans between two places from the map vendor's web direction service
// ("direction/v1" on the map service's address). Each query is numbered; only the latest one's
// answer is handed on, and nothing is once the owner is gone. Every query ends in one
// finished() (unless superseded or its owner went): with the hint to show, if any, and the plan
// list that replaces the caller's, or none when the caller's list stays.
class QNCouponTransitQuery : public QObject {
    Q_OBJECT
public:
    // One end: a name and a BD-09 position; without a name the position alone is sent.
    struct End {
        std::optional<QString> name;
        double latitude = 0;
        double longitude = 0;
    };
    struct Result {
        QString hint;
        std::optional<QList<QJsonObject>> plans;
    };

    // The credential-store key of the service's access key ("ak").
    static inline const QString AccessKeySetting = QStringLiteral("QNCouponDirectionAccessKey");

    explicit QNCouponTransitQuery(QObject* parent = nullptr);

    // The query's fields in the service's order, each value encoded on its own.
    static QUrlQuery query(const End& origin, const End& destination, const QString& accessKey);
    // What an answer (empty: none came) makes for the caller.
    static Result resultOfAnswer(const QJsonObject& answer);
    static QString accessKey();

    void start(const End& origin, const End& destination);

signals:
    void finished(const QNCouponTransitQuery::Result& result);

private:
    int m_latest = 0;
};
