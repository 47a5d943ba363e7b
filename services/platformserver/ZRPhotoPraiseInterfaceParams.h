#pragma once

#include "services/platformserver/ZRPhotoGuidInterfaceParams.h"

// A praise of a photo.
using ZRPhotoPraiseInterfaceParams = ZRPhotoGuidInterfaceParams;
