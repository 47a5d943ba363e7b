/*
 * Answers the root interface with fixed values, apart from the identity: it can neither quit nor
 * be raised, has no track list and lists no schemes or types.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace platform {

// The org.mpris.MediaPlayer2 interface of the remote command centre.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    explicit MprisRootAdaptor(QObject* parent);

    QString identity() const;
    bool no() const { return false; }
    QStringList none() const { return {}; }

public slots:
    // Empty to match CanRaise and CanQuit, which read false; the interface still has to offer
    // both.
    void Raise() {}
    void Quit() {}
};

} // namespace platform
