/*
 * Opens libespeak-ng at run time and binds the C functions the synthesizer calls to typed
 * pointers.
 */
#include "EspeakLibrary.h"

#include "RuntimeLibrary.h"

namespace platform {

const EspeakLibrary* EspeakLibrary::shared()
{
    // The static is set once, on the first call, and keeps a failure as well: an empty result
    // makes later calls return nullptr without another attempt.
    static const std::optional<EspeakLibrary> library = RuntimeLibrary::open<EspeakLibrary>(
        QStringLiteral("espeak-ng"), 1, "speech", [](RuntimeLibrary& file, EspeakLibrary& functions) {
            file.resolve(functions.initialize, "espeak_Initialize");
            file.resolve(functions.setSynthCallback, "espeak_SetSynthCallback");
            file.resolve(functions.listVoices, "espeak_ListVoices");
            file.resolve(functions.setVoiceByName, "espeak_SetVoiceByName");
            file.resolve(functions.setParameter, "espeak_SetParameter");
            file.resolve(functions.synth, "espeak_Synth");
        });
    return library ? &*library : nullptr;
}

} // namespace platform
