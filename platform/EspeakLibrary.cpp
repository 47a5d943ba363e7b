#include "EspeakLibrary.h"

#include "RuntimeLibrary.h"

#include <optional>

namespace platform {

const EspeakLibrary* EspeakLibrary::shared()
{
    static const std::optional<EspeakLibrary> library = []() -> std::optional<EspeakLibrary> {
        RuntimeLibrary file(QStringLiteral("espeak-ng"), 1);
        EspeakLibrary functions;
        file.resolve(functions.initialize, "espeak_Initialize");
        file.resolve(functions.setSynthCallback, "espeak_SetSynthCallback");
        file.resolve(functions.listVoices, "espeak_ListVoices");
        file.resolve(functions.setVoiceByName, "espeak_SetVoiceByName");
        file.resolve(functions.setParameter, "espeak_SetParameter");
        file.resolve(functions.synth, "espeak_Synth");
        if (!file.isComplete("speech"))
            return std::nullopt;
        return functions;
    }();
    return library ? &*library : nullptr;
}

} // namespace platform
