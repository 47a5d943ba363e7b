/*
 * Wraps one SQLite connection and funnels its SQL through prepare(), which checks that the
 * connection is open and clears the previous error. Updates run their statement at once and drop
 * it, while queries pass theirs to a result set that finalises it. The transaction calls are
 * ordinary updates, so they fail and report in the same way.
 */
#include "platform/SqliteDatabase.h"

#include <QFile>

#include <sqlite3.h>

namespace platform {

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open(const QString& path)
{
    close();
    m_lastError.clear();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. Its message has to be
        // read before it is closed, and it must be closed to free it; m_db stays null, so isOpen()
        // remains false.
        m_lastError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    m_path = path;
    setBusyTimeout(DefaultBusyTimeoutMs);
    return true;
}

bool SqliteDatabase::setBusyTimeout(int milliseconds)
{
    return m_db && sqlite3_busy_timeout(m_db, milliseconds) == SQLITE_OK;
}

void SqliteDatabase::close()
{
    if (m_db)
        sqlite3_close_v2(m_db); // statements still open finish the close when finalised
    m_db = nullptr;
    m_path.clear();
}

// Returns false every time, so a caller can record the message and fail in one statement.
bool SqliteDatabase::fail(const QString& message)
{
    m_lastError = message;
    return false;
}

sqlite3_stmt* SqliteDatabase::prepare(const QString& sql)
{
    m_lastError.clear();
    if (!m_db) {
        fail(QStringLiteral("database not open"));
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement of the text is compiled, because the tail pointer is null: "DELETE
    // FROM a; DELETE FROM b" empties a alone.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_finalize(statement);
        return nullptr;
    }
    // Blank or comment-only SQL compiles without an error but yields no statement, so it needs a
    // message of its own.
    if (!statement)
        fail(QStringLiteral("empty statement"));
    return statement;
}

std::unique_ptr<SqliteStatement> SqliteDatabase::prepareStatement(const QString& sql)
{
    sqlite3_stmt* statement = prepare(sql);
    if (!statement)
        return nullptr;
    return std::make_unique<SqliteStatement>(m_db, statement);
}

bool SqliteDatabase::executeUpdate(const QString& sql, const QList<QVariant>& values)
{
    std::unique_ptr<SqliteStatement> statement = prepareStatement(sql);
    if (!statement)
        return false;
    if (!statement->bindValues(values) || !statement->execute())
        return fail(statement->lastErrorMessage());
    return true;
}

std::unique_ptr<SqliteResultSet> SqliteDatabase::executeQuery(const QString& sql, const QList<QVariant>& values)
{
    std::unique_ptr<SqliteStatement> statement = prepareStatement(sql);
    if (!statement)
        return nullptr;
    if (!statement->bindValues(values)) {
        fail(statement->lastErrorMessage());
        return nullptr;
    }
    return std::make_unique<SqliteResultSet>(statement->release());
}

bool SqliteDatabase::beginTransaction()
{
    // EXCLUSIVE takes the lock at the start, so a wait for another connection happens here and not
    // at the first write. A BEGIN inside an open transaction fails.
    return executeUpdate(QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"));
}

bool SqliteDatabase::commit()
{
    return executeUpdate(QStringLiteral("COMMIT TRANSACTION"));
}

bool SqliteDatabase::rollback()
{
    return executeUpdate(QStringLiteral("ROLLBACK TRANSACTION"));
}

bool SqliteDatabase::inTransaction() const
{
    // SQLite leaves autocommit mode between BEGIN and the end of the transaction. Asking it
    // directly also notices a rollback it made itself after an error.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

} // namespace platform
