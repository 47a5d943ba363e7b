/*
 * Collects form fields through the statically bound meta-object, whatever the runtime type.
 */
#include "services/QNComposeParameters.h"

#include "services/QNKeyValueForm.h"

QVariantMap QNComposeParameters::formFields() const
{
    return QNKeyValueForm::fields(this, &staticMetaObject);
}
