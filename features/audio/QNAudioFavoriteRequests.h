#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The station's audio favourite requests as the on-demand pages send them, for the current user
// (the placeholder user when nobody is logged in).
class QNAudioFavoriteRequests {
public:
    // "audio/isfavorite" for an id of a kind ("1" a programme, "2" a group): answered with whether
    // "data"."status" reads as 1, while context lives; a failure answers nothing.
    static void isFavorite(const QString& id, const QString& type, QObject* context, std::function<void(bool)> answer);
    // "audio/edit_favorites": adds ("type" "0") or removes ("1") the comma-joined ids of a kind
    // ("flag" "1" programmes, "2" groups). The answer is not read; a failure runs failed.
    static void edit(const QStringList& ids, bool add, const QString& flag, std::function<void()> failed = {});
};
