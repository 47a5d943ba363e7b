/*
 * Keeps stream readers to http(s) and udp addresses and bounds how much a playlist may hold,
 * through two hooks that install() puts in place once. A source element ranked above the ordinary
 * ones claims the other protocols: on a thread marked by drivesPlayers it declines the address, so
 * that GStreamer tries the next source, and on an unmarked one it takes the address and then fails
 * to start. A tracer hook sees each new element and puts a byte-counting probe on adaptive
 * demuxers and http sources. The thread mark is thread-local, so a thread that hands out addresses
 * must set it for itself.
 */
#include "platform/MoviePlayerStreamGuard.h"

#include "platform/Logging.h"

#include <gst/base/gstbasesrc.h>
#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

// GStreamer's types for the guard: a source that refuses the address it was given, and a tracer
// whose only hook sees every element made.
extern "C" {

struct CitymediaRefusedSrc {
    GstBaseSrc parent;
    // An owned copy, null until set_uri accepts an address; freed when replaced and in finalize.
    gchar* uri;
};

struct CitymediaRefusedSrcClass {
    GstBaseSrcClass parent_class;
};

struct CitymediaPlaylistBound {
    GstTracer parent;
};

struct CitymediaPlaylistBoundClass {
    GstTracerClass parent_class;
};

// Declared ahead because the type definition below names it.
static void citymedia_refused_src_uri_init(gpointer iface, gpointer data);

G_DEFINE_TYPE_WITH_CODE(CitymediaRefusedSrc, citymedia_refused_src, GST_TYPE_BASE_SRC,
                        G_IMPLEMENT_INTERFACE(GST_TYPE_URI_HANDLER, citymedia_refused_src_uri_init))

G_DEFINE_TYPE(CitymediaPlaylistBound, citymedia_playlist_bound, GST_TYPE_TRACER)

} // extern "C"

