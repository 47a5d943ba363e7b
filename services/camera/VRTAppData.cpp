/*
 * Creates the shared state on first call.
 */
#include "services/camera/VRTAppData.h"

VRTAppData& VRTAppData::shareInstance()
{
    // Initialisation is thread-safe; later field access is not locked.
    static VRTAppData data;
    return data;
}
