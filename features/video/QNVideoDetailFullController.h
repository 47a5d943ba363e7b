#pragma once

#include "features/video/QNVideoDetailPlayView.h"

#include "features/video/QNVideoDetailFullControllerDelegate.h"
#include "features/video/QNVideoDetailPlayViewDelegate.h"
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVideoDetailModel.h"

#include <QPointer>
#include <memory>

// The full-screen page of the player view: a page filled by a player view of its own that
// goes on with the same media on a fresh shared player (QNVideoPlayTool::reset, which keeps the
// position), and replaces the player again when it closes (back or the full-screen button). Its
// favourite and share buttons do nothing.
class QNVideoDetailFullController : public platform::ViewController, public QNVideoDetailPlayViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNVideoDetailFullController(QObject* parent = nullptr);
    ~QNVideoDetailFullController() override;

    // Presents a full-screen page over host for the record, the delegate told when it closes.
    static QNVideoDetailFullController* presentFrom(platform::ViewController* host,
                                                    QNVideoDetailFullControllerDelegate* delegate,
                                                    std::shared_ptr<QNVideoDetailModel> data);

    std::shared_ptr<QNVideoDetailModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVideoDetailModel> data) { m_data = std::move(data); }
    QNVideoDetailFullControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoDetailFullControllerDelegate* delegate) { m_delegate.set(delegate); }
    QNVideoDetailPlayView* playView();
    // Replaces the player, closes the page and tells the delegate.
    void close();

    bool videoDetailPlayView(int tag) override;
    bool videoDetailPlayViewFull(QNVideoDetailPlayView* view) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    std::shared_ptr<QNVideoDetailModel> m_data;
    platform::WeakDelegate<QNVideoDetailFullControllerDelegate> m_delegate;
    QPointer<QNVideoDetailPlayView> m_playView;
};
