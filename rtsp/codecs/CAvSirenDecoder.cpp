/*
 * Decodes mono audio frames with one libavcodec context and a packet and frame that are reused
 * from call to call. Open must have succeeded before Send or Receive, which use these members
 * unchecked.
 */
#include "CAvSirenDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

namespace rtsp {

CAvSirenDecoder::~CAvSirenDecoder()
{
    // These calls accept null, so an Open that stopped halfway is cleaned up too.
    avcodec_free_context(&m_pContext);
    av_packet_free(&m_pPacket);
    av_frame_free(&m_pFrame);
}

bool CAvSirenDecoder::Open(int sampleRate)
{
    const AVCodec* codec = avcodec_find_decoder_by_name(kDecoderName);
    if (!codec) return false;
    m_pContext = avcodec_alloc_context3(codec);
    if (!m_pContext) return false;
    m_pContext->sample_rate = sampleRate;
    // Rate and channel layout must be in the context before avcodec_open2 reads them.
    av_channel_layout_default(&m_pContext->ch_layout, 1);
    m_pPacket = av_packet_alloc();
    m_pFrame = av_frame_alloc();
    return m_pPacket && m_pFrame && avcodec_open2(m_pContext, codec, nullptr) >= 0;
}

bool CAvSirenDecoder::Send(const uint8_t* frame, int length)
{
    m_pPacket->data = const_cast<uint8_t*>(frame);
    m_pPacket->size = length;
    int sent = avcodec_send_packet(m_pContext, m_pPacket);
    // The packet only borrows the caller's bytes, so this resets it without freeing them.
    av_packet_unref(m_pPacket);
    return sent >= 0;
}

bool CAvSirenDecoder::Receive(const float*& samples, int& count)
{
    av_frame_unref(m_pFrame);
    if (avcodec_receive_frame(m_pContext, m_pFrame) != 0) return false;
    samples = reinterpret_cast<const float*>(m_pFrame->extended_data[0]);
    count = m_pFrame->format == AV_SAMPLE_FMT_FLT ? m_pFrame->nb_samples : 0;
    return true;
}

}  // namespace rtsp
