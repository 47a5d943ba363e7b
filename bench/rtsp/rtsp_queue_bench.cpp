// Peak memory of the RTSP client under a camera faster than its decoder, beside an anchor: the
// same camera at its own frame rate, which the decoder keeps up with (the table says how many
// frames it decoded).
// The camera is the tests' scripted server on loopback, playing an H.264 stream made by the
// GStreamer helper (1920x1080 at 30/s, x264 on snow, a key frame every 50) in a loop, RTP
// interleaved on the RTSP connection. Each run goes in a process of its own, so each has its own peak; a run
// that passes the safety bound stops there and says when.
//   rtsp_queue_bench [seconds per run, default 10] [work directory, default the current one]
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CRTSPClient.h"
#include "CRTSPClientStreamH264.h"
#include "FakeRtspServer.h"
#include "bench/support/ResidentMemory.h"

using namespace rtsp;

namespace {

using Clock = std::chrono::steady_clock;
constexpr long kSafetyKilobytes = 2L * 1024 * 1024;  // a run stops past 2 GiB resident

struct Packet {
    std::vector<uint8_t> bytes;
    uint32_t timestamp = 0;
};

std::atomic<long> g_pictures{0};
std::atomic<long> g_decoded{0};
std::atomic<bool> g_playing{false};

// The session's H.264 stream, counting the frames it decodes (a decoder that is behind
// decodes without showing).
class CountingH264 : public CRTSPClientStreamH264 {
public:
    void OnFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp, bool behind) override
    {
        CRTSPClientStreamH264::OnFrame(type, bytes, length, timestamp, behind);
        ++g_decoded;
    }
};

class Session : public CRTSPClient {
public:
    RTSPStreamInfo* CreateStream(const char* name) override
    {
        if (strcmp(name, "h264") != 0) return CRTSPClient::CreateStream(name);
        auto* stream = new CountingH264;
        auto* info = new RTSPStreamInfo;
        stream->m_pClient = this;
        stream->m_nStreamId = static_cast<int32_t>(m_nNextStreamId++);
        stream->m_pfnVideoFrame = m_pfnVideoFrame;
        stream->m_pInfo = info;
        info->pUser = m_pUser;
        info->pStream = stream;
        return info;
    }
};

void OnPicture(int, int, const int*, uint8_t**, uint32_t, RTSPStreamInfo*) { ++g_pictures; }

