#pragma once

#include "base/VRTItemAndViewInfo.h"

// The base framework's name for the same title-and-view record.
using GWItemAndViewInfo = VRTItemAndViewInfo;
