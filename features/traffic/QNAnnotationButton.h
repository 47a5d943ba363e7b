#pragma once

#include "features/traffic/QNCoorModel.h"
#include "platform/Button.h"

#include <memory>

// The disclosure button of a point of the location page, carrying the point's model.
class QNAnnotationButton : public platform::Button {
    Q_OBJECT
public:
    using platform::Button::Button;
    std::shared_ptr<QNCoorModel> coorModel;
};
