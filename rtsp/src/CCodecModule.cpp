/*
 * Loads the codec module at most once per process and gives every caller the same pointer.
 */
#include "CCodecModule.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "CLog.h"

namespace rtsp {

CCodecModule* CCodecModule::Get()
{
    static std::once_flag once;
    static CCodecModule* module = nullptr;
    // Callers arriving during the load wait for it. A failure is final as well: module stays null
    // and later calls do not try again.
    std::call_once(once, [] {
        std::string places[] = {kFileName,
#ifdef CITYMEDIA_MODULE_DIR
                                std::string(CITYMEDIA_MODULE_DIR) + "/" + kFileName
#endif
        };
        std::string errors;
        for (const std::string& place : places) {
            // Kept loaded for the rest of the process.
            void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            // The reason is collected, not logged, since the next place may still work; the log
            // line appears only when all have failed.
            if (!handle) {
                const char* error = dlerror();
                errors += std::string(error ? error : place.c_str()) + "; ";
                continue;
            }
            auto entry = reinterpret_cast<CCodecModule* (*)()>(dlsym(handle, "rtsp_codec_module"));
            module = entry ? entry() : nullptr;
            if (module) return;
            errors += place + " has no codec entry; ";
            // Unloaded only when it gave no module, as a returned instance lives inside the
            // library.
            dlclose(handle);
        }
        RTSP_LOG(CLog::LEVEL_ERROR, "src/CodecModule", " media decoders not loaded: %s", errors.c_str());
    });
    return module;
}

}  // namespace rtsp
