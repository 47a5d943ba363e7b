/*
 * Collects form fields through whichever meta-object parametersMetaObject() returns.
 */
#include "services/QNBaseParameters.h"

#include "services/QNKeyValueForm.h"

QVariantMap QNBaseParameters::formFields() const
{
    return QNKeyValueForm::fields(this, parametersMetaObject());
}
