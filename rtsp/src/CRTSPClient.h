#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CDigestAuthenticator.h"
#include "CLock.h"
#include "CRTSPClientStream.h"
#include "CRTSPStreamOwner.h"
#include "CURI.h"
#include "MediaFileHeaderInfo2.h"
#include "MediaFrameStruct.h"
#include "Range.h"
#include "RTSPStreamInfo.h"

namespace rtsp {

class CClock;
class CRTSPMessage;
class CSDPContent;

// One RTSP 1.0 client session: DESCRIBE, SETUP per stream, PLAY, keep-alive OPTIONS and
// TEARDOWN on a play thread of its own, RTP interleaved on the RTSP connection or over
// UDP, Digest authentication, redirects, recording to a file and playback of such files.
// Every step is reported through one notification callback as three texts.
class CRTSPClient : public CRTSPStreamOwner {
public:
    struct ControlMsg {
        int nType = 0;
        int nValue = 0;
    };
    struct SysMsg {
        int nType = 1;
        int32_t nStreamId = 0;
        std::string strName;
        std::string strText;
    };
    // Method, code and description (null for none) of a notification, and m_pUser.
    using NotifyCallback = void (*)(const char* method, const char* code, const char* description, void* user);

    // Session states (m_nState) and the file player's messages.
    enum { STATE_STOPPED = 0, STATE_INIT = 1, STATE_READY = 2, STATE_PLAYING = 3 };
    enum { PLAYFILE_END = 1, PLAYFILE_PAUSE = 2, PLAYFILE_RESUME = 3, PLAYFILE_SEEK = 4 };

    static constexpr uint16_t kDefaultPort = 554;
    static constexpr int kBufferSize = 65536;
    // Pending text and one whole interleaved frame (4 + 65,535 bytes) fit together.
    static constexpr int kRecvBufferSize = kBufferSize + 4 + 65535;
    static constexpr int kMaxAuthRetries = 3;
    static constexpr int kMaxRedirects = 5;
    static constexpr uint32_t kMaxRecordLength = 8 * 1024 * 1024;
    // Media sections set up at most; a description that asks for more is refused.
    static constexpr size_t kMaxStreams = 8;

    CRTSPClient();
    ~CRTSPClient() override;
    CRTSPClient(const CRTSPClient&) = delete;
    CRTSPClient& operator=(const CRTSPClient&) = delete;

    // 1 when the play thread started, 0 when the URL does not parse.
    int Play(const char* url);
    void Stop();

    // Recording and record-file playback.
    int StartRecord(const char* path);
    int StopRecord();
    int Snap(const char* path);
    int PlayFile(const char* path);
    int PlayFilePause();
    int PlayFileReplay();
    void StopPlayFile();

    // What the streams call.
    void PostSysMsg(int type, int32_t streamId, const char* name, const char* text) override;
    void OnPlayPosition(uint32_t elapsedMs) override;
    void AddRecordFrame(std::unique_ptr<MediaFrameStruct> frame) override;

    virtual RTSPStreamInfo* CreateStream(const char* name);
    // Callers hold m_lockStream.
    virtual void DestroyStream(RTSPStreamInfo* info);
    virtual void OnNotify(const char* method, const char* code, const char* description);

    // Set by the owner before Play.
    bool m_bUseTCP = false;
    void* m_pUser = nullptr;
    NotifyCallback m_pfnNotify = nullptr;
    VideoFrameCallback m_pfnVideoFrame = nullptr;
    AudioFrameCallback m_pfnAudioFrame = nullptr;
    // The time line of timeouts, keep-alives and file pacing (tests bring their own).
    CClock* m_pClock;

    // Periods (milliseconds) and limits; tests may shorten them before Play.
    int m_nFirstRequestTimeoutMs = 6000;  // until the first byte arrives
    int m_nLaterRequestTimeoutMs = 16000;
    int m_nSelectMs = 500;
    int m_nIdleProbePasses = 4;
    uint32_t m_nDefaultSessionTimeout = 60;  // seconds, when PLAY gives none
    int m_nStopWaitMs = 500;                 // for the TEARDOWN on Stop
    int m_nControlPollMs = 1000;

    // Session state readable from any thread.
    std::atomic<int> m_nState{STATE_INIT};
    uint32_t m_nNextStreamId = 1;
    std::string m_strStunServer;
    uint16_t m_nStunPort = 0;
    bool m_bUseStun = false;
    std::string m_strBackupUrl[3];
    int m_nUrlType = -1;
    float m_fScale = 1.0f;

private:
    // Notifications gathered under a lock go out once it is released: method, code and
    // description texts.
    using Notification = std::vector<std::string>;
    using Notifications = std::vector<Notification>;

