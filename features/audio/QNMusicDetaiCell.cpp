/*
 * Runs the base cell's layout with the Music look and ties the praise to a login.
 */
#include "features/audio/QNMusicDetaiCell.h"

#include "features/account/QNUserTool.h"

QNMusicDetaiCell::QNMusicDetaiCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : QNAudioVod_detaiCell(style, reuseIdentifier, parent)
{
}

double QNMusicDetaiCell::layoutSubviewsByData(const QNAudioVod_detaiModel* model, QWidget* view,
                                              QNAudioVod_detaiCell* target, double duration)
{
    return layout(Kind::Music, model, view, target, duration);
}

double QNMusicDetaiCell::heightWithContent(const QNAudioVod_detaiModel* model)
{
    if (!model)
        return 0;
    // The height comes from running the real layout on a throwaway view; the null target means no
    // actions are attached to its buttons.
    QWidget view;
    return layout(Kind::Music, model, &view, nullptr, 0);
}

bool QNMusicDetaiCell::mayPraise() const
{
    return QNUserTool::isLogin();
}
