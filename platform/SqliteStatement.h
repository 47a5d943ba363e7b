#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One prepared statement of a SqliteDatabase, bound and run as often as needed: bind the
// parameters (1-based), execute(), bind again. Bound text is UTF-8 that the statement holds (a
// shared copy of the caller's array, not copied again by SQLite) until that parameter is bound
// anew; a parameter not bound again keeps its value until clearBindings(). Finalised when
// destroyed; the database must outlive it.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int parameterCount() const;
    bool bindText(int index, const QByteArray& utf8);
    bool bindText(int index, const QString& text) { return bindText(index, text.toUtf8()); }
    bool bindNull(int index);
    // One value per parameter, in order: an invalid or null QVariant binds NULL, any other value
    // its text.
    bool bindValues(const QList<QVariant>& values);
    void clearBindings();

    // Runs the statement to its end (rows are skipped) and resets it for the next run; false
    // with SQLite's message in lastErrorMessage() when a step fails.
    bool execute();
    QString lastErrorMessage() const { return m_lastError; }

    // Hands the statement over (to a result set); this object is empty afterwards.
    sqlite3_stmt* release();

private:
    bool check(int rc);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QList<QByteArray> m_texts; // what each parameter's text binding points into
    QString m_lastError;
};

} // namespace platform
