#!/usr/bin/python3
"""Real media for the RTSP client's tests, made by GStreamer (run with Debian's Python).

  rtsp-helper.py send  --codec h264|pcma|pcmu --port P [--frames N]
                       [--pattern snow|smpte|red|green|blue] [--size WxH] [--mtu M]
                       [--save FILE]
      Sends N frames as RTP to 127.0.0.1:P, paced as a live source,
      and writes the same encoded stream to FILE (H.264 as an Annex B elementary
      stream, G.711 as its raw code bytes). Exits when all is sent.
      With --rtp-file F (and no --port) the RTP packets go to F instead, each as a
      16-bit big-endian length and the packet, made as fast as possible;
      --bitrate K sets x264's kbit/s.

  rtsp-helper.py serve --mount NAME=CODEC[+CODEC][:PATTERN] [--mount ...] [--port P]
                       [--user U --password P] [--moving] [--seconds S]
      Serves each mount (rtsp://127.0.0.1:PORT/NAME, NAME may hold "/") with
      GStreamer's RTSP server on port P (any free port without it), prints
      "port PORT" once listening and runs for S seconds or until killed.
      A mount may carry H.264 with PCMA or PCMU ("h264+pcma") and its own test
      pattern. With --user every mount is open only to U with password P, through
      RTSP Digest authentication. --moving scrolls the pictures.

Needs python3-gi, gir1.2-gst-rtsp-server-1.0 and GStreamer's base, good and ugly
plug-ins (tools/install-deps.sh installs them).
"""
import argparse
import struct
import sys

import gi

gi.require_version("Gst", "1.0")
from gi.repository import GLib, Gst  # noqa: E402

PATTERNS = {"snow": "snow", "smpte": "smpte", "red": "red", "green": "green", "blue": "blue", "ball": "ball",
            "bars": "smpte75", "checkers": "checkers-8", "circular": "circular", "gradient": "gradient"}


def video_source(args, pattern=None):
    width, height = args.size.split("x")
    return ("videotestsrc is-live=%s num-buffers=%d pattern=%s horizontal-speed=%d "
            "! video/x-raw,format=I420,width=%s,height=%s,framerate=30/1 "
            "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=%d bitrate=%d "
            % ("false" if getattr(args, "rtp_file", None) else "true", args.frames, PATTERNS[pattern or args.pattern],
               2 if getattr(args, "moving", False) else 0, width, height, args.key_interval, args.bitrate))


def audio_source(args, encoder):
    return ("audiotestsrc is-live=true num-buffers=%d samplesperbuffer=160 wave=sine freq=440 volume=0.5 "
            "! audio/x-raw,format=S16LE,rate=8000,channels=1 ! %s " % (args.frames, encoder))


def payloader(codec, mtu, name=""):
    if codec == "h264":
        return ("rtph264pay %s pt=96 mtu=%d config-interval=-1 aggregate-mode=zero-latency"
                % (name, mtu))
    return "rtp%spay %s pt=%d mtu=%d" % (codec, name, 8 if codec == "pcma" else 0, mtu)


def encoded_source(codec, args, pattern=None):
    if codec == "h264":
        return video_source(args, pattern)
    return audio_source(args, "alawenc" if codec == "pcma" else "mulawenc")


def send_pipeline(args):
    if args.rtp_file:
        sink = "appsink name=rtp sync=false emit-signals=true"
    else:
        sink = "udpsink host=127.0.0.1 port=%d sync=false async=false" % args.port
    text = encoded_source(args.codec, args) + "! tee name=t "
    text += "t. ! queue ! %s ! %s " % (payloader(args.codec, args.mtu), sink)
    if args.save:
        parse = "h264parse ! video/x-h264,stream-format=byte-stream,alignment=au ! " if args.codec == "h264" else ""
        text += "t. ! queue ! %sfilesink location=%s " % (parse, args.save)
    return text


def run_until_eos(pipeline):
    loop = GLib.MainLoop()
    result = {"ok": True}

    def on_message(_bus, message):
        if message.type == Gst.MessageType.EOS:
            loop.quit()
        elif message.type == Gst.MessageType.ERROR:
            error, debug = message.parse_error()
            print("error: %s (%s)" % (error.message, debug), file=sys.stderr)
            result["ok"] = False
            loop.quit()

    bus = pipeline.get_bus()
    bus.add_signal_watch()
    bus.connect("message", on_message)
    pipeline.set_state(Gst.State.PLAYING)
    GLib.timeout_add_seconds(120, loop.quit)
    loop.run()
    pipeline.set_state(Gst.State.NULL)
    return result["ok"]


