#pragma once

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CLock.h"
#include "RTPDataFrame.h"
#include "RTSPStreamInfo.h"

namespace rtsp {

class CRTSPStreamOwner;

// Picture: width, height, the decoder's line sizes, planes whose first entry is the
// RGB picture (width x 3 bytes per row, red, green, blue), timestamp in ms, stream.
using VideoFrameCallback = void (*)(int width, int height, const int lineSizes[3], uint8_t* planes[3],
                                    uint32_t timestamp, RTSPStreamInfo* info);
// PCM: channels, sample rate, bits per sample, signed 16-bit samples, length in bytes,
// timestamp in ms, stream.
using AudioFrameCallback = void (*)(int channels, int sampleRate, int bits, const uint8_t* pcm, int length,
                                    uint32_t timestamp, RTSPStreamInfo* info);
using RawFrameCallback = void (*)(void* user, int type, const uint8_t* data, int length, uint32_t timestamp);

// One media stream of a session: UDP port pair, STUN mapping, NAT punching and
// keep-alive, receive thread, frame list with its prebuffer, frame thread, position
// reports and the recording hand-off. Subclasses depacketise and decode.
class CRTSPClientStream {
public:
    // One depacketised unit; the data is followed by kInputPadding zero bytes.
    struct FrameInfo {
        uint8_t bRestart = 0;
        uint32_t nType = 0;  // 1 key picture or audio, 2 other picture
        uint32_t nTimestamp = 0;
        std::vector<uint8_t> data;
        int32_t nLen = 0;
    };

    static constexpr int kInputPadding = 64;
    static constexpr int kFrameBufferSize = 2097152;
    static constexpr size_t kMaxListed = 100;  // units that end the prebuffer

    // A stream for a factory name ("h264", "pcma", "pcmu", "g7221"); null for any
    // other name, and for "g7221" when no G.722.1 decoder is installed.
    static std::unique_ptr<CRTSPClientStream> Create(const std::string& name);
    // Whether Create makes a stream for the name.
    static bool Creates(const std::string& name);

    CRTSPClientStream();
    virtual ~CRTSPClientStream();
    CRTSPClientStream(const CRTSPClientStream&) = delete;
    CRTSPClientStream& operator=(const CRTSPClientStream&) = delete;

    virtual int Snap(const char* path);
    virtual bool Open();
    // Depacketises one RTP packet; returns a PacketResult.
    virtual int OnRTPPacket(const uint8_t* bytes, int length) = 0;
    virtual void SetFmtp(const char* text);
    virtual void Close();
    virtual void OnFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp, bool behind);

    bool UseStun(bool use, const char* server, uint16_t port);
    void StartThreads(bool withReceiveThread = true);
    void StartRecord();
    void StopRecord();
    // Milliseconds recorded since StartRecord.
    uint32_t RecordDuration();
    // Lists a unit. A list past its bounds drops its oldest frame and every unit up to the
    // next key picture, as often as needed; when no key picture is left, units that are not
    // one are refused until one comes.
    int AddFrame(std::unique_ptr<FrameInfo> frame);
    // Joins listed units into frames and delivers every complete one, as one pass of
    // the frame thread does; returns the number delivered.
    int DeliverFrames();

