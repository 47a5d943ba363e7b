/*
 * Builds the form from the meta-object that the record's own class supplies.
 */
#include "services/station/QNBaseParameters.h"

#include "services/station/QNKeyValueForm.h"

QVariantMap QNBaseParameters::formFields() const
{
    return QNKeyValueForm::fields(this, parametersMetaObject());
}
