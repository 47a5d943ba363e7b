#pragma once

#include "services/ZRRarUzudOvoPhotoListInterfaceParams.h"

// A page of the hot photos.
using ZRHotPhotosInterfaceParams = ZRRarUzudOvoPhotoListInterfaceParams;
