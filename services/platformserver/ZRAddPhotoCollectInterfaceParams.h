#pragma once

#include "services/platformserver/ZRPhotoGuidInterfaceParams.h"

// A collection of a photo.
using ZRAddPhotoCollectInterfaceParams = ZRPhotoGuidInterfaceParams;
