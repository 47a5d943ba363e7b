/*
 * Fetches the hotline directory from the station, keeps it in a local SQLite table and hands it
 * out grouped and sorted. A load with a network replaces the table's rows and then reads them
 * back; without one it goes straight to the reading, so both ways give the same grouping, order
 * and status rules. The connection, the prepared insert, the path and the last error text live in
 * one static State that the operations share. database() must succeed before any SQL runs, and it
 * opens the file on demand. Favourite changes go to the station only and reach the table with the
 * next load.
 */
#include "features/surveys/hotline/QNHotlineTool.h"

#include "platform/Paths.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqliteStatement.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QDir>
#include <QJsonValue>

#include <algorithm>

namespace qnhotlinetool {

// Members are destroyed in reverse order, so insert, declared after db, also goes first at program
// exit. Keep db above insert.
struct State {
    std::unique_ptr<platform::SqliteDatabase> db;
    std::unique_ptr<platform::SqliteStatement> insert; // prepared once per connection, before it goes
    // Empty means the default file in the documents folder.
    QString path;
    QString lastError;
    std::function<void(int)> insertObserver;
};

State& state()
{
    static State s;
    return s;
}

// One list serves as the SQL column names, the keys of the station's items and the binding order.
// A new column also needs a placeholder in the INSERT, a place in CREATE TABLE and a line in
// hotlinesWithParameters.
const QStringList& columns()
{
    static const QStringList names{QStringLiteral("item_id"),   QStringLiteral("num_name"),
                                   QStringLiteral("tel"),       QStringLiteral("tel_description"),
                                   QStringLiteral("status"),    QStringLiteral("group_id"),
                                   QStringLiteral("group_name")};
    return names;
}

// A stored number field: its integer when the text is one, else as stored.
QVariant numberFromText(const QString& text)
{
    // Empty text gives an invalid QVariant, "12" gives the integer 12 and "A3" stays the string
    // "A3".
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? QVariant(value) : QVariant(text);
}

// The stored favourite state: 0 only for a stored 0; NULL or anything not a number is 1, not
// a favourite, so a star tap never sends "remove" for a number the user did not mark.
QVariant statusFromText(const QString& text)
{
    // "0" gives 0 and "2" gives 2, while "" and "abc" fail to parse and give 1.
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return QVariant(ok ? value : 1LL);
}

// Binds an item's value in its text form; missing, null, array and object values bind NULL.
bool bindValue(platform::SqliteStatement& statement, int index, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers are written without a fraction or exponent, so 12.0 binds "12"; the limit
        // also keeps the cast within qlonglong. Others get 17 digits, enough to restore the same
        // double. SQLite turns such text back into a number in the int columns.
        if (std::trunc(number) == number && std::abs(number) < 1e15)
            return statement.bindText(index, QByteArray::number(qlonglong(number)));
        return statement.bindText(index, QByteArray::number(number, 'g', 17));
    }
    case QJsonValue::Bool: return statement.bindText(index, value.toBool() ? QByteArray("1") : QByteArray("0"));
    case QJsonValue::String: return statement.bindText(index, value.toString().toUtf8());
    default: return statement.bindNull(index);
    }
}

} // namespace qnhotlinetool

using namespace qnhotlinetool;

QString QNHotlineTool::databasePath()
{
    const QString path = state().path;
    return path.isEmpty() ? QDir(platform::Paths::documentsDirectory()).filePath(DatabaseName) : path;
}

void QNHotlineTool::setDatabasePath(const QString& path)
{
    // The statement belongs to the connection, so it is released first. The next database() call
    // opens the new path.
    state().insert.reset();
    state().db.reset();
    state().path = path;
}

void QNHotlineTool::setInsertObserver(std::function<void(int inserted)> observer)
{
    state().insertObserver = std::move(observer);
}

QString QNHotlineTool::lastErrorMessage()
{
    return state().lastError;
}

