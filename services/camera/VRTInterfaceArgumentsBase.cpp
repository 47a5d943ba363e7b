/*
 * Checks argument records and turns them into query fields by walking their properties through
 * Qt's meta-object system. validate goes through the required list, stops at the first missing
 * argument, and after a full pass replaces null texts with empty ones; argumentFields then reads
 * the values and renames them by the key map. Both depend on argumentsMetaObject, which a record
 * overrides through the macro, so the walk covers the record's own class and not its parents.
 */
#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QMetaProperty>
#include <QVariant>

namespace {

// QVariant would write a Boolean as true or false; the fields carry 1 or 0 instead.
QString decimalText(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

} // namespace

bool VRTInterfaceArgumentsBase::validate(platform::Error* error)
{
    for (const RequiredArgument& required : requiredArguments()) {
        if (!isArgumentPresent(required.property)) {
            if (error)
                *error = errorWithDescription(required.message);
            return false;
        }
    }
    // Reached only when the required arguments are all present, so a failed check leaves null
    // texts as they were.
    return fillEmptyStrings();
}

bool VRTInterfaceArgumentsBase::fillEmptyStrings()
{
    const QMetaObject* mo = argumentsMetaObject();
    // propertyOffset is the index of the first property the class itself declares, so inherited
    // ones are skipped.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        setPropertyEmptyStringIfNil(mo->property(i).name());
    return true;
}

bool VRTInterfaceArgumentsBase::isArgumentPresent(const char* property) const
{
    const QMetaObject* mo = argumentsMetaObject();
    const int index = mo->indexOfProperty(property);
    // A name in a required list that matches no property counts as missing, so such a record could
    // not pass validation.
    if (index < 0)
        return false;
    const QMetaProperty p = mo->property(index);
    const QVariant value = p.readOnGadget(this);
    switch (p.metaType().id()) {
    case QMetaType::QString: return !value.toString().isEmpty();
    case QMetaType::QByteArray: return !value.toByteArray().isEmpty();
    // The last test also rejects a variant holding an empty text; 0 and false pass, as both give
    // the text 0.
    case QMetaType::QVariant: return value.isValid() && !value.isNull() && !decimalText(value).isEmpty();
    default: return true; // integers and Booleans always have a value
    }
}

QList<QPair<QString, QString>> VRTInterfaceArgumentsBase::argumentFields() const
{
    QList<QPair<QString, QString>> fields;
    const QMetaObject* mo = argumentsMetaObject();
    const platform::KeyMap keys = argumentKeys();
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QString name = QString::fromLatin1(p.name());
        const QVariant value = p.readOnGadget(this);
        // Stays null for an unset QVariant, yet the field is still added with that empty value.
        QString text;
        // Bytes travel as Base64, so the bytes of abc become YWJj.
        if (p.metaType().id() == QMetaType::QByteArray)
            text = QString::fromLatin1(value.toByteArray().toBase64());
        else if (value.isValid())
            text = decimalText(value);
        fields.append({keys.value(name, name), text});
    }
    return fields;
}

bool VRTInterfaceArgumentsBase::isPropertyReturnString(const char* property) const
{
    const QMetaObject* mo = argumentsMetaObject();
    const int index = mo->indexOfProperty(property);
    return index >= 0 && mo->property(index).metaType().id() == QMetaType::QString;
}

void VRTInterfaceArgumentsBase::setPropertyEmptyStringIfNil(const char* property)
{
    if (!isPropertyReturnString(property))
        return;
    const QMetaObject* mo = argumentsMetaObject();
    const QMetaProperty p = mo->property(mo->indexOfProperty(property));
    if (!p.readOnGadget(this).toString().isNull())
        return;
    // A member property skips a value equal to its own, and a null text equals an empty one:
    // pass through a blank so that the empty text is really stored.
    p.writeOnGadget(this, QStringLiteral(" "));
    // QString(0, QChar()) is empty but not null; a default QString() would be null again.
    p.writeOnGadget(this, QString(0, QChar()));
}

bool VRTInterfaceArgumentsBase::validateWithBlock(
    const std::function<bool(VRTInterfaceArgumentsBase&, platform::Error*)>& block, platform::Error* error)
{
    return block ? block(*this, error) : true;
}

platform::Error VRTInterfaceArgumentsBase::errorWithDescription(const QString& description)
{
    return {ErrorDomain, 1, description};
}
