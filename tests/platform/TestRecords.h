/*
 * Declares gadget value types whose properties cover the shapes a record mapper meets: plain
 * values, a nested record, an optional one, a list of records and a list of strings. Static
 * functions and constants on a type state its key names, transformers, archive keys and version. A
 * derived type that declares one of these hides the one of its base, and otherwise inherits it.
 * The defaulted comparisons let a test check a whole record at once.
 */
#pragma once

// Small records that exercise the mapper: nesting, optionals, lists, key maps, transformers.
#include "platform/Record.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

class TestInner : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int count MEMBER count)
public:
    QString name;
    int count = 0;
    // Compares the base and then the members; the comparison of TestOuter relies on this one for
    // its nested values.
    bool operator==(const TestInner&) const = default;
};

class TestOuter : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant number MEMBER number)
    Q_PROPERTY(bool flag MEMBER flag)
    Q_PROPERTY(double ratio MEMBER ratio)
    Q_PROPERTY(qint64 big MEMBER big)
    Q_PROPERTY(QDateTime when MEMBER when)
    Q_PROPERTY(TestInner inner MEMBER inner)
    Q_PROPERTY(std::optional<TestInner> maybe MEMBER maybe)
    Q_PROPERTY(QList<TestInner> items MEMBER items)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(QString secret MEMBER secret)
public:
    QString title;
    QVariant number;
    bool flag = false;
    double ratio = 0;
    qint64 big = 0;
    QDateTime when;
    TestInner inner;
    // Starts out holding a default TestInner, so an emptied optional can be told from an untouched
    // one.
    std::optional<TestInner> maybe = TestInner{};
    QList<TestInner> items;
    QStringList tags;
    QString secret;

    static platform::KeyMap JSONKeyPathsByPropertyKey() { return {{"title", "the_title"}}; }
    static platform::TransformerMap JSONTransformers()
    {
        platform::ValueTransformer tags;
        // The string "a,b" becomes the list a, b. Anything that is not a string, a JSON array
        // included, gives an empty list.
        tags.fromJson = [](const QJsonValue& v) -> QVariant {
            return v.isString() ? v.toString().split(u',') : QStringList();
        };
        return {{"tags", tags}};
    }
    // The archive has names of its own: title is "T" here but "the_title" in JSON.
    static platform::KeyMap archiveKeysByPropertyKey() { return {{"secret", ""}, {"title", "T"}}; }
    static constexpr int modelVersion = 3;
    bool operator==(const TestOuter&) const = default;
};

// Replaces the key map, keeps the transformers of its base.
class TestDerived : public TestOuter {
    Q_GADGET
    Q_PROPERTY(QString extra MEMBER extra)
public:
    QString extra;
    // Hides the function of the base instead of adding to it: looked up through TestDerived, title
    // maps to "heading" and not to "the_title".
    static platform::KeyMap JSONKeyPathsByPropertyKey() { return {{"title", "heading"}}; }
    static constexpr bool archiveDecodesOverDefaults = false;
    bool operator==(const TestDerived&) const = default;
};

// Its own reader takes "rows" from the answer; the mapper fills the rest.
class TestHandRead : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
public:
    QString name;
    static QStringList JSONKeysReadByHand() { return {QStringLiteral("rows")}; }
    bool operator==(const TestHandRead&) const = default;
};

// Receives answers full of keys it does not declare.
class TestOpenEnded : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
public:
    QString name;
    bool operator==(const TestOpenEnded&) const = default;
};
