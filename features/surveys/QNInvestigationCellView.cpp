/*
 * Draws a survey card from a frame object that carries both the survey and the rectangles of its
 * parts. The constructor builds the widget tree once; setInvestigationFrame then refills and
 * repositions the same widgets for each new survey. The status and title lie on the picture, the
 * source and voter count on the strip.
 */
#include "features/surveys/QNInvestigationCellView.h"

#include "base/QNImageExtension.h"
#include "platform/ImageView.h"
#include "platform/TextAttributes.h"
#include "platform/WebAddress.h"

namespace qninvestigationcellview {

QLabel* cardLabel(QWidget* parent, int size, bool bold, const QString& color)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(size, bold));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return label;
}

} // namespace qninvestigationcellview

using qninvestigationcellview::cardLabel;

QNInvestigationCellView::QNInvestigationCellView(QWidget* parent)
    : QWidget(parent)
{
    // The style sheet in setPressed selects by this object name, which keeps the fill and border
    // on the card and off its child widgets.
    setObjectName(QStringLiteral("investigationCellView"));
    setAttribute(Qt::WA_StyledBackground);
    setPressed(false);
    m_imageView = new platform::ImageView(this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_statusLabel = cardLabel(m_imageView, 14, false, QStringLiteral("#ffffff"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    // Created before the title label because later siblings stack on top in Qt; the other way
    // round the half-transparent band would cover the title.
    m_titleBgView = new QWidget(m_imageView);
    m_titleBgView->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 128);"));
    m_titleLabel = cardLabel(m_imageView, 16, true, QStringLiteral("#ffffff"));
    m_buttomView = new QWidget(this);
    m_voteResLabel = cardLabel(m_buttomView, 14, false, QStringLiteral("#999999"));
    m_voteNumLabel = cardLabel(m_buttomView, 14, false, QStringLiteral("#999999"));
    m_voteNumLabel->setAlignment(Qt::AlignCenter);
}

void QNInvestigationCellView::setPressed(bool pressed)
{
    setStyleSheet(QStringLiteral("#investigationCellView { background: %1; border: 0.5px solid #c4c4c4; "
                                 "border-radius: 2px; }")
                      .arg(pressed ? QStringLiteral("#e2e2e2") : QStringLiteral("#ffffff")));
}

void QNInvestigationCellView::setInvestigationFrame(const QNInvestigationtFrames& frame)
{
    m_frame = frame;
    const QNInvestigation& survey = frame.investigation();
    m_imageView->setImageWithURL(QUrl(platform::WebAddress::percentEscaped(survey.img_rel)),
                                 QNImageExtension::imageWithName(QStringLiteral("default")));
    const QString words = survey.statusWords();
    m_statusLabel->setText(words);
    // This replaces the label's whole style sheet, so the white text colour from cardLabel has to
    // be repeated. Only the exact words 进行中 give the first fill; other states turn grey.
    m_statusLabel->setStyleSheet(
        QStringLiteral("color: #ffffff; background: %1;")
            .arg(words == QStringLiteral("进行中") ? QStringLiteral("#3FBFC5") : QStringLiteral("#8E8E8E")));
    m_titleLabel->setText(survey.title);
    m_voteResLabel->setText(QStringLiteral("来源: %1").arg(survey.vote_res));
    m_voteNumLabel->setText(QStringLiteral(" 投票人数: %1").arg(survey.vote_num.toString()));

    // Geometry counts from the parent widget: the status, band and title rectangles are relative
    // to the picture, the two vote labels to the strip.
    setGeometry(frame.cellViewF().toRect());
    m_imageView->setGeometry(frame.imageViewF().toRect());
    m_statusLabel->setGeometry(frame.statusLabelF().toRect());
    m_titleBgView->setGeometry(frame.titleBgViewF().toRect());
    m_titleLabel->setGeometry(frame.titleLabelF().toRect());
    m_buttomView->setGeometry(frame.buttomViewF().toRect());
    m_voteResLabel->setGeometry(frame.voteResLabelF().toRect());
    m_voteNumLabel->setGeometry(frame.voteNumLabelF().toRect());
}
