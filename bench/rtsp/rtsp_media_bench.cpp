// H.264 over RTP through depacketising, decoding, RGB conversion and the picture
// copy, for a 720p and a 1080p x264 stream made by the GStreamer helper, beside
// ffmpeg decoding the same elementary stream to rgb24.
//   rtsp_media_bench [frames, default 300] [work directory, default the current one]
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CRTSPClientStreamH264.h"

using namespace rtsp;

namespace {
// Reached from the callback through the stream info's pUser; it holds the latest picture and how
// many have arrived.
struct Copy {
    std::vector<uint8_t> picture;
    long pictures = 0;
};

// Copies one packed picture of three bytes a pixel from the first plane: 1280x720 is 2,764,800
// bytes. The cast makes the multiplication run in size_t. Once the vector has grown, pictures of
// the same size reuse its storage.
void OnPicture(int width, int height, const int*, uint8_t* planes[3], uint32_t, RTSPStreamInfo* info)
{
    Copy* copy = static_cast<Copy*>(info->pUser);
    copy->picture.assign(planes[0], planes[0] + static_cast<size_t>(width) * height * 3);
    ++copy->pictures;
}

// Seconds on the given clock, so that Bench can read wall time and CPU time the same way. Only
// differences between two readings of one clock mean anything.
double Now(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One run of the helper writes both the RTP dump and the elementary stream, so the client and
// ffmpeg decode the same encoding. True only when the command exits with 0.
bool Make(const std::string& size, int frames, int kbits, const std::string& rtp, const std::string& es)
{
    std::string command = "/usr/bin/python3 " RTSP_HELPER_SCRIPT " send --codec h264 --pattern snow --mtu 1400"
                          " --key-interval 50 --size " + size + " --frames " + std::to_string(frames) +
                          " --bitrate " + std::to_string(kbits) + " --rtp-file " + rtp + " --save " + es +
                          " > /dev/null";
    return system(command.c_str()) == 0;
}

void RunFfmpeg(const std::string& es, const char* threads, long frames)
{
    // ffmpeg writes its benchmark line to standard error, hence the redirection before grep. If
    // ffmpeg fails early, grep passes nothing on and the read below finds no line.
    std::string command = "/usr/bin/ffmpeg -hide_banner -nostats -benchmark " + std::string(threads) + " -i " + es +
                          " -pix_fmt rgb24 -f null - 2>&1 | grep 'bench: utime'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[256] = "";
    if (!pipe || !fgets(line, sizeof(line), pipe)) {
        if (pipe) pclose(pipe);
        printf("  ffmpeg %-12s: no figures\n", threads);
        return;
    }
    pclose(pipe);
    double utime = 0, stime = 0, rtime = 0;
    // grep lets through only lines containing "bench: utime", so strstr has something to find.
    sscanf(strstr(line, "utime="), "utime=%lfs stime=%lfs rtime=%lfs", &utime, &stime, &rtime);
    // The rate uses elapsed time, the cost user plus system time: 3.0 s and 0.3 s over 300 frames
    // are 11 ms a frame.
    printf("  ffmpeg %-12s: %7.1f frames/s, %6.2f ms CPU per frame\n", threads, frames / rtime,
           (utime + stime) * 1000 / frames);
}

void Bench(const char* name, const std::string& size, int kbits, int frames, const std::string& dir)
{
    const std::string rtp = dir + "/bench-" + name + ".rtp", es = dir + "/bench-" + name + ".h264";
    if (!Make(size, frames, kbits, rtp, es)) {
        printf("%s: the helper could not make the stream\n", name);
        return;
    }
    const std::string dump = ReadAll(rtp);
    std::vector<std::vector<uint8_t>> packets;
    // Each record is a two-byte big-endian length followed by the packet: 0x05 0x78 means 1,400
    // bytes. A record cut short at the end stops the loop and is dropped. Splitting comes before
    // the clocks start, so it isn't measured.
    for (size_t pos = 0; pos + 2 <= dump.size();) {
        size_t length = (static_cast<uint8_t>(dump[pos]) << 8) | static_cast<uint8_t>(dump[pos + 1]);
        pos += 2;
        if (length > dump.size() - pos) break;
        packets.emplace_back(dump.begin() + static_cast<long>(pos), dump.begin() + static_cast<long>(pos + length));
        pos += length;
    }

    CRTSPClientStreamH264 stream;
    Copy copy;
    RTSPStreamInfo info;
    info.pStream = &stream;
    info.pUser = &copy;
    stream.m_pInfo = &info;
    stream.m_pfnVideoFrame = &OnPicture;
    // Packets are handed over directly in the loop below, so no sockets are wanted.
    stream.m_bUseSockets = false;
    stream.m_nPrebufferMs = 0;
    if (!stream.Open()) {
        printf("%s: no decoder\n", name);
        return;
    }
    // The process CPU clock adds up all threads, so with a threaded decoder the CPU time can
    // exceed the wall time.
    double wall = Now(CLOCK_MONOTONIC), cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
    for (const auto& p : packets) {
        stream.OnRTPPacket(p.data(), static_cast<int>(p.size()));
        // Delivery follows each packet inside the timed loop, so the picture copy is part of the
        // figures.
        stream.DeliverFrames();
    }
    wall = Now(CLOCK_MONOTONIC) - wall;
    cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    printf("%s (%s, x264 %d kbit/s, %zu RTP packets, %.1f MB):\n", name, size.c_str(), kbits, packets.size(),
           dump.size() / 1e6);
    // This divides by the pictures that reached the callback, whereas the ffmpeg rows divide by
    // the number of frames asked for.
    printf("  this client          : %7.1f frames/s, %6.2f ms CPU per frame (%ld pictures)\n", copy.pictures / wall,
           cpu * 1000 / copy.pictures, copy.pictures);
    // First on one thread, then with ffmpeg's own default threading.
    RunFfmpeg(es, "-threads 1", frames);
    RunFfmpeg(es, "", frames);
}
}  // namespace

int main(int argc, char** argv)
{
    int frames = argc > 1 ? atoi(argv[1]) : 300;
    std::string dir = argc > 2 ? argv[2] : ".";
    Bench("720p", "1280x720", 3000, frames, dir);
    Bench("1080p", "1920x1080", 6000, frames, dir);
    return 0;
}
