#!/usr/bin/python3
"""Records RTSP answers of GStreamer's RTSP server into fixtures/ (a one-off).

Run with Debian's Python 3 (needs gir1.2-gst-rtsp-server-1.0, python3-gi and the
GStreamer good/bad/ugly plug-ins):  /usr/bin/python3 tests/rtsp/record-fixtures.py
"""
import os
import re
import socket
import threading

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "fixtures")
PIPELINES = {
    "h264": "( videotestsrc is-live=true ! video/x-raw,width=320,height=240 ! x264enc tune=zerolatency "
            "! rtph264pay name=pay0 pt=96 )",
    "pcma": "( audiotestsrc is-live=true ! alawenc ! rtppcmapay name=pay0 pt=8 )",
}


def read_answer(sock, pending):
    """One RTSP answer (header block and body) from the socket."""
    while b"\r\n\r\n" not in pending:
        chunk = sock.recv(65536)
        if not chunk:
            raise RuntimeError("connection closed")
        pending += chunk
    head, rest = pending.split(b"\r\n\r\n", 1)
    head += b"\r\n\r\n"
    match = re.search(rb"(?im)^content-length:\s*(\d+)", head)
    length = int(match.group(1)) if match else 0
    while len(rest) < length:
        rest += sock.recv(65536)
    return head + rest[:length], rest[length:], head, rest[:length]


def save(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def record(port, loop):
    try:
        for name in PIPELINES:
            url = "rtsp://127.0.0.1:%d/%s" % (port, name)
            sock = socket.create_connection(("127.0.0.1", port), timeout=10)
            pending = b""
            cseq = 1

            def request(method, target, extra=""):
                nonlocal pending, cseq
                text = "%s %s RTSP/1.0\r\nCSeq: %d\r\n%sUser-Agent: fixture-recorder\r\n\r\n" % (
                    method, target, cseq, extra)
                cseq += 1
                sock.sendall(text.encode())
                answer, pending, head, body = read_answer(sock, pending)
                return answer, head, body

            answer, _, _ = request("OPTIONS", url)
            save("%s-options.response" % name, answer)
            answer, head, body = request("DESCRIBE", url, "Accept: application/sdp\r\n")
            save("%s-describe.response" % name, answer)
            save("%s.sdp" % name, body)
            base = re.search(rb"(?im)^content-base:\s*(\S+)", head).group(1).decode()
            control = re.search(rb"(?m)^a=control:(\S+)", body.split(b"m=", 1)[1]).group(1).decode()
            track = control if "://" in control else base.rstrip("/") + "/" + control
            answer, head, _ = request("SETUP", track, "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n")
            save("%s-setup.response" % name, answer)
            session = re.search(rb"(?im)^session:\s*([^;\r\n]+)", head).group(1).decode().strip()
            answer, _, _ = request("PLAY", base, "Session: %s\r\nRange: npt=0-\r\n" % session)
            save("%s-play.response" % name, answer)
            sock.close()
            print("recorded", name)
    finally:
        GLib.idle_add(loop.quit)


def main():
    Gst.init(None)
    os.makedirs(OUT, exist_ok=True)
    server = GstRtspServer.RTSPServer()
    server.set_address("127.0.0.1")
    server.set_service("0")
    mounts = server.get_mount_points()
    for name, pipeline in PIPELINES.items():
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch(pipeline)
        factory.set_shared(True)
        mounts.add_factory("/" + name, factory)
    server.attach(None)
    port = server.get_bound_port()
    loop = GLib.MainLoop()
    threading.Thread(target=record, args=(port, loop), daemon=True).start()
    GLib.timeout_add_seconds(60, loop.quit)
    loop.run()


if __name__ == "__main__":
    main()
