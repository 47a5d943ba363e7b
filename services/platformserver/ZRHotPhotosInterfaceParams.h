#pragma once

#include "services/platformserver/ZRRarUzudOvoPhotoListInterfaceParams.h"

// A page of the hot photos.
using ZRHotPhotosInterfaceParams = ZRRarUzudOvoPhotoListInterfaceParams;
