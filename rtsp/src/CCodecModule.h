#pragma once

#include <memory>

#include "CAudioFrameDecoder.h"
#include "CVideoDecoder.h"

namespace rtsp {

// The media decoders (over libavcodec and libswscale), in a module loaded when a stream first
// needs one: the decoding libraries then cost nothing at start-up. The module exports
// "rtsp_codec_module", which returns its one instance.
class CCodecModule {
public:
    static constexpr const char* kFileName = "librtsp_codecs.so";

    virtual ~CCodecModule() = default;

    // A decoder of H.264, opened for low delay; null when it cannot be made.
    virtual std::unique_ptr<CVideoDecoder> CreateH264() = 0;
    // Whether the decoding library has the G.722.1 ("siren") decoder.
    virtual bool HasSiren() = 0;
    // A G.722.1 decoder of mono audio at the sampling rate; null when it cannot be made.
    virtual std::unique_ptr<CAudioFrameDecoder> CreateSiren(int sampleRate) = 0;

    // The module, loaded on the first call (from the library path, else from the build's module
    // folder); null, logged once, when it cannot be loaded.
    static CCodecModule* Get();
};

}  // namespace rtsp