    void ControlThread();
    void PlayThread();
    // One connection: returns true when a redirect asks for another.
    bool RunConnection();
    bool Connect();
    int LoopPass(Notifications& out);
    int ReceivePass(Notifications& out);
    int SendPass(Notifications& out);
    int ProcessRecvData(Notifications& out);
    // Handles m_pRecvMsg (and the session description read with it).
    int HandleMessage(Notifications& out);
    void AnswerServerRequest(const CRTSPMessage& request);
    int OnDescribeReply(CRTSPMessage& reply, const CSDPContent* sdp, Notifications& out);
    int OnSetupReply(CRTSPMessage& reply, Notifications& out);
    int OnPlayReply(CRTSPMessage& reply, Notifications& out);
    int OnTeardownReply(CRTSPMessage& reply, Notifications& out);
    // Makes the streams of a description; a refused one leaves its reason in refusal.
    int ProcessSDP(const CSDPContent& sdp, Notifications& out, std::string& refusal);
    int SendSetup(RTSPStreamInfo* info, Notifications& out);
    int SendPlay();
    void SendTeardown();
    // A request with the next CSeq, the Session header when asked and known, and the
    // session's Authorization once a challenge was answered. Callers hold m_lockStream.
    std::unique_ptr<CRTSPMessage> MakeRequest(int method, const CURI& uri, bool withSession);
    // Appends a request and wakes the play thread, so it goes out without waiting for select.
    void Queue(std::unique_ptr<CRTSPMessage> request);
    // Empties the wake pipe once select reported it.
    void DrainWake();
    // Session identifier and time-out of a reply; without a "timeout" the default applies
    // when asked (PLAY).
    void TakeSession(CRTSPMessage& reply, bool defaultTimeout);
    void ApplyTransport(CRTSPClientStream& stream, CRTSPMessage& reply);
    CRTSPClientStream* StreamByControlUrl(const std::string& url);
    bool MediaAlive();
    void DestroyAllStreams();
    void ClearRequests();
    void CloseSocket();
    void Flush(Notifications& out);
    void Notify(const char* method, const char* code, const char* description);
    int64_t Now();

    void RecordThread();
    void PlayFileThread();
    bool ReadFileHeader(MediaFileHeaderInfo2& header);
    void PostPlayFileMsg(int type, int value);

    std::thread m_hControlThread;
    std::atomic<bool> m_bControlRun{true};
    std::mutex m_controlWait;
    std::condition_variable m_controlWake;
    CLock m_lockControlMsg;
    std::deque<ControlMsg> m_listControlMsg;
    CLock m_lockPlayFileMsg;
    std::deque<ControlMsg> m_listPlayFileMsg;

    std::list<RTSPStreamInfo*> m_listStream;  // owned; session-description order
    std::atomic<bool> m_bRedirect{false};
    int m_nSocket = -1;
    int m_wakePipe[2] = {-1, -1};  // read end, write end; a byte per queued request
    std::atomic<uint32_t> m_nCSeq{1};
    CURI m_uri;
    std::atomic<bool> m_bPlayRun{false};
    CLock m_lockSysMsg;
    std::deque<SysMsg> m_listSysMsg;
    std::string m_strSession;
    uint32_t m_nSessionTimeout = 0;
    int64_t m_tNextKeepAlive = -1;  // clock ms; -1: none
    int m_nInterleavedLen = 0;
    int m_nContentLen = 0;
    std::string m_strUser;
    std::string m_strPassword;
    std::string m_strNonce;
    std::string m_strRealm;
    CDigestAuthenticator m_auth;
    std::thread m_hPlayThread;
    std::mutex m_playEndLock;
    std::condition_variable m_playEnded;
    bool m_bPlayThreadDone = true;
    std::string m_strControlUrl;
    std::string m_strContentBase;
    std::string m_strLocalAddr;
    std::unique_ptr<CRTSPMessage> m_pRequestingMsg;
    std::unique_ptr<CRTSPMessage> m_pRecvMsg;
    std::unique_ptr<CSDPContent> m_pSdp;  // the body of m_pRecvMsg, when a session description
    std::vector<char> m_pSendBuf;
    int m_nSendLen = 0;
    int m_nSendPos = 0;
    std::vector<char> m_pRecvBuf;
    int m_nRecvLen = 0;
    int64_t m_tRequestDeadline = -1;  // clock ms; -1: none
    int m_nRequestTimeoutMs = 6000;
    CLock m_lockStream;
    int m_nAuthRetry = 0;
    int m_nRedirects = 0;
    std::string m_strRecvError;  // why the last receive processing failed, for its report
    bool m_bPeerSpokeRtsp = false;  // the connection brought an RTSP message or frame
    uint32_t m_nNextChannel = 0;
    CLock m_lockRequest;
    std::deque<std::unique_ptr<CRTSPMessage>> m_listRequest;
    Range::nptrange m_rangeStart, m_rangeEnd, m_rangePos;
    Range m_range;
    int m_nIdlePasses = 0;

    // Record-file playback.
    FILE* m_pPlayFile = nullptr;
    std::atomic<bool> m_bPlayFileRun{false};
    std::atomic<bool> m_bPlayFilePause{false};
    std::thread m_hPlayFileThread;
    bool m_bPlayFileEof = false;

    // Recording.
    std::thread m_hRecordThread;
    std::atomic<bool> m_bRecording{false};
    MediaFileHeaderInfo2 m_recordHeader;
    std::string m_strSnapPath;
    FILE* m_pRecordFile = nullptr;
    CLock m_lockRecord;
    std::vector<CRTSPClientStream*> m_listRecordStream;
    std::deque<std::unique_ptr<MediaFrameStruct>> m_listRecordFrame;
    uint32_t m_nRecordedMs = 0;  // kept when a write error unmarks the streams
};

}  // namespace rtsp
