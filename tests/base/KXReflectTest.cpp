/*
 * Checks the reflection helper that copies dictionary values into the Qt properties of QObject
 * models and writes models back as text. The small models differ in what the helper can learn from
 * them: a field of a base class, a named class for array elements, the same array without a name,
 * or no field at all. Tests parse JSON literals into maps, hand them to reflex with a model and
 * read the public members behind the properties. The text comparisons cover whole strings, so the
 * order of the properties counts too.
 */
#include "base/KXReflect.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

class KXItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER m_name)
    Q_PROPERTY(int count MEMBER m_count)
public:
    // Being invokable puts the constructor in the meta-object, so Qt can create an item when just
    // its meta-object is known at run time.
    Q_INVOKABLE KXItem() = default;
    QString m_name;
    int m_count = 0;
};

// A base class whose fields are not the model's own.
class KXBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString inherited MEMBER m_inherited)
public:
    QString m_inherited;
};

class KXModel : public KXBase {
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER m_title)
    Q_PROPERTY(QVariantList items MEMBER m_items)
    Q_PROPERTY(KXItem* item MEMBER m_item)
    Q_PROPERTY(QStringList tags MEMBER m_tags)
public:
    Q_INVOKABLE KXModel() = default;
    // Names the class for the elements of items: the method is called after the property with a 1
    // added. KXPlainModel has no such method, and its elements stay maps.
    Q_INVOKABLE QString items1() const { return QStringLiteral("KXItem"); }
    QString m_title;
    QVariantList m_items;
    // Null until a fill brings an item key; the new instance gets the model as its parent, which
    // then deletes it.
    KXItem* m_item = nullptr;
    QStringList m_tags;
};

// The same fields without a class for the elements of items.
class KXPlainModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER m_title)
    Q_PROPERTY(QVariantList items MEMBER m_items)
public:
    Q_INVOKABLE KXPlainModel() = default;
    QString m_title;
    QVariantList m_items;
};

class KXEmpty : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE KXEmpty() = default;
};

// Text that does not parse, or has no object at the top, gives an empty map, so a mistyped literal
// shows up as unfilled fields and not as an error here.
QVariantMap json(const char* text)
{
    return QJsonDocument::fromJson(text).object().toVariantMap();
}

// Gives null for an index outside the list as well as for an element that is not a KXItem, such as
// a map left unconverted.
KXItem* itemAt(const QVariantList& list, int index)
{
    return qobject_cast<KXItem*>(qvariant_cast<QObject*>(list.value(index)));
}

struct KXReflectTest : ::testing::Test {
    KXReflectTest() { qRegisterMetaType<KXItem*>(); }
};

} // namespace

TEST_F(KXReflectTest, FieldsAreThePropertiesTheClassItselfDeclares)
{
    KXModel model;
    const QList<KXFiled> fields = KXReflect::getFiled(&model);
    QStringList names;
    for (const KXFiled& field : fields)
        names << field.description();
    EXPECT_EQ(names, QStringList({"title", "items", "item", "tags"}));
    EXPECT_EQ(fields[0].type(), QStringLiteral("QString"));
    EXPECT_FALSE(fields[0].isBase());
    EXPECT_TRUE(fields[1].isArray());
    EXPECT_EQ(fields[2].type(), QStringLiteral("KXItem"));
    EXPECT_TRUE(fields[2].isBase());
    EXPECT_FALSE(fields[3].isArray()) << "only a QVariantList is an array field";

    KXFiled underscored;
    underscored.setArgName(QStringLiteral("_title"));
    EXPECT_EQ(underscored.argName(), QStringLiteral("title"));

    KXEmpty empty;
    EXPECT_TRUE(KXReflect::getFiled(&empty).isEmpty());
    EXPECT_EQ(KXReflect::unJson(&empty), QStringLiteral("{}"));
}