    // Set by the session.
    uint32_t m_nRtpChannel = 0;
    uint32_t m_nRtcpChannel = 0;
    uint32_t m_nCodecFourCC = 0;
    int32_t m_nStreamId = 0;
    int m_nRtpSocket = -1;
    int m_nRtcpSocket = -1;
    std::atomic<bool> m_bRun{false};
    bool m_bCheckSeq = true;
    std::atomic<bool> m_bPunch{true};
    sockaddr_in m_addrNatRtp{}, m_addrNatRtcp{};
    sockaddr_in m_addrRelayRtp{}, m_addrRelayRtcp{};
    sockaddr_in m_addrServerRtp{}, m_addrServerRtcp{};
    sockaddr_in m_addrMappedRtp{}, m_addrMappedRtcp{};
    bool m_bUseStun = false;
    std::string m_strStunServer;
    uint16_t m_nStunPort = 0;
    std::atomic<bool> m_bNatReached{false}, m_bRelayReached{false}, m_bServerReached{false};
    uint32_t m_nPrebufferMs = 1000;
    uint32_t m_nBaseTime = 0;
    uint32_t m_nNextPosReport = 0;
    uint16_t m_nLocalRtpPort = 0;
    std::string m_strLocalAddr;
    std::string m_strCodecName;
    uint16_t m_nPortMin = 40100;
    uint16_t m_nPortMax = 40500;
    bool m_bUseSockets = true;
    uint32_t m_nClockRate = 90000;
    int32_t m_nPayloadType = -1;
    std::string m_strMediaType;
    std::string m_strFmtp;
    uint32_t m_nSSRC = 0;
    std::atomic<int32_t> m_nState{0};
    std::string m_strControlUrl;
    bool m_bDelivering = false;
    bool m_bWaitKey = true;
    bool m_bKeyUnit = false;
    uint32_t m_nExpectedSeq = 0;
    int32_t m_nLostPackets = 0;
    int32_t m_nPackets = 0;
    uint32_t m_nFirstTimestamp = 0;
    uint32_t m_nLastTimestamp = 0;
    std::atomic<uint32_t> m_nWindowBytes{0};
    std::atomic<uint32_t> m_nLastWindowBytes{0};
    std::atomic<bool> m_bGotFrame{false};
    bool m_bReportPos = false;
    CRTSPStreamOwner* m_pClient = nullptr;
    RTSPStreamInfo* m_pInfo = nullptr;
    VideoFrameCallback m_pfnVideoFrame = nullptr;
    AudioFrameCallback m_pfnAudioFrame = nullptr;
    RawFrameCallback m_pfnRawFrame = nullptr;

    // Periods of the receive thread (the tests shorten them).
    int m_nWaitMs = 200;           // select wait
    int m_nPunchPeriodMs = 1000;   // between punching passes
    int m_nKeepAlivePeriodMs = 8000;
    int m_nWindowMs = 8000;        // "RecvBytes" window
    int m_nStunWaitMs = 500;       // per STUN try
    int m_nStunTries = 8;

    // Bounds of the frame list (bytes held, frames listed) and of a frame joined from units
    // of one timestamp, whatever the camera sends and however slowly frames are decoded; a
    // joined frame at its bound leaves as it is and the next unit starts another. Tests
    // lower them.
    size_t m_nMaxListedBytes = 16 * 1024 * 1024;
    size_t m_nMaxListedFrames = 150;
    size_t m_nMaxFrameBytes = 8 * 1024 * 1024;

    // Datagrams dropped because their sender is not one the SETUP reply named.
    std::atomic<uint32_t> m_nForeignDatagrams{0};

protected:
    // Sequence continuity check shared by every depacketiser.
    void CheckSequence(uint16_t sequence);
    // Copies an encoded frame to the session's recorder when recording.
    void RecordFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp);
    // Milliseconds of an RTP timestamp at the stream's clock rate.
    uint32_t TimestampMs(uint32_t rtpTimestamp) const;

    RTPDataFrame m_rtp;  // the packet being depacketised

private:
    bool OpenSockets();
    void CloseSockets();
    bool StunBind(int socket, sockaddr_in& mapped);
    void RecvProc();
    void FrameProc();
    // Takes listed units into the frame being built; true when it is complete.
    bool NextFrame(bool& behind);
    // Takes the oldest unit off the list; drops the oldest frame and every unit up to the
    // next key picture. Callers hold m_lockFrame.
    std::unique_ptr<FrameInfo> TakeHead();
    void DropToKey();
    void Deliver(bool behind);
    bool FromServer(const sockaddr_in& from) const;
    void SendPunches();
    void SendControlPacket(int socket, uint8_t payloadType, const sockaddr_in& to);
    void SetRecordMark(bool on);

    CLock m_lockFrame;
    std::deque<std::unique_ptr<FrameInfo>> m_listFrame;
    size_t m_nListedFrames = 0;  // runs of one timestamp in m_listFrame
    size_t m_nListedBytes = 0;   // what the listed units hold
    bool m_bListWaitKey = false; // a drop left no key picture: other units are refused
    bool m_bFrameCut = false;    // a drop went past the frame being built: it is dropped too
    bool m_bRestartDropped = false;  // a dropped unit's restart mark, for the next unit listed
    std::thread m_hRecvThread, m_hFrameThread;

    // The frame being built by the frame thread.
    std::vector<uint8_t> m_frame;
    int m_nFrameLen = 0;
    uint32_t m_nFrameType = 0;
    uint32_t m_nFrameTimestamp = 0;
    bool m_bRestartPending = true;

    CLock m_lockRecordMark;
    bool m_bRecording = false;
    uint32_t m_nRecordLastTs = 0;
    uint32_t m_nRecordDuration = 0;
    bool m_bRecordStarted = false;
};

}  // namespace rtsp
