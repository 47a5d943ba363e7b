/*
 * Decodes H.264 units into frames and converts pictures to packed RGB24. Send feeds a unit,
 * Receive shows the decoded frame as a Picture that points into m_pPicture, and KeepLast takes a
 * second reference to that frame in m_pLastPicture. CloneLast turns the kept frame into a picture
 * that lives on independently of the decoder. ReceivedToRGB works on the current frame, while
 * ToRGB takes any picture and uses no member. Send, Receive and the two calls for the last picture
 * need a successful Open first.
 */
#include "CAvVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace rtsp {

namespace avvideo_detail {
// The picture's fields over a frame.
void Describe(const AVFrame* frame, CVideoDecoder::Picture& picture)
{
    // Copies plane pointers and not pixels, so the picture is valid only while the frame keeps its
    // buffers.
    picture.width = frame->width;
    picture.height = frame->height;
    picture.format = frame->format;
    picture.planar420 = frame->format == AV_PIX_FMT_YUV420P || frame->format == AV_PIX_FMT_YUVJ420P;
    for (int i = 0; i < 3; ++i) {
        picture.planes[i] = frame->data[i];
        picture.lineSizes[i] = frame->linesize[i];
    }
}

// A picture that holds its own reference to the frame.
struct OwnedPicture : CVideoDecoder::Picture {
    // Takes over the frame: the destructor frees it, so the caller must not.
    explicit OwnedPicture(AVFrame* owned) : frame(owned) { Describe(frame, *this); }
    ~OwnedPicture() override { av_frame_free(&frame); }
    AVFrame* frame;
};
}  // namespace avvideo_detail

CAvVideoDecoder::~CAvVideoDecoder()
{
    avcodec_free_context(&m_pContext);
    av_frame_free(&m_pPicture);
    av_frame_free(&m_pLastPicture);
    av_packet_free(&m_pPacket);
    sws_freeContext(m_pScaler);
}

bool CAvVideoDecoder::Open()
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    m_pContext = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!m_pContext) return false;
    // Asks for pictures without delay for reordering; it has to be set before avcodec_open2.
    m_pContext->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (avcodec_open2(m_pContext, codec, nullptr) < 0) return false;
    m_pPicture = av_frame_alloc();
    m_pLastPicture = av_frame_alloc();
    m_pPacket = av_packet_alloc();
    return m_pPicture && m_pLastPicture && m_pPacket;
}

bool CAvVideoDecoder::Send(const uint8_t* unit, int length)
{
    m_pPacket->data = const_cast<uint8_t*>(unit);
    m_pPacket->size = length;
    int sent = avcodec_send_packet(m_pContext, m_pPacket);
    av_packet_unref(m_pPacket);
    return sent >= 0;
}

const CVideoDecoder::Picture* CAvVideoDecoder::Receive()
{
    // Drops the previous picture even when no new one follows, so planes from an earlier Receive
    // must not be used after this call.
    av_frame_unref(m_pPicture);
    // "Needs more input" and real errors both end here as null.
    if (avcodec_receive_frame(m_pContext, m_pPicture) != 0) return nullptr;
    avvideo_detail::Describe(m_pPicture, m_received);
    return &m_received;
}

void CAvVideoDecoder::KeepLast()
{
    // av_frame_ref expects an empty destination, so the older picture is released first. The new
    // reference shares the pixel buffers and copies none.
    av_frame_unref(m_pLastPicture);
    av_frame_ref(m_pLastPicture, m_pPicture);
}

std::unique_ptr<CVideoDecoder::Picture> CAvVideoDecoder::CloneLast()
{
    // data[0] stays null until KeepLast has stored a frame. The clone holds its own reference, so
    // a later KeepLast does not disturb it.
    AVFrame* picture = m_pLastPicture->data[0] ? av_frame_clone(m_pLastPicture) : nullptr;
    if (!picture) return nullptr;
    return std::make_unique<avvideo_detail::OwnedPicture>(picture);
}

bool CAvVideoDecoder::ReceivedToRGB(std::vector<uint8_t>& rgb)
{
    const AVFrame* picture = m_pPicture;
    int width = picture->width, height = picture->height;
    if (width <= 0 || height <= 0) return false;
    SwsContext* scaler = sws_getCachedContext(m_pScaler, width, height, static_cast<AVPixelFormat>(picture->format),
                                              width, height, AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr,
                                              nullptr);
    if (!scaler) return false;
    m_pScaler = scaler;
    // BT.601; limited range unless the stream says full range.
    const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
    int srcRange = picture->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    // The output is full range (1). Brightness 0 and contrast and saturation 1 << 16, which is 1.0
    // in 16.16 fixed point, leave the picture unadjusted.
    sws_setColorspaceDetails(scaler, coefficients, srcRange, coefficients, 1, 0, 1 << 16, 1 << 16);
    // Three bytes a pixel without row padding: 1280x720 needs 2764800 bytes. The buffer only
    // grows, so after a larger picture rgb.size() can exceed the current one.
    size_t size = static_cast<size_t>(width) * height * 3;
    if (rgb.size() < size) rgb.resize(size);
    uint8_t* dst[4] = {rgb.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {width * 3, 0, 0, 0};
    return sws_scale(scaler, picture->data, picture->linesize, 0, height, dst, dstStride) == height;
}

bool CAvVideoDecoder::ToRGB(const Picture& picture, uint8_t* rgb)
{
    const int width = picture.width, height = picture.height;
    // A scaler of its own for each call, so the one in m_pScaler is left alone. The caller's rgb
    // must hold width * height * 3 bytes.
    SwsContext* scaler = sws_getContext(width, height, static_cast<AVPixelFormat>(picture.format), width, height,
                                        AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    uint8_t* dst[4] = {rgb, nullptr, nullptr, nullptr};
    int dstStride[4] = {width * 3, 0, 0, 0};
    const uint8_t* const planes[4] = {picture.planes[0], picture.planes[1], picture.planes[2], nullptr};
    const int lineSizes[4] = {picture.lineSizes[0], picture.lineSizes[1], picture.lineSizes[2], 0};
    // sws_scale returns the rows written; source and target have equal heights, so anything else
    // means an incomplete picture.
    bool converted = sws_scale(scaler, planes, lineSizes, 0, height, dst, dstStride) == height;
    sws_freeContext(scaler);
    return converted;
}

}  // namespace rtsp
