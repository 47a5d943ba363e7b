/*
 * Turns a camera's loosely typed values into usable ones: ids into text, coordinate texts into a
 * distance, and undeclared JSON keys into a report.
 */
#include "services/camera/VRTPanvizor.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

#include <cmath>

CITYMEDIA_REGISTER_RECORD(VRTPanvizor)

namespace VRTPanvizorText {

// A coordinate text read as a number; a text that is no number reads as 0.
double degrees(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

} // namespace VRTPanvizorText

QString VRTPanvizor::decimalText(const QVariant& number)
{
    if (number.typeId() == QMetaType::Double) {
        const double value = number.toDouble();
        // Below 9.0e15 a double holds whole numbers exactly and fits qint64: 12.0 gives "12",
        // while 12.5 falls through to toString().
        if (std::abs(value) < 9.0e15 && value == double(qint64(value)))
            return QString::number(qint64(value));
    }
    return number.toString();
}

double VRTPanvizor::distanceFromLocation(const QGeoCoordinate& location) const
{
    // Tests for null, not empty: an empty text passes and reads as 0.
    if (latitude.isNull() || longitude.isNull())
        return -1;
    const QGeoCoordinate camera(VRTPanvizorText::degrees(latitude), VRTPanvizorText::degrees(longitude));
    // Rejects, for example, a latitude of 95.
    if (!camera.isValid() || !location.isValid())
        return -1;
    return camera.distanceTo(location);
}

bool VRTPanvizor::setJSONValue(VRTPanvizor& camera, const QString& key, const QJsonValue& value)
{
    Q_UNUSED(camera);
    Q_UNUSED(value);
    // False leaves a declared key to the caller; true marks the key as dealt with.
    if (staticMetaObject.indexOfProperty(key.toUtf8().constData()) >= 0)
        return false;
    platform::RecordMapper::reportOnce(QStringLiteral("VRTPanvizor"),
                                       QStringLiteral("in VRTPanvizor, this key %1 undefined.").arg(key));
    return true;
}
