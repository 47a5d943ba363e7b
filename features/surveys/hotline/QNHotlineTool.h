#pragma once

#include "features/surveys/hotline/QNHotlineGroup.h"
#include "platform/Error.h"
#include "services/station/QNHotlineParameters.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace platform {
class SqliteDatabase;
class SqliteResultSet;
} // namespace platform

// The hotline directory: the station's "hotline/list" and "hotline/collection", and the last
// directory kept in "dulm.sqlite" (table t_hotlines) in the documents folder for use without a
// network. Every call ends in exactly one of its handlers, on the main thread. Class
// operations only.
class QNHotlineTool {
public:
    using Success = std::function<void(const QNHotlineDirectory& hotlines)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static inline const QString ErrorDomain = QStringLiteral("QNHotlineToolErrorDomain");
    static inline const QString DatabaseName = QStringLiteral("dulm.sqlite");

    // Reachable: asks the station and replaces the stored directory with a non-empty answer
    // (one transaction; any failure keeps the old rows and fails), then hands the stored
    // directory to success. Offline: the stored directory. A transport failure fails.
    static void hotlineWithParameters(const QNHotlineParameters& parameters, Success success, Failure failure);
    // Sends the new favourite state; success gets "data"."status" (0 when missing). A refused
    // answer ("ret" not 0) fails with its "desp".
    static void modifyCollectionHotline(const QNHotlineParameters& parameters, std::function<void(int status)> success,
                                        Failure failure);

    // The stored directory: groups by exact name in first-seen order of the rows, entries by
    // num_name in code order; a NULL or non-numeric status reads as 1 (not a favourite). None
    // when the database cannot be read.
    static std::optional<QNHotlineDirectory> hotlinesWithParameters(const QNHotlineParameters& parameters = {});
    // Replaces the stored rows by the items, in their order, in one transaction; false (old
    // rows kept) when any statement fails.
    static bool replaceHotlines(const QJsonArray& items);
    // The group of that name, appended to the directory first when missing.
    static std::shared_ptr<QNHotlineGroup> isKeyExits(QNHotlineDirectory& hotlines, const QString& key);
    static QHash<QString, QString> dictFromResultSet(const platform::SqliteResultSet& resultSet);
    // Inserts one item's seven columns as bound text (a missing or null value as NULL) with a
    // statement prepared once per connection.
    static bool saveHotlinesWithDice(const QJsonObject& item);
    // True for a failure of the local database (not of the network).
    static bool isDatabaseError(const platform::Error& error);

    // The connection, opened (and the table made) on first use; nullptr when the file cannot be
    // opened, and tried again on the next call. Last failure's text in lastErrorMessage().
    static platform::SqliteDatabase* database();
    static QString databasePath();
    static QString lastErrorMessage();
    // For tests and benchmarks: another file (empty: the documents folder's), closing the
    // connection; and a call after each inserted row of a replace.
    static void setDatabasePath(const QString& path);
    static void setInsertObserver(std::function<void(int inserted)> observer);

private:
    static platform::Error databaseError();
};
