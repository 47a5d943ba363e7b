#pragma once

// Runs the GStreamer helper (tools/rtsp-helper) and ffmpeg for the real-media tests.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TextHelpers.h"

extern char** environ;

namespace rtsp_test {

// Runs a program to its end; returns its exit status, or -1 when it could not run.
inline int RunProgram(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Debian's own Python, which has the GStreamer bindings.
inline int RunHelper(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"/usr/bin/python3", RTSP_HELPER_SCRIPT};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
}

// ffmpeg's own decoding of an elementary stream into packed rgb24 pictures.
inline std::string FfmpegRgb(const std::string& input, const std::string& output)
{
    if (RunProgram({"/usr/bin/ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", input, "-f", "rawvideo",
                    "-pix_fmt", "rgb24", output})
        != 0)
        return std::string();
    return ReadAll(output);
}

}  // namespace rtsp_test
