#pragma once

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

// A text field of a station record, kept as the answer held it: absent, a JSON null, or a
// value. A text stays as it is; a number or a Boolean becomes its text (1, 2.5, "true").
// Records read their fields with read(); pages assign texts to it directly.
class QNJsonText {
public:
    QNJsonText() = default;
    QNJsonText(const QString& text)
        : m_text(text)
        , m_state(State::Value)
    {
    } // NOLINT: a field takes texts

    static QNJsonText read(const QJsonObject& object, QLatin1String key);

    bool isAbsent() const { return m_state == State::Absent; }
    bool isNull() const { return m_state == State::Null; }
    bool hasValue() const { return m_state == State::Value; }

    // The value; a null QString when absent or null.
    QString text() const { return m_text; }
    operator QString() const { return m_text; } // NOLINT: reads as the text it holds
    bool isEmpty() const { return m_text.isEmpty(); }
    // The text read as an integer: its leading whole number after blanks ("12abc" 12, "1.9" 1),
    // 0 when it starts with none.
    qint64 integerValue() const;
    // The text read as a truth: true when, after blanks, signs and zeros, it starts with one of
    // "YyTt" or a digit 1-9 ("1", "true", "yes", "007").
    bool boolValue() const;

    bool operator==(const QNJsonText&) const = default;

private:
    enum class State { Absent, Null, Value };

    QString m_text;
    State m_state = State::Absent;
};