namespace platform {

namespace streamguard {

// Starts false on each new thread, so threads that GStreamer makes itself are refused by default.
thread_local bool drivesPlayers = false;

// The protocols of every source GStreamer has, but http(s) and udp; null-terminated.
std::vector<const gchar*>& refusedProtocols()
{
    // The refusing source hands out this vector's data pointer, so the vector must not change once
    // that type is registered.
    static std::vector<const gchar*> protocols;
    return protocols;
}

bool isHttp(const gchar* protocol)
{
    return g_ascii_strcasecmp(protocol, "http") == 0 || g_ascii_strcasecmp(protocol, "https") == 0;
}

// Builds the list from the registered source factories, comparing names without regard to case.
// Sources offering file, http, FILE and data would give file, data and the closing null.
void collectRefusedProtocols()
{
    std::vector<const gchar*>& protocols = refusedProtocols();
    GList* factories = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_SRC, GST_RANK_NONE);
    for (GList* item = factories; item; item = item->next) {
        auto* factory = GST_ELEMENT_FACTORY(item->data);
        // Sources that take no address at all are in the factory list too.
        if (gst_element_factory_get_uri_type(factory) != GST_URI_SRC)
            continue;
        for (const gchar* const* p = gst_element_factory_get_uri_protocols(factory); p && *p; ++p) {
            const bool listed = std::any_of(protocols.begin(), protocols.end(),
                                            [p](const gchar* known) { return g_ascii_strcasecmp(known, *p) == 0; });
            // An interned string lives as long as the process, so the pointer outlasts the factory
            // list freed below.
            if (!listed && !isHttp(*p) && g_ascii_strcasecmp(*p, "udp") != 0)
                protocols.push_back(g_intern_string(*p));
        }
    }
    gst_plugin_feature_list_free(factories);
    protocols.push_back(nullptr);
}

// The bytes of one transfer through a pad: a playlist into an adaptive demuxer, or a download of
// a stream's reader (a source that stands outside any pipeline).
struct Transfer {
    // True for http sources, whose probe removes itself once the source turns out to have a
    // parent; false for adaptive demuxers, which are counted wherever they stand.
    bool downloadsOnly;
    std::atomic<qint64> bytes{0};
    std::atomic<bool> refused{false};
};

// Adds up the buffers that pass the pad and ends the transfer once the sum exceeds PlaylistBytes,
// 1048576. With buffers of 600000 bytes the first passes, and the second brings the sum to 1200000
// and is refused.
GstPadProbeReturn boundTransfer(GstPad* pad, GstPadProbeInfo* info, gpointer data)
{
    auto* transfer = static_cast<Transfer*>(data);
    if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        // Each transfer starts, and ends, anew.
        const GstEventType type = GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info));
        // Without this reset the playlists that follow one another through a pad would add up to
        // one total, and a refused pad would never report again.
        if (type == GST_EVENT_STREAM_START || type == GST_EVENT_FLUSH_STOP || type == GST_EVENT_EOS) {
            transfer->bytes = 0;
            transfer->refused = false;
        }
        return GST_PAD_PROBE_OK;
    }
    // This takes a reference on the element, which each way out below has to give back.
    GstObject* element = gst_pad_get_parent(pad);
    if (!element)
        return GST_PAD_PROBE_OK;
    if (transfer->downloadsOnly) {
        // A source in a pipeline carries media, never a reader's own download: left alone.
        if (GstObject* parent = gst_object_get_parent(element)) {
            gst_object_unref(parent);
            gst_object_unref(element);
            // Removing the probe lets this item through and frees the Transfer by the destroy
            // callback from boundPad.
            return GST_PAD_PROBE_REMOVE;
        }
    }
    gsize size = 0;
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER)
        size = gst_buffer_get_size(GST_PAD_PROBE_INFO_BUFFER(info));
    else if (info->type & GST_PAD_PROBE_TYPE_BUFFER_LIST)
        size = gst_buffer_list_calculate_size(GST_PAD_PROBE_INFO_BUFFER_LIST(info));
    // fetch_add returns the sum before the addition, so the size is added again to get the new
    // one. A sum of exactly PlaylistBytes still passes.
    const qint64 bytes = transfer->bytes.fetch_add(qint64(size)) + qint64(size);
    if (bytes <= MoviePlayerStreamGuard::PlaylistBytes) {
        gst_object_unref(element);
        return GST_PAD_PROBE_OK;
    }
    // Only the first item over the bound posts the message; later ones are still dropped below.
    // The message call takes ownership of both strings.
    if (!transfer->refused.exchange(true)) {
        gst_element_message_full(GST_ELEMENT(element), GST_MESSAGE_ERROR, GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED,
                                 g_strdup("playlist too large"),
                                 g_strdup_printf("a playlist passed %lld bytes",
                                                 static_cast<long long>(MoviePlayerStreamGuard::PlaylistBytes)),
                                 __FILE__, G_STRFUNC, __LINE__);
    }
    gst_object_unref(element);
    // The transfer ends here: whoever pushed it hears an error.
    gst_mini_object_unref(GST_MINI_OBJECT_CAST(GST_PAD_PROBE_INFO_DATA(info)));
    // With HANDLED the item belongs to the probe, which is why it was released above and is
    // cleared here. A plain DROP would report success to the pushing side, which would then keep
    // sending.
    GST_PAD_PROBE_INFO_DATA(info) = nullptr;
    GST_PAD_PROBE_INFO_FLOW_RETURN(info) = GST_FLOW_ERROR;
    return GST_PAD_PROBE_HANDLED;
}

// Gives the pad its own counter, which the probe owns and deletes when it is removed or the pad
// goes. An element without a pad of that name is left without a bound.
void boundPad(GstElement* element, const char* padName, bool downloadsOnly)
{
    GstPad* pad = gst_element_get_static_pad(element, padName);
    if (!pad)
        return;
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST
                                      | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      boundTransfer, new Transfer{downloadsOnly},
                      [](gpointer data) { delete static_cast<Transfer*>(data); });
    gst_object_unref(pad);
}

// Every element GStreamer makes, on whatever thread: the readers' inputs get their bound.
void elementMade(GObject*, GstClockTime, GstElement* element)
{
    // An element that was not made by a factory has none, and nothing to tell its kind by.
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory)
        return;
    const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    if (klass && std::strstr(klass, "Demuxer/Adaptive")) {
        boundPad(element, "sink", false);
        return;
    }
    if (gst_element_factory_get_uri_type(factory) != GST_URI_SRC)
        return;
    // One http or https entry is enough, and returning there keeps a source that lists both from
    // getting two probes. The refusing source lists neither, so it gets none.
    for (const gchar* const* p = gst_element_factory_get_uri_protocols(factory); p && *p; ++p) {
        if (isHttp(*p)) {
            boundPad(element, "src", true);
            return;
        }
    }
}

} // namespace streamguard