platform::SqliteDatabase* QNHotlineTool::database()
{
    State& s = state();
    if (!s.db) { // a failed open is tried again on the next use
        // Kept local until the table exists, so a failure on the way closes the connection and
        // leaves s.db null for another try. The error text is copied out before that happens.
        auto db = std::make_unique<platform::SqliteDatabase>();
        if (!db->open(databasePath())) {
            s.lastError = db->lastErrorMessage();
            return nullptr;
        }
        // AUTOINCREMENT ids keep growing even after the rows are deleted, so ordering by id gives
        // the order of insertion.
        if (!db->executeUpdate(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS t_hotlines (id integer PRIMARY KEY AUTOINCREMENT NOT NULL, item_id int, "
                "num_name text, tel text, tel_description text, status int, group_id int, group_name text)"))) {
            s.lastError = db->lastErrorMessage();
            return nullptr;
        }
        s.db = std::move(db);
    }
    return s.db.get();
}

platform::Error QNHotlineTool::databaseError()
{
    // Code 1 marks a database failure and code 2 a refused favourite change; isDatabaseError
    // relies on the difference.
    return platform::Error{ErrorDomain, 1, state().lastError};
}

bool QNHotlineTool::isDatabaseError(const platform::Error& error)
{
    return error.domain == ErrorDomain && error.code == 1;
}

