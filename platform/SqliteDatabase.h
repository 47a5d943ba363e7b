#pragma once

#include "platform/SqliteResultSet.h"
#include "platform/SqliteStatement.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;

namespace platform {

// One SQLite connection to a file. Statements take their values only as bound parameters:
// an invalid or null QVariant binds NULL, any other value its text. Each call reports whether
// it succeeded; lastErrorMessage() gives SQLite's message of the last failure. A statement that
// meets a lock held by another connection retries for the busy time-out before it fails.
class SqliteDatabase {
public:
    static constexpr int DefaultBusyTimeoutMs = 5000;

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file, creating it when missing, with the default busy time-out; a connection
    // already open is closed first.
    bool open(const QString& path);
    bool setBusyTimeout(int milliseconds);
    bool isOpen() const { return m_db != nullptr; }
    void close();
    QString path() const { return m_path; }

    // A statement without rows (create, insert, update, delete), run to its end.
    bool executeUpdate(const QString& sql, const QList<QVariant>& values = {});
    // A statement prepared once, to be bound and run many times; nullptr when it cannot be
    // prepared.
    std::unique_ptr<SqliteStatement> prepareStatement(const QString& sql);
    // A query; nullptr when it cannot be prepared or bound.
    std::unique_ptr<SqliteResultSet> executeQuery(const QString& sql, const QList<QVariant>& values = {});

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    QString lastErrorMessage() const { return m_lastError; }

private:
    sqlite3_stmt* prepare(const QString& sql);
    bool fail(const QString& message);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
};

} // namespace platform
