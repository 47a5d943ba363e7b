#pragma once

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"
#include "services/station/QNAudio.h"

#include <QLabel>
#include <memory>

namespace platform {
class TableView;
}

// The row of one older audio item: picture, name, "共%d集", and the play, praise and comment
// counts. A broadcast row shows no praise and no comment button. Praise stays on the device: it
// raises the item's count on every tap and sends nothing.
class QNAudioListCell : public platform::TableViewCell {
    Q_OBJECT
    // For pages of other features, which make the row by name: the item as a
    // std::shared_ptr<QNAudio>, and the row's height for it.
    Q_PROPERTY(QVariant audioItem READ audioItem WRITE setAudioItem)
    Q_PROPERTY(double rowHeight READ rowHeight)
public:
    static inline const QString ReuseIdentifier = QStringLiteral("audioListCellID");

    explicit QNAudioListCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    static QNAudioListCell* cellWithTableView(platform::TableView* tableView);
    // 0 without an item, else the picture's height + 25.
    static double heightWithContent(const QNAudio* audio);

    std::shared_ptr<QNAudio> audio() const { return m_audio; }
    void setAudio(std::shared_ptr<QNAudio> audio);
    QVariant audioItem() const { return QVariant::fromValue(m_audio); }
    void setAudioItem(const QVariant& audio) { setAudio(audio.value<std::shared_ptr<QNAudio>>()); }
    double rowHeight() const { return heightWithContent(m_audio.get()); }
    bool isBroadcast() const { return m_isBroadcast; }
    void setIsBroadcast(bool isBroadcast);

    platform::ImageView* picImageView() const { return m_picImageView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* setsnumLabel() const { return m_setsnumLabel; }
    platform::Button* playCountBtn() const { return m_playCountBtn; }
    platform::Button* zanBtn() const { return m_zanBtn; }
    platform::Button* commentBtn() const { return m_commentBtn; }

    void praiseAction();

protected:
    void layoutSubviews() override;

private:
    platform::Button* countButton(const QString& imageName);

    bool m_isBroadcast = false;
    std::shared_ptr<QNAudio> m_audio;
    platform::ImageView* m_picImageView;
    QLabel* m_nameLabel;
    QLabel* m_setsnumLabel;
    platform::Button* m_playCountBtn;
    platform::Button* m_zanBtn;
    platform::Button* m_commentBtn;
};
