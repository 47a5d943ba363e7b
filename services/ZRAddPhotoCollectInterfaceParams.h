#pragma once

#include "services/ZRPhotoGuidInterfaceParams.h"

// A collection of a photo.
using ZRAddPhotoCollectInterfaceParams = ZRPhotoGuidInterfaceParams;
