#pragma once

#include "features/video/QNVideoDetailBaseController.h"
#include "features/video/QNVideoDetailPlayView.h"

#include <QPointer>

// An earlier detail page of a programme on demand: the shared movie player in a player view
// (its own bars: back, favourite, share, full screen) over the detail table. Favourite, share,
// the favourite state and the comment answers need no login; back stops the shared player.
class QNVideoDetailViewController : public QNVideoDetailBaseController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNVideoDetailViewController(QObject* parent = nullptr);

    QNVideoDetailPlayView* headerView();

    platform::MoviePlayer* videoDetailCellPlayer(QNVideoDetailCell* cell) override;
    bool videoDetailFullController() override;

protected:
    void viewDidLoad() override;
    void playAddress(const QString& address) override;
    void modelLoaded() override;
    platform::Button* favouriteButton() const override;
    void goBack() override;

private:
    QPointer<QNVideoDetailPlayView> m_headerView;
};
