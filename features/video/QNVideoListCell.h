#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include <QLabel>

#include "platform/TableViewCell.h"
#include "services/station/QNVideo.h"

#include <QPointer>
#include <memory>

// A video row, 126 points high: the 3:4 picture on the left, the name (two lines at most), the
// length, and the play, praise and comment counts along the bottom. The praise button raises
// the shared record's count at once (a logged-in user only) and likes the video; every tap
// praises again.
class QNVideoListCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("videoListCellID");
    static constexpr double RowHeight = 126;

    explicit QNVideoListCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);
    static QNVideoListCell* cellWithTableView(platform::TableView* tableView);
    static double heightWithContent(const QNVideo* data) { return data ? RowHeight : 0; }

    std::shared_ptr<QNVideo> data() const { return m_data; }
    void setData(std::shared_ptr<QNVideo> data);
    platform::ImageView* picImageView() const { return m_picImageView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* timeLengthLabel() const { return m_timeLengthLabel; }
    platform::Button* playCountBtn() const { return m_playCountBtn; }
    platform::Button* zanBtn() const { return m_zanBtn; }
    platform::Button* commentBtn() const { return m_commentBtn; }
    QWidget* lineView() const { return m_lineView; }

    virtual void praiseAction();

protected:
    // What the row shows (also for other records of the same look).
    void showContent(const QString& picture, const QString& name, const QString& time, const QString& plays,
                     const QString& likes, const QString& comments, bool isPraise);
    // The praise look: the praised picture and the bounce.
    void showPraised(const QString& likes);
    // Likes the video for the current user (nobody's id when logged out).
    static void like(const QString& videoId);
    virtual bool hasContent() const { return m_data != nullptr; }
    void layoutSubviews() override;

private:
    std::shared_ptr<QNVideo> m_data;
    QPointer<platform::ImageView> m_picImageView;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_timeLengthLabel;
    QPointer<platform::Button> m_playCountBtn;
    QPointer<platform::Button> m_zanBtn;
    QPointer<platform::Button> m_commentBtn;
    QPointer<QWidget> m_lineView;
};
