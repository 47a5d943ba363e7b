#pragma once

#include "services/platformserver/ZRPhotoGuidInterfaceParams.h"

// The withdrawal of a praise.
using ZRCancelPhotoPraiseInterfaceParams = ZRPhotoGuidInterfaceParams;
