#pragma once

#include <espeak-ng/speak_lib.h>

namespace platform {

// libespeak-ng, opened by the first speech synthesizer rather than by the loader at start-up
// (it brings the sound libraries with it): the engine's functions that the synthesizer calls.
struct EspeakLibrary {
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_ListVoices) listVoices = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
    decltype(&espeak_Synth) synth = nullptr;

    // The library, opened on the first call; nullptr, with the reason logged, when it or one of
    // its functions cannot be found.
    static const EspeakLibrary* shared();
};

} // namespace platform
