#pragma once

#include "platform/MapAnnotation.h"
#include "services/camera/VRTPanvizor.h"

// A map pin that carries one camera; its title is the camera's name.
class VRTCameraAnnotation : public platform::MapAnnotation {
    Q_OBJECT
public:
    VRTCameraAnnotation(const VRTPanvizor& camera, const QGeoCoordinate& coordinate)
        : platform::MapAnnotation(coordinate)
        , m_camera(camera)
    {
    }

    const VRTPanvizor& camera() const { return m_camera; }
    QString title() const override { return m_camera.puName; }

private:
    VRTPanvizor m_camera;
};
