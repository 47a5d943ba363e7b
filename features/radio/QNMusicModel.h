#pragma once

#include <QString>
#include <QVariantMap>

// One playable item of the shared audio player: a live channel or an on-demand programme.
class QNMusicModel {
public:
    QNMusicModel() = default;
    // Reads each field from the key of the same name, unchanged; a JSON null stays null.
    explicit QNMusicModel(const QVariantMap& dataDic);

    QString channel_id;
    QString channel_code;
    QString channel_type;
    QString live;
    QString pic;
    QString program_id;
    QString program_name;
    QString plays;

    // The display name; empty when the key was absent or null.
    QString channel_name() const { return m_channel_name.isNull() ? QString(QLatin1String("")) : m_channel_name; }
    void setChannel_name(const QString& name) { m_channel_name = name; }

private:
    QString m_channel_name;
};