def send(args):
    if not args.port and not args.rtp_file:
        print("send needs --port or --rtp-file", file=sys.stderr)
        return 2
    pipeline = Gst.parse_launch(send_pipeline(args))
    dump = None
    if args.rtp_file:
        dump = open(args.rtp_file, "wb")

        def on_sample(sink):
            buffer = sink.emit("pull-sample").get_buffer()
            data = buffer.extract_dup(0, buffer.get_size())
            dump.write(struct.pack("!H", len(data)) + data)
            return Gst.FlowReturn.OK

        pipeline.get_by_name("rtp").connect("new-sample", on_sample)
    ok = run_until_eos(pipeline)
    if dump:
        dump.close()
    print("done" if ok else "failed", flush=True)
    return 0 if ok else 1


def serve(args):
    gi.require_version("GstRtsp", "1.0")
    gi.require_version("GstRtspServer", "1.0")
    from gi.repository import GstRtsp, GstRtspServer  # noqa: E402

    server = GstRtspServer.RTSPServer()
    server.set_address("127.0.0.1")
    server.set_service(str(args.port))
    mounts = server.get_mount_points()
    args.frames = -1
    if args.user:
        # Every mount is open to that one user, through RTSP Digest authentication.
        auth = GstRtspServer.RTSPAuth()
        auth.set_supported_methods(GstRtsp.RTSPAuthMethod.DIGEST)
        token = GstRtspServer.RTSPToken()
        token.set_string("media.factory.role", "user")
        auth.add_digest(args.user, args.password, token)
        server.set_auth(auth)
    for mount in args.mount:
        name, codecs = mount.split("=", 1)
        codecs, _, pattern = codecs.partition(":")
        if pattern and pattern not in PATTERNS:
            print("unknown pattern %s" % pattern, file=sys.stderr)
            return 2
        factory = GstRtspServer.RTSPMediaFactory()
        branches = ["%s! %s" % (encoded_source(codec, args, pattern), payloader(codec, args.mtu, "name=pay%d" % index))
                    for index, codec in enumerate(codecs.split("+"))]
        factory.set_launch("( %s )" % " ".join(branches))
        factory.set_shared(True)
        if args.user:
            factory.add_role_from_structure(Gst.Structure.new_from_string(
                "user, media.factory.access=(boolean)true, media.factory.construct=(boolean)true"))
        mounts.add_factory("/" + name, factory)
    if server.attach(None) == 0:
        print("cannot listen on 127.0.0.1:%d" % args.port, file=sys.stderr)
        return 1
    print("port %d" % server.get_bound_port(), flush=True)
    loop = GLib.MainLoop()
    if args.seconds > 0:
        GLib.timeout_add_seconds(args.seconds, loop.quit)
    loop.run()
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("send", "serve"):
        p = sub.add_parser(name)
        p.add_argument("--frames", type=int, default=60)
        p.add_argument("--pattern", choices=sorted(PATTERNS), default="smpte")
        p.add_argument("--size", default="320x240")
        p.add_argument("--mtu", type=int, default=400)
        p.add_argument("--bitrate", type=int, default=2048)
        p.add_argument("--key-interval", type=int, default=15)
    send_parser = sub.choices["send"]
    send_parser.add_argument("--codec", choices=("h264", "pcma", "pcmu"), required=True)
    send_parser.add_argument("--port", type=int, default=0)
    send_parser.add_argument("--rtp-file")
    send_parser.add_argument("--save")
    serve_parser = sub.choices["serve"]
    serve_parser.add_argument("--mount", action="append", required=True)
    serve_parser.add_argument("--user")
    serve_parser.add_argument("--password", default="")
    serve_parser.add_argument("--seconds", type=int, default=0)
    serve_parser.add_argument("--port", type=int, default=0)
    serve_parser.add_argument("--moving", action="store_true")
    args = parser.parse_args()
    Gst.init(None)
    return send(args) if args.command == "send" else serve(args)


if __name__ == "__main__":
    sys.exit(main())
