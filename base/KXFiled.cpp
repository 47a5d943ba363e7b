#include "base/KXFiled.h"

#include <QMetaObject>

void KXFiled::setArgName(const QString& name)
{
    m_argName = name.startsWith(QLatin1Char('_')) ? name.mid(1) : name;
}

void KXFiled::setType(QMetaType metaType)
{
    m_metaType = metaType;
    // An object field is named by its class; other types by their own name.
    const QMetaObject* meta = metaType.metaObject();
    if (meta && (metaType.flags() & QMetaType::PointerToQObject)) {
        m_type = QString::fromLatin1(meta->className());
    } else {
        m_type = QString::fromLatin1(metaType.name());
        if (m_type.endsWith(QLatin1Char('*')))
            m_type.chop(1);
    }
    // A model class makes itself by an invokable constructor; Qt's own classes declare none.
    m_isBase = (metaType.flags() & QMetaType::PointerToQObject) && meta && meta->constructorCount() > 0;
}
