#pragma once

#include "services/ZRPhotoGuidInterfaceParams.h"

// A praise of a photo.
using ZRPhotoPraiseInterfaceParams = ZRPhotoGuidInterfaceParams;
