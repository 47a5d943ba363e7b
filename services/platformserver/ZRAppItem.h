/*
 * Carries one menu entry from the server's JSON to the pages that show and open it. The static
 * maps steer how the properties are filled, and argumentsFromText() turns the packed argument text
 * into a record of its own. Nothing here decides which target is opened; the record only holds the
 * candidates.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"
#include "services/platformserver/ZRRarUzudOvoItemArguments.h"

#include <QString>
#include <QVariant>
#include <optional>

// One server app item (menu entry): a web page ("wap") or a page of the program ("native_app").
class ZRAppItem : public GWBusinessDataBase {
    // The property names are repeated as texts in JSONKeyPathsByPropertyKey() and
    // JSONTransformers(), so a renamed property has to be changed there too.
    Q_GADGET
    Q_PROPERTY(QVariant identifier MEMBER identifier)
    Q_PROPERTY(QVariant parentIdentifier MEMBER parentIdentifier)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString iconURLString MEMBER iconURLString)
    Q_PROPERTY(QString v6IconURLString MEMBER v6IconURLString)
    Q_PROPERTY(QString menuType MEMBER menuType)
    Q_PROPERTY(QString nativeAppClassName MEMBER nativeAppClassName)
    Q_PROPERTY(QString externalAppOpenURLString MEMBER externalAppOpenURLString)
    Q_PROPERTY(QString wapAppURLString MEMBER wapAppURLString)
    Q_PROPERTY(QVariant recommendOrder MEMBER recommendOrder)
    Q_PROPERTY(QString needLogin MEMBER needLogin)
    Q_PROPERTY(std::optional<ZRRarUzudOvoItemArguments> raruzudOvoArguments MEMBER raruzudOvoArguments)
public:
    QVariant identifier;
    QVariant parentIdentifier;
    QString name;
    QString iconURLString;
    QString v6IconURLString;
    QString menuType;
    // Comes from "schemaName", while externalAppOpenURLString comes from "schemaUrl" and
    // wapAppURLString from "url".
    QString nativeAppClassName;
    QString externalAppOpenURLString;
    QString wapAppURLString;
    QVariant recommendOrder;
    QString needLogin;
    // Empty when the server sent no argument text.
    std::optional<ZRRarUzudOvoItemArguments> raruzudOvoArguments;

    QString commonInfoTitle() const { return name; }
    QString commonInfoImageURLString() const { return iconURLString; }

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    static platform::TransformerMap JSONTransformers();

    // The photo arguments of a "key:value,key:value" text; none for an empty text.
    static std::optional<ZRRarUzudOvoItemArguments> argumentsFromText(const QString& text);

    // Compares member by member, so the type of a new member needs an equality operator as well.
    bool operator==(const ZRAppItem&) const = default;
};
