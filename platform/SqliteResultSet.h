#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

struct sqlite3_stmt;

namespace platform {

// The rows of one query, read forward: next() steps to the following row; values come by
// column name or index as UTF-8 text, NULL reading as "". It finalises its statement when
// closed or destroyed; the database must outlive it.
class SqliteResultSet {
public:
    explicit SqliteResultSet(sqlite3_stmt* statement);
    ~SqliteResultSet();
    SqliteResultSet(const SqliteResultSet&) = delete;
    SqliteResultSet& operator=(const SqliteResultSet&) = delete;

    // True on a row; false at the end or on an error (see hasError()).
    bool next();
    bool hasError() const { return m_error; }

    int columnCount() const;
    QString columnName(int index) const;
    bool columnIsNull(const QString& name) const;
    QString stringForColumnIndex(int index) const;
    QString stringForColumn(const QString& name) const;
    // Every column of the current row: name to text.
    QHash<QString, QString> resultDictionary() const;

    void close();

private:
    int indexOf(const QString& name) const;

    sqlite3_stmt* m_statement = nullptr;
    QStringList m_columns;
    bool m_error = false;
};

} // namespace platform
