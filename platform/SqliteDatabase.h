#pragma once

#include "platform/SqliteResultSet.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;

namespace platform {

// One SQLite connection to a file. Statements take their values only as bound parameters:
// an invalid or null QVariant binds NULL, any other value its text. Each call reports whether
// it succeeded; lastErrorMessage() gives SQLite's message of the last failure.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file, creating it when missing; a connection already open is closed first.
    bool open(const QString& path);
    bool isOpen() const { return m_db != nullptr; }
    void close();
    QString path() const { return m_path; }

    // A statement without rows (create, insert, update, delete), run to its end.
    bool executeUpdate(const QString& sql, const QList<QVariant>& values = {});
    // A query; nullptr when it cannot be prepared or bound.
    std::unique_ptr<SqliteResultSet> executeQuery(const QString& sql, const QList<QVariant>& values = {});

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    QString lastErrorMessage() const { return m_lastError; }

private:
    sqlite3_stmt* prepare(const QString& sql, const QList<QVariant>& values);
    bool fail(const QString& message);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
};

} // namespace platform
