#pragma once

#include "services/station/QNHotline.h"

#include <memory>

namespace platform {
class Button;
}

// What a hotline row tells its page: a tap on its star.
class QNHotlineCellDelegate {
public:
    virtual ~QNHotlineCellDelegate() = default;
    virtual void refreshCollectionWithHotline(const std::shared_ptr<QNHotline>& hotline, platform::Button* button)
    {
        (void)hotline;
        (void)button;
    }
};
