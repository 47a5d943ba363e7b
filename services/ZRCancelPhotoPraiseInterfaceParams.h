#pragma once

#include "services/ZRPhotoGuidInterfaceParams.h"

// The withdrawal of a praise.
using ZRCancelPhotoPraiseInterfaceParams = ZRPhotoGuidInterfaceParams;
