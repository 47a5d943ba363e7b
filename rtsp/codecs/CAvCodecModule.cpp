/*
 * Makes the libavcodec decoders behind the CCodecModule interface and exports the C entry point
 * that hands out the module.
 */
#include "CAvCodecModule.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "CAvSirenDecoder.h"
#include "CAvVideoDecoder.h"

namespace rtsp {

std::unique_ptr<CVideoDecoder> CAvCodecModule::CreateH264()
{
    auto decoder = std::make_unique<CAvVideoDecoder>();
    // A decoder that fails to open is dropped here and its destructor frees what Open had
    // allocated.
    if (!decoder->Open()) return nullptr;
    return decoder;
}

bool CAvCodecModule::HasSiren() { return avcodec_find_decoder_by_name(CAvSirenDecoder::kDecoderName) != nullptr; }

std::unique_ptr<CAudioFrameDecoder> CAvCodecModule::CreateSiren(int sampleRate)
{
    auto decoder = std::make_unique<CAvSirenDecoder>();
    if (!decoder->Open(sampleRate)) return nullptr;
    return decoder;
}

}  // namespace rtsp

extern "C" __attribute__((visibility("default"))) rtsp::CCodecModule* rtsp_codec_module()
{
    // Built on the first call and owned here, so callers must not delete it.
    static rtsp::CAvCodecModule module;
    return &module;
}
