#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>

namespace platform {
class TableView;
} // namespace platform

// What the programme rows of the on-demand list and of the audio search share: the rounded
// picture, the name, the time, the play, praise and comment counts with their icons and the
// bottom hairline, made once; a white row with a "#e2e2e2" selected background. The subclasses
// place the sub-views and fill them from their own records. A praise bounces the praise button,
// selects it and sends "audio/like" without waiting for the answer.
class QNAudioVodRowCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("audioListCellID");

    explicit QNAudioVodRowCell(Style style = Style::Subtitle, const QString& reuseIdentifier = ReuseIdentifier,
                               QWidget* parent = nullptr);

    // The side of the picture on this screen: W / 320 × 86.
    static double pictureSide();
    // The row's height: (W × 172 / 320 + 30 + 20) × 0.5, the picture's side + 25.
    static double rowHeight();

    platform::ImageView* picImageView() const { return m_picImageView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* setsnumLabel() const { return m_setsnumLabel; }
    platform::Button* playCountBtn() const { return m_playCountBtn; }
    platform::Button* zanBtn() const { return m_zanBtn; }
    platform::Button* commentBtn() const { return m_commentBtn; }
    QWidget* lineView() const { return m_lineView; }

    virtual void praiseAction() = 0;

protected:
    void setupSubView();
    void fill(const QString& pic, const QString& name, const QString& time, const QString& plays, const QString& likes,
              const QString& comments, bool isPraise);
    // The praise look and the request: bounce, selected, the new count as the title, "audio/like".
    void praised(const QString& likes, const QString& audioId);
    // Content view and picture, name and time labels, and the line; the counts are the
    // subclass's.
    void layoutCommon(double nameRightMargin, double timeRightMargin);

private:
    QPointer<platform::ImageView> m_picImageView;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_setsnumLabel;
    QPointer<platform::Button> m_playCountBtn;
    QPointer<platform::Button> m_zanBtn;
    QPointer<platform::Button> m_commentBtn;
    QPointer<QWidget> m_lineView;
};
