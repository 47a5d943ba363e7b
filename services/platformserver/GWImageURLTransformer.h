#pragma once

#include "platform/ValueTransformer.h"

// The one-way JSON transformer of image addresses: a server path becomes the absolute address
// that GWImageService makes of it; nothing is turned back into JSON.
class GWImageURLTransformer {
public:
    static platform::ValueTransformer absoluteURLTransformer();
};
