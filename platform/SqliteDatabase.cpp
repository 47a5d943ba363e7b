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
        m_lastError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    m_path = path;
    return true;
}

void SqliteDatabase::close()
{
    if (m_db)
        sqlite3_close_v2(m_db); // statements still open finish the close when finalised
    m_db = nullptr;
    m_path.clear();
}

bool SqliteDatabase::fail(const QString& message)
{
    m_lastError = message;
    return false;
}

sqlite3_stmt* SqliteDatabase::prepare(const QString& sql, const QList<QVariant>& values)
{
    m_lastError.clear();
    if (!m_db) {
        fail(QStringLiteral("database not open"));
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (!statement) {
        fail(QStringLiteral("empty statement"));
        return nullptr;
    }
    const int parameters = sqlite3_bind_parameter_count(statement);
    if (parameters != values.size()) {
        sqlite3_finalize(statement);
        fail(QStringLiteral("%1 values for %2 parameters").arg(values.size()).arg(parameters));
        return nullptr;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(statement, i + 1);
        } else {
            const QByteArray bytes = value.toString().toUtf8();
            rc = sqlite3_bind_text(statement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
            sqlite3_finalize(statement);
            return nullptr;
        }
    }
    return statement;
}

bool SqliteDatabase::executeUpdate(const QString& sql, const QList<QVariant>& values)
{
    sqlite3_stmt* statement = prepare(sql, values);
    if (!statement)
        return false;
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

std::unique_ptr<SqliteResultSet> SqliteDatabase::executeQuery(const QString& sql, const QList<QVariant>& values)
{
    sqlite3_stmt* statement = prepare(sql, values);
    if (!statement)
        return nullptr;
    return std::make_unique<SqliteResultSet>(statement);
}

bool SqliteDatabase::beginTransaction()
{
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
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

} // namespace platform
