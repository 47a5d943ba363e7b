/*
 * Builds the form from this class's own properties, without a virtual step.
 */
#include "services/station/QNComposeParameters.h"

#include "services/station/QNKeyValueForm.h"

QVariantMap QNComposeParameters::formFields() const
{
    return QNKeyValueForm::fields(this, &staticMetaObject);
}
