/*
 * Declares the D-Bus face of a RemoteCommandCenter: Qt's meta-object system publishes the
 * properties and public slots below under the interface name given in Q_CLASSINFO, and two
 * constant getters answer the capability flags.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QVariantMap>

namespace platform {

class RemoteCommandCenter;

// The org.mpris.MediaPlayer2.Player interface: each method becomes a remote-control event;
// the status, metadata and position are the remote command centre's.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
public:
    // The centre becomes the QObject parent, which QtDBus requires of an adaptor, and deletes it;
    // m_center therefore carries no ownership.
    explicit MprisPlayerAdaptor(RemoteCommandCenter* center);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong position() const;
    bool yes() const { return true; }
    bool no() const { return false; }

public slots:
    // The slot names are the D-Bus method names, so renaming one changes the interface.
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();

private:
    RemoteCommandCenter* m_center;
};

} // namespace platform
