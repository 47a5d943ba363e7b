#pragma once

#include "services/ZRPhotoGuidInterfaceParams.h"

// The withdrawal of a collection.
using ZRCancelPhotoCollectInterfaceParams = ZRPhotoGuidInterfaceParams;
