#pragma once

#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"

namespace platform {
class Button;
}

// What a photo row tells the page that shows it; every callback is optional. The feed cell sends
// only commentButtonAction(); the list pages answer the praise and collect callbacks all the same.
class RarUzudOvoPhotoCellButtonDelegate {
public:
    virtual ~RarUzudOvoPhotoCellButtonDelegate() = default;
    virtual void isCollectPhoto(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
    {
        (void)button;
        (void)photoInfo;
    }
    virtual void isPraisePhoto(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
    {
        (void)button;
        (void)photoInfo;
    }
    virtual void commentButtonAction(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
    {
        (void)button;
        (void)photoInfo;
    }
    virtual void shareButtonAction(platform::Button* button, const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
    {
        (void)button;
        (void)photoInfo;
    }
};
