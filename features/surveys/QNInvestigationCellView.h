#pragma once

#include "features/surveys/QNInvestigationtFrames.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

// The card of one survey: its picture with the state and the title over it, and a strip with
// the source and the voter count under it.
class QNInvestigationCellView : public QWidget {
    Q_OBJECT
public:
    explicit QNInvestigationCellView(QWidget* parent = nullptr);

    const QNInvestigationtFrames& investigationFrame() const { return m_frame; }
    void setInvestigationFrame(const QNInvestigationtFrames& frame);
    // Pressed rows show #e2e2e2, released ones white.
    void setPressed(bool pressed);

    platform::ImageView* imageView() const { return m_imageView; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QWidget* titleBgView() const { return m_titleBgView; }
    QWidget* buttomView() const { return m_buttomView; }
    QLabel* voteResLabel() const { return m_voteResLabel; }
    QLabel* voteNumLabel() const { return m_voteNumLabel; }

private:
    QNInvestigationtFrames m_frame;
    QPointer<platform::ImageView> m_imageView;
    QPointer<QLabel> m_statusLabel;
    QPointer<QWidget> m_titleBgView;
    QPointer<QLabel> m_titleLabel;
    QPointer<QWidget> m_buttomView;
    QPointer<QLabel> m_voteResLabel;
    QPointer<QLabel> m_voteNumLabel;
};
