#pragma once

#include "features/radio/QNMusicModel.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>

// The data of the big live radio dial: the channels it draws. Made while the shared player holds
// an on-demand or live second list, it takes the player's live list as it is; otherwise it loads
// "audio/live_recom" once, with a spinner, and installs the channels in the player (both lists,
// the first channel current) before it lays itself out again.
class QNMusicBaseView : public platform::View {
    Q_OBJECT
public:
    explicit QNMusicBaseView(QWidget* parent = nullptr);

    QList<QNMusicModel> dataArray() const { return m_dataArray; }
    void setDataArray(const QList<QNMusicModel>& dataArray) { m_dataArray = dataArray; }

    void reloadDataSource();
    platform::ActivityIndicatorView* activityIndicator() const { return m_indicator; }

protected:
    // Places the spinner over the view; subclasses call it first.
    void layoutSubviews() override;

private:
    QList<QNMusicModel> m_dataArray;
    QPointer<platform::ActivityIndicatorView> m_indicator;
};
