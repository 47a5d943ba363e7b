#pragma once

#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

// The section header of comment lists ("热门评论", "所有评论"): a hairline along the top, a red
// mark and the text, its first line indented 12 points. Hosts make it 24 points high and give
// its section 36 (heightWithContent).
class QNCommentHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit QNCommentHeaderView(const QRect& frame, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_textLabel; }
    void setText(const QString& text);
    // The text as the label shows it: its first line indented 12 points.
    static QString attributedText(const QString& text);
    // 36 for anything.
    static double heightWithContent(const QVariant& content = {});

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubviews();

    QPointer<QLabel> m_textLabel;
};
