#pragma once

#include "platform/ShareTarget.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>

namespace platform {

// The sheet that lists share targets in order, then "复制链接" and "取消". Each way out
// (a choice, a cancel, the sheet going away) emits exactly one of its signals. Shown, it is as
// wide as the application's window and stands on that window's bottom edge.
class ShareSheet : public QDialog {
    Q_OBJECT
public:
    ShareSheet(QWidget* parent, const QString& text, const QImage& image, const QList<ShareTarget>& targets);
    ~ShareSheet() override;

    QList<ShareTarget> targets() const { return m_targets; }

    // The button of a target ("share_" + its id), and of the copy and cancel choices.
    QAbstractButton* buttonForTarget(ShareTarget target) const;
    QAbstractButton* copyLinkButton() const { return m_copyLink; }
    QAbstractButton* cancelButton() const { return m_cancel; }

signals:
    void targetChosen(platform::ShareTarget target);
    void copyLinkChosen();
    void cancelled();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool finishOnce();
    void place();

    QList<ShareTarget> m_targets;
    QList<QAbstractButton*> m_targetButtons;
    QAbstractButton* m_copyLink = nullptr;
    QAbstractButton* m_cancel = nullptr;
    bool m_finished = false;
};

} // namespace platform