void MoviePlayerStreamGuard::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        // Collected before the registration below, because GStreamer reads an element's protocols
        // while registering it.
        streamguard::collectRefusedProtocols();
        // GStreamer tries the sources for an address in order of rank, so a rank above primary has
        // this one asked first.
        if (!gst_element_register(nullptr, "citymediarefusedsrc", GST_RANK_PRIMARY + 100,
                                  citymedia_refused_src_get_type()))
            qCWarning(lcPlatform) << "the stream readers' address check could not be set up";
        auto* bound = static_cast<GstTracer*>(g_object_new(citymedia_playlist_bound_get_type(), nullptr));
        // Held for the life of the process, as its hook is.
        gst_object_ref_sink(bound);
        gst_tracing_register_hook(bound, "element-new", G_CALLBACK(streamguard::elementMade));
    });
    // Outside call_once, since a later caller on another thread needs its own mark although the
    // setup is already done.
    streamguard::drivesPlayers = true;
}

// Has to run on the thread itself before it gives out an address; otherwise the refusing source
// accepts a file address there and playback fails. Nothing here takes the mark back.
void MoviePlayerStreamGuard::drivePlayersFromThisThread()
{
    streamguard::drivesPlayers = true;
}

} // namespace platform

// --- the refusing source -------------------------------------------------------------------

extern "C" {

static void citymedia_refused_src_finalize(GObject* object)
{
    g_free(reinterpret_cast<CitymediaRefusedSrc*>(object)->uri);
    G_OBJECT_CLASS(citymedia_refused_src_parent_class)->finalize(object);
}

static gboolean citymedia_refused_src_start(GstBaseSrc* src)
{
    gchar* protocol = gst_uri_get_protocol(reinterpret_cast<CitymediaRefusedSrc*>(src)->uri);
    // As a source that cannot open its address: the reader takes it as any failed download.
    gst_element_message_full(GST_ELEMENT(src), GST_MESSAGE_ERROR, GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_OPEN_READ,
                             g_strdup("address refused"),
                             g_strdup_printf("a stream named a %s address", protocol ? protocol : "malformed"),
                             __FILE__, G_STRFUNC, __LINE__);
    g_free(protocol);
    return FALSE;
}

static void citymedia_refused_src_class_init(CitymediaRefusedSrcClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = citymedia_refused_src_finalize;
    static GstStaticPadTemplate source =
        GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
    // GstBaseSrc creates its pad from the class template named "src", so the template must exist
    // under that name.
    gst_element_class_add_static_pad_template(GST_ELEMENT_CLASS(klass), &source);
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "Refused address", "Source",
                                          "Refuses the addresses a stream names outside http(s)", "citymedia");
    GST_BASE_SRC_CLASS(klass)->start = citymedia_refused_src_start;
}

static void citymedia_refused_src_init(CitymediaRefusedSrc* src)
{
    src->uri = nullptr;
}

static GstURIType citymedia_refused_src_uri_type(GType)
{
    return GST_URI_SRC;
}

// Callers walk the array up to its null entry, which collectRefusedProtocols() appends last.
static const gchar* const* citymedia_refused_src_protocols(GType)
{
    return platform::streamguard::refusedProtocols().data();
}

static gchar* citymedia_refused_src_get_uri(GstURIHandler* handler)
{
    return g_strdup(reinterpret_cast<CitymediaRefusedSrc*>(handler)->uri);
}

static gboolean citymedia_refused_src_set_uri(GstURIHandler* handler, const gchar* uri, GError** error)
{
    if (platform::streamguard::drivesPlayers) {
        // An address the application gives: the source made for its protocol takes it.
        g_set_error(error, GST_URI_ERROR, GST_URI_ERROR_UNSUPPORTED_PROTOCOL, "left to its own source");
        return FALSE;
    }
    auto* src = reinterpret_cast<CitymediaRefusedSrc*>(handler);
    // The address can be set more than once; g_free accepts the initial null.
    g_free(src->uri);
    src->uri = g_strdup(uri);
    return TRUE;
}

static void citymedia_refused_src_uri_init(gpointer iface, gpointer)
{
    auto* handler = static_cast<GstURIHandlerInterface*>(iface);
    handler->get_type = citymedia_refused_src_uri_type;
    handler->get_protocols = citymedia_refused_src_protocols;
    handler->get_uri = citymedia_refused_src_get_uri;
    handler->set_uri = citymedia_refused_src_set_uri;
}

// Nothing to set up: the tracer only serves as the owner of the hook that install() registers.
static void citymedia_playlist_bound_class_init(CitymediaPlaylistBoundClass*)
{
}

static void citymedia_playlist_bound_init(CitymediaPlaylistBound*)
{
}

} // extern "C"
