/*
 * Owns a prepared statement and reads it one row at a time, turning each value into text. Column
 * names are copied at construction, so they remain readable after close(), when the value getters
 * return null strings. A new set stands before its first row, so next() must come before any value
 * is read.
 */
#include "platform/SqliteResultSet.h"

#include <sqlite3.h>

namespace platform {

SqliteResultSet::SqliteResultSet(sqlite3_stmt* statement)
    : m_statement(statement)
{
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i)
        m_columns.append(QString::fromUtf8(sqlite3_column_name(statement, i)));
}

SqliteResultSet::~SqliteResultSet()
{
    close();
}

bool SqliteResultSet::next()
{
    // A closed set ends quietly, without setting the error flag.
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error = true;
    // Stop reading at the first false: the statement is still open, and SQLite runs it again from
    // the start if it is stepped after the end.
    return false;
}

int SqliteResultSet::columnCount() const
{
    return int(m_columns.size());
}

QString SqliteResultSet::columnName(int index) const
{
    return m_columns.value(index);
}

int SqliteResultSet::indexOf(const QString& name) const
{
    // The match is case-sensitive and takes the first of equal names; -1 for an unknown name makes
    // the getters treat it as NULL.
    return int(m_columns.indexOf(name));
}

bool SqliteResultSet::columnIsNull(const QString& name) const
{
    const int index = indexOf(name);
    return !m_statement || index < 0 || sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

QString SqliteResultSet::stringForColumnIndex(int index) const
{
    if (!m_statement || index < 0 || index >= columnCount())
        return QString();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
    if (!text)
        return QString();
    // The length is asked for after the text, since sqlite3_column_text() may convert the value
    // and change its byte count. Passing it keeps text with embedded zero bytes whole.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, index));
}

QString SqliteResultSet::stringForColumn(const QString& name) const
{
    return stringForColumnIndex(indexOf(name));
}

QHash<QString, QString> SqliteResultSet::resultDictionary() const
{
    QHash<QString, QString> row;
    for (int i = 0; i < columnCount(); ++i)
        row.insert(m_columns.at(i), stringForColumnIndex(i));
    return row;
}

void SqliteResultSet::close()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

} // namespace platform