TEST_F(KXReflectTest, FillsNestedModelsAndArraysOfTheNamedClass)
{
    KXModel model;
    model.m_inherited = QStringLiteral("kept");
    const QVariantMap values = json(R"({"title":"a","items":[{"name":"x","count":1},{"name":"y","count":2}],
        "item":{"name":"nested","count":7},"tags":["p","q"],"inherited":"other","unknown":1})");
    EXPECT_EQ(KXReflect::reflex(values, &model), &model);
    EXPECT_EQ(model.m_title, QStringLiteral("a"));
    ASSERT_EQ(model.m_items.size(), 2);
    ASSERT_TRUE(itemAt(model.m_items, 0));
    EXPECT_EQ(itemAt(model.m_items, 0)->m_name, QStringLiteral("x"));
    EXPECT_EQ(itemAt(model.m_items, 1)->m_count, 2);
    ASSERT_TRUE(model.m_item);
    EXPECT_EQ(model.m_item->m_name, QStringLiteral("nested"));
    EXPECT_EQ(model.m_item->parent(), &model);
    EXPECT_EQ(model.m_tags, QStringList({"p", "q"})) << "a list that is no array field is set as it comes";
    EXPECT_EQ(model.m_inherited, QStringLiteral("kept")) << "a base class's field is not the model's";

    // A nested value that is no dictionary leaves a new, empty instance; absent keys keep values.
    EXPECT_EQ(KXReflect::reflex(json(R"({"item":"text"})"), &model), &model);
    ASSERT_TRUE(model.m_item);
    EXPECT_TRUE(model.m_item->m_name.isEmpty());
    EXPECT_EQ(model.m_title, QStringLiteral("a"));

    // Something other than a dictionary changes nothing.
    EXPECT_EQ(KXReflect::reflex(QVariantList{1, 2}, &model), nullptr);
    // Even text that holds valid JSON is refused, since it is not parsed here.
    EXPECT_EQ(KXReflect::reflex(QStringLiteral("{}"), &model), nullptr);
    EXPECT_EQ(model.m_title, QStringLiteral("a"));
}

TEST_F(KXReflectTest, ArraysWithoutANamedClassStayAsTheyCame)
{
    KXPlainModel plain;
    KXReflect::reflex(json(R"({"items":[{"name":"x"}]})"), &plain);
    ASSERT_EQ(plain.m_items.size(), 1);
    EXPECT_EQ(plain.m_items[0].toMap().value(QStringLiteral("name")), QStringLiteral("x"));

    const QList<QObject*> made =
        KXReflect::reflexArray(QVariantList{json(R"({"name":"m"})"), json(R"({"count":3})")}, &plain);
    ASSERT_EQ(made.size(), 2);
    EXPECT_NE(made[0], &plain);
    EXPECT_TRUE(qobject_cast<KXPlainModel*>(made[1]));
    qDeleteAll(made);
}

TEST_F(KXReflectTest, WritesJsonAndDictionaryTextWithEscapedQuotes)
{
    KXModel model;
    KXReflect::reflex(json(R"({"title":"a","items":[{"name":"x","count":1},{"name":"y","count":2}],
        "item":{"name":"say \"hi\"\\ \n","count":3},"tags":["p"]})"),
                      &model);

    const QString text = KXReflect::unJson(&model);
    // Values that are neither nested models nor array fields become strings: count 1 turns into
    // "1", and tags into one string that holds a JSON array with its quotes escaped.
    EXPECT_EQ(text,
              QStringLiteral(R"({"title":"a","items":[{"name":"x","count":"1"},{"name":"y","count":"2"}],)"
                             R"("item":{"name":"say \"hi\"\\ \n","count":"3"},"tags":"[\"p\"]"})"));
    QJsonParseError error;
    QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());

    // The @ marks go on the outer level; nested models keep the plain JSON form.
    EXPECT_EQ(KXReflect::unDict(&model),
              QStringLiteral(R"(@{@"title":@"a",@"items":@[{"name":"x","count":"1"},{"name":"y","count":"2"}],)"
                             R"(@"item":{"name":"say \"hi\"\\ \n","count":"3"},@"tags":@"[\"p\"]"})"));

    KXPlainModel unset;
    // A null string is written as (null) and an empty list as []. The raw string needs its x
    // delimiter because the text itself contains a closing parenthesis followed by a quote.
    EXPECT_EQ(KXReflect::unJson(&unset), QStringLiteral(R"x({"title":"(null)","items":[]})x"));
}

#include "KXReflectTest.moc"
