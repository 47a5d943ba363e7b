#pragma once

#include <QtGlobal>

namespace platform {

// What GStreamer's stream readers open by themselves, for the players of this process. A
// playlist or manifest names its segments, keys and further playlists, and the reader opens
// them on GStreamer's own threads: there, an address outside http(s) (a local file, a device,
// data, another protocol) is refused, as a source that fails to open. Addresses that the
// application gives a player are opened on the threads that drive players, where every source
// GStreamer has stays available (the player's own address rules apply there). Left open: udp,
// which GStreamer's RTSP source opens on its own threads for its media ports.
//
// Playlists, manifests and keys a reader takes are bounded in size: past PlaylistBytes the
// transfer ends with an error, so a stream with an endless or huge playlist fails instead of
// growing the process.
class MoviePlayerStreamGuard {
public:
    static constexpr qint64 PlaylistBytes = 1024 * 1024;

    // Once per process, GStreamer initialised; the calling thread drives players from now on.
    static void install();
    // The calling thread gives players their addresses (a player's worker).
    static void drivePlayersFromThisThread();
};

} // namespace platform
