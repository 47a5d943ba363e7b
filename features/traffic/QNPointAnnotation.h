#pragma once

#include "features/traffic/QNCoorModel.h"
#include "platform/PointAnnotation.h"

#include <memory>

// A point of the location page carrying its model.
class QNPointAnnotation : public platform::PointAnnotation {
    Q_OBJECT
public:
    using platform::PointAnnotation::PointAnnotation;
    std::shared_ptr<QNCoorModel> coorModel;
};
