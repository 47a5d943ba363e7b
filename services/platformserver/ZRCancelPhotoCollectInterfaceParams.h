#pragma once

#include "services/platformserver/ZRPhotoGuidInterfaceParams.h"

// The withdrawal of a collection.
using ZRCancelPhotoCollectInterfaceParams = ZRPhotoGuidInterfaceParams;