void OnNotify(const char* method, const char* code, const char*, void*)
{
    if (strcmp(method, "PLAY") == 0 && strcmp(code, "200") == 0) g_playing = true;
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<Packet> ReadDump(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string dump = all.str();
    std::vector<Packet> packets;
    for (size_t pos = 0; pos + 2 <= dump.size();) {
        const size_t length = (static_cast<uint8_t>(dump[pos]) << 8) | static_cast<uint8_t>(dump[pos + 1]);
        pos += 2;
        if (length < 12 || length > dump.size() - pos) break;
        Packet p;
        p.bytes.assign(dump.begin() + static_cast<long>(pos), dump.begin() + static_cast<long>(pos + length));
        p.timestamp = static_cast<uint32_t>(p.bytes[4]) << 24 | p.bytes[5] << 16 | p.bytes[6] << 8 | p.bytes[7];
        packets.push_back(std::move(p));
        pos += length;
    }
    return packets;
}

// A camera on loopback: answers DESCRIBE, SETUP and PLAY, then sends the packets in a loop
// (sequence numbers and timestamps running on) until it is stopped.
class Camera {
public:
    Camera(const std::vector<Packet>& packets, bool realTime)
        : m_packets(packets), m_bRealTime(realTime), m_server([this](const rtsp_test::RtspRequest& r) { return Answer(r); })
    {
        m_thread = std::thread([this] { Stream(); });
    }
    ~Camera()
    {
        m_bStop = true;
        m_thread.join();
    }
    std::string Url() const { return m_server.Url(); }
    uint64_t BytesSent() const { return m_nSent; }
    long FramesSent() const { return m_nFrames; }

private:
    using Server = rtsp_test::FakeRtspServer;

    std::optional<std::string> Answer(const rtsp_test::RtspRequest& r)
    {
        if (r.method == "DESCRIBE") {
            const std::string sdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=cam\r\nt=0 0\r\na=control:*\r\n"
                                    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:stream=0\r\n";
            return Server::Reply(r, 200, "Content-Type: application/sdp\r\nContent-Base: " + r.uri + "/\r\n", sdp);
        }
        if (r.method == "SETUP")
            return Server::Reply(r, 200, "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\nSession: 1;timeout=60\r\n");
        // The server sends this answer before any packet that follows it.
        if (r.method == "PLAY") m_bPlaying = true;
        if (r.method == "TEARDOWN") m_bPlaying = false;
        return Server::Reply(r, 200, "Session: 1\r\n");
    }

    void Stream()
    {
        while (!m_bStop && !m_bPlaying) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const uint32_t first = m_packets.front().timestamp;
        const uint32_t span = m_packets.back().timestamp - first + 3000;  // one frame at 30/s
        const Clock::time_point start = Clock::now();
        uint16_t sequence = 0;
        uint32_t lastTimestamp = 0;
        for (uint32_t loop = 0; m_bPlaying && !m_bStop; ++loop) {
            for (const Packet& packet : m_packets) {
                if (!m_bPlaying || m_bStop) break;
                const uint32_t timestamp = packet.timestamp - first + loop * span;
                if (timestamp != lastTimestamp || m_nFrames == 0) {
                    ++m_nFrames;
                    lastTimestamp = timestamp;
                    // RTP time is 90 kHz.
                    if (m_bRealTime)
                        std::this_thread::sleep_until(start + std::chrono::microseconds(timestamp * 100ull / 9));
                }
                std::string bytes(packet.bytes.begin(), packet.bytes.end());
                bytes[2] = static_cast<char>(sequence >> 8);
                bytes[3] = static_cast<char>(sequence & 0xFF);
                for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(timestamp >> (24 - 8 * i));
                ++sequence;
                const std::string frame = Server::Interleaved(0, bytes);
                m_server.Send(frame);
                m_nSent += frame.size();
            }
        }
    }

    const std::vector<Packet>& m_packets;
    const bool m_bRealTime;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bPlaying{false};
    std::atomic<uint64_t> m_nSent{0};
    std::atomic<long> m_nFrames{0};
    Server m_server;
    std::thread m_thread;
};

// One run, in a process of its own; its figures go to standard error.
void Run(const char* name, const std::vector<Packet>& packets, bool realTime, int seconds)
{
    // The client logs every request to standard output.
    if (!freopen("/dev/null", "w", stdout)) return;
    const long before = residentKilobytes();
    Camera camera(packets, realTime);
    double passedAt = -1;
    const Clock::time_point start = Clock::now();
    {
        Session session;
        session.m_bUseTCP = true;
        session.m_pfnVideoFrame = &OnPicture;
        session.m_pfnNotify = &OnNotify;
        session.Play(camera.Url().c_str());
        while (SecondsSince(start) < seconds) {
            if (residentKilobytes() > kSafetyKilobytes) {
                passedAt = SecondsSince(start);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        session.Stop();
    }
    const double wall = SecondsSince(start);
    const long peak = peakResidentKilobytes();
    fprintf(stderr, "  %-38s %7.0f MB %7.0f MB %8.0f MB %7ld %7ld (%3.0f/s) %8ld%s\n", name, peak / 1024.0,
            (peak - before) / 1024.0, camera.BytesSent() / 1e6, camera.FramesSent(), g_decoded.load(),
            g_decoded / wall, g_pictures.load(), g_playing ? "" : "  (never played)");
    if (passedAt >= 0)
        fprintf(stderr, "  %-38s passed %ld MB after %.1f s: stopped\n", "", kSafetyKilobytes / 1024, passedAt);
}

void RunApart(const char* name, const std::vector<Packet>& packets, bool realTime, int seconds)
{
    fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        Run(name, packets, realTime, seconds);
        fflush(stderr);
        _exit(0);
    }
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const std::string dir = argc > 2 ? argv[2] : ".";
    const std::string dump = dir + "/bench-queue.rtp";
    const std::string command = "/usr/bin/python3 " RTSP_HELPER_SCRIPT
                                " send --codec h264 --pattern snow --mtu 1400 --key-interval 50 --size 1920x1080"
                                " --frames 300 --bitrate 8000 --rtp-file "
                                + dump + " > /dev/null";
    if (system(command.c_str()) != 0) {
        fprintf(stderr, "the helper could not make the stream\n");
        return 1;
    }
    const std::vector<Packet> packets = ReadDump(dump);
    if (packets.empty()) {
        fprintf(stderr, "no packets in %s\n", dump.c_str());
        return 1;
    }
    uint64_t bytes = 0;
    for (const Packet& p : packets) bytes += p.bytes.size();
    fprintf(stderr, "stream: 1920x1080 at 30/s, x264 8000 kbit/s on snow, key frame every 50; 300 frames in %zu "
            "packets (%.1f MB), looped for %d s a run\n", packets.size(), bytes / 1e6, seconds);
    fprintf(stderr, "  %-38s %10s %10s %11s %7s %15s %8s\n", "run", "peak", "growth", "sent", "frames", "decoded",
            "shown");
    RunApart("anchor: camera at its 30 frames/s", packets, true, seconds);
    RunApart("camera as fast as TCP takes it", packets, false, seconds);
    return 0;
}