bool QNHotlineTool::saveHotlinesWithDice(const QJsonObject& item)
{
    platform::SqliteDatabase* db = database();
    if (!db)
        return false;
    State& s = state();
    if (!s.insert) {
        s.insert = db->prepareStatement(
            QStringLiteral("INSERT INTO t_hotlines (%1) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(columns().join(u", ")));
        if (!s.insert) {
            s.lastError = db->lastErrorMessage();
            return false;
        }
    }
    int index = 0;
    for (const QString& column : columns()) {
        // SQLite counts parameters from 1, hence the increment before use. A missing key binds
        // NULL explicitly, because the reused statement could otherwise keep the value of the item
        // before.
        if (!bindValue(*s.insert, ++index, item.value(column))) {
            s.lastError = s.insert->lastErrorMessage();
            return false;
        }
    }
    if (!s.insert->execute()) {
        s.lastError = s.insert->lastErrorMessage();
        return false;
    }
    return true;
}

bool QNHotlineTool::replaceHotlines(const QJsonArray& items)
{
    platform::SqliteDatabase* db = database();
    if (!db)
        return false;
    // The message is copied before the rollback, which could replace it. The transaction is
    // checked because it may never have begun, or SQLite may have ended it itself after an error.
    auto failed = [db] {
        state().lastError = db->lastErrorMessage();
        if (db->inTransaction())
            db->rollback();
        return false;
    };
    // The DELETE runs only once the transaction is open; outside one it would take effect at once
    // and the old rows could not be brought back.
    if (!db->beginTransaction() || !db->executeUpdate(QStringLiteral("DELETE FROM t_hotlines")))
        return failed();
    int inserted = 0;
    for (const QJsonValue& item : items) {
        // Entries that are not objects are skipped and not counted: an object, a 3 and another
        // object give inserted = 2.
        if (!item.isObject())
            continue;
        if (!saveHotlinesWithDice(item.toObject())) {
            // Does not go through failed(), since saveHotlinesWithDice has already stored the
            // error text and failed() would overwrite it.
            if (db->inTransaction())
                db->rollback();
            return false;
        }
        ++inserted;
        // Runs inside the open transaction, before the commit, so the rows counted so far can
        // still be rolled back.
        if (state().insertObserver)
            state().insertObserver(inserted);
    }
    if (!db->commit())
        return failed();
    return true;
}

QHash<QString, QString> QNHotlineTool::dictFromResultSet(const platform::SqliteResultSet& resultSet)
{
    return resultSet.resultDictionary();
}

std::shared_ptr<QNHotlineGroup> QNHotlineTool::isKeyExits(QNHotlineDirectory& hotlines, const QString& key)
{
    // Rows named A, B, A give group A with two entries, then B with one. QString compares null and
    // empty as equal, so rows without a name share a group.
    for (const std::shared_ptr<QNHotlineGroup>& group : hotlines) {
        if (group->group_name == key)
            return group;
    }
    auto group = std::make_shared<QNHotlineGroup>();
    group->group_name = key;
    hotlines.append(group);
    return group;
}

std::optional<QNHotlineDirectory> QNHotlineTool::hotlinesWithParameters(const QNHotlineParameters& parameters)
{
    (void)parameters;
    platform::SqliteDatabase* db = database();
    if (!db)
        return std::nullopt;
    std::unique_ptr<platform::SqliteResultSet> rows =
        db->executeQuery(QStringLiteral("SELECT * FROM t_hotlines ORDER BY id"));
    if (!rows) {
        state().lastError = db->lastErrorMessage();
        return std::nullopt;
    }
    QNHotlineDirectory hotlines;
    while (rows->next()) {
        const QHash<QString, QString> row = dictFromResultSet(*rows);
        auto hotline = std::make_shared<QNHotline>();
        hotline->item_id = row.value(QStringLiteral("item_id"));
        hotline->num_name = row.value(QStringLiteral("num_name"));
        hotline->tel = row.value(QStringLiteral("tel"));
        hotline->tel_description = row.value(QStringLiteral("tel_description"));
        hotline->status = statusFromText(row.value(QStringLiteral("status")));
        hotline->group_id = numberFromText(row.value(QStringLiteral("group_id")));
        hotline->group_name = row.value(QStringLiteral("group_name"));
        isKeyExits(hotlines, hotline->group_name)->objects.append(hotline);
    }
    // The loop also ends when a read fails, so without this check a partial directory would pass
    // for a whole one.
    if (rows->hasError()) {
        state().lastError = db->lastErrorMessage();
        return std::nullopt;
    }
    for (const std::shared_ptr<QNHotlineGroup>& group : hotlines) {
        // Only the entries are sorted; the groups keep their first-seen order. Capitals come
        // before small letters ("Zoo" before "apple"), and entries of equal name stay in row
        // order.
        std::stable_sort(group->objects.begin(), group->objects.end(),
                         [](const std::shared_ptr<QNHotline>& a, const std::shared_ptr<QNHotline>& b) {
                             return QString::compare(a->num_name, b->num_name, Qt::CaseSensitive) < 0;
                         });
    }
    return hotlines;
}

void QNHotlineTool::hotlineWithParameters(const QNHotlineParameters& parameters, Success success, Failure failure)
{
    // Holds copies of both handlers, because the answer arrives after this function has returned.
    auto deliverStored = [success, failure] {
        const std::optional<QNHotlineDirectory> stored = hotlinesWithParameters();
        if (stored) {
            if (success)
                success(*stored);
        } else if (failure) {
            failure(databaseError());
        }
    };
    if (!QNHttpTool::isNetworkReachable()) {
        // Here the handler runs before hotlineWithParameters returns, so a caller must have its
        // state ready before the call.
        deliverStored();
        return;
    }
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("hotline/list")), parameters.formFields(),
        [deliverStored, failure](const QJsonObject& answer) {
            // A missing or wrongly typed level yields an empty object or array, so an odd answer
            // ends as no items.
            const QJsonArray items =
                answer.value(QLatin1String("data")).toObject().value(QLatin1String("tel_items")).toArray();
            // With no object among the items, as in [] or [1, 2], the stored rows are kept and
            // delivered as a success.
            const bool hasHotline =
                std::any_of(items.begin(), items.end(), [](const QJsonValue& item) { return item.isObject(); });
            if (hasHotline && !replaceHotlines(items)) {
                if (failure)
                    failure(databaseError());
                return;
            }
            deliverStored();
        },
        failure);
}

void QNHotlineTool::modifyCollectionHotline(const QNHotlineParameters& parameters,
                                            std::function<void(int status)> success, Failure failure)
{
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("hotline/collection")), parameters.formFields(),
        [success, failure](const QJsonObject& answer) {
            // A refusal is an answer that did arrive, so it is turned into a failure here;
            // transport errors reach the handler directly.
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                if (failure)
                    failure(platform::Error{ErrorDomain, 2, answer.value(QLatin1String("desp")).toString()});
                return;
            }
            // The status may come as a string or a number: "1" and 1 both give 1, while a missing
            // value or a string that is no number gives 0.
            const QJsonValue status = answer.value(QLatin1String("data")).toObject().value(QLatin1String("status"));
            if (success)
                success(status.isString() ? status.toString().toInt() : status.toInt());
        },
        failure);
}
