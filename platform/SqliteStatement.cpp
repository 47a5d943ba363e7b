/*
 * Binds values to one prepared statement and runs it, keeping SQLite's message whenever a call
 * fails. Text is bound as SQLITE_STATIC, which stores only a pointer, so m_texts holds the bytes,
 * one slot per parameter. A later success does not clear the message, so read it only after a
 * false result.
 */
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace platform {

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement)
    : m_db(db)
    , m_statement(statement)
    , m_texts(sqlite3_bind_parameter_count(statement))
{
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_statement);
}

bool SqliteStatement::check(int rc)
{
    if (rc == SQLITE_OK)
        return true;
    m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

bool SqliteStatement::bindText(int index, const QByteArray& utf8)
{
    if (index < 1 || index > m_texts.size())
        return check(sqlite3_bind_text(m_statement, index, "", 0, SQLITE_STATIC)); // SQLite's range error
    QByteArray& held = m_texts[index - 1];
    held = utf8;
    // A null array binds empty text, not NULL, because constData() still points to a terminating
    // zero.
    return check(sqlite3_bind_text(m_statement, index, held.constData(), int(held.size()), SQLITE_STATIC));
}

bool SqliteStatement::bindNull(int index)
{
    return check(sqlite3_bind_null(m_statement, index));
}

bool SqliteStatement::bindValues(const QList<QVariant>& values)
{
    const int parameters = parameterCount();
    // Checked before anything is bound, so a wrong count leaves the old bindings untouched. A
    // named parameter used twice counts once.
    if (parameters != values.size()) {
        m_lastError = QStringLiteral("%1 values for %2 parameters").arg(values.size()).arg(parameters);
        return false;
    }
    for (int i = 0; i < parameters; ++i) {
        const QVariant& value = values.at(i);
        // List positions start at 0 and SQLite's parameters at 1. Numbers travel as text too: 5 is
        // bound as "5".
        const bool bound = !value.isValid() || value.isNull() ? bindNull(i + 1) : bindText(i + 1, value.toString());
        if (!bound)
            return false;
    }
    return true;
}

sqlite3_stmt* SqliteStatement::release()
{
    return std::exchange(m_statement, nullptr);
}

void SqliteStatement::clearBindings()
{
    // SQLite has to let go of its pointers before the bytes they point to are released.
    sqlite3_clear_bindings(m_statement);
    for (QByteArray& text : m_texts)
        text.clear();
}

bool SqliteStatement::execute()
{
    int rc = sqlite3_step(m_statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_statement);
    const bool done = rc == SQLITE_DONE;
    // The message is taken before the reset, while the failed step is still the connection's
    // latest call.
    if (!done)
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
    // Done after a failure as well, because SQLite refuses new bindings on a statement that is
    // still mid-run. A reset keeps the bound values.
    sqlite3_reset(m_statement);
    return done;
}

} // namespace platform
