#pragma once

#include "platform/RouteStep.h"
#include "platform/TableViewCell.h"

#include <QFont>
#include <optional>

class QTextDocument;
class QTextEdit;

namespace platform {
class ImageView;
}

// The row of one step on the route step page: an icon for the kind of step, the step's
// instruction in a text view that takes no touches, and a separator. The class computes the
// row height from the instruction.
class QNCouMapRouCell2 : public platform::TableViewCell {
    Q_OBJECT
public:
    QNCouMapRouCell2(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    const std::optional<platform::RouteStep>& routeStep() const { return m_routeStep; }
    void setRouteStep(const platform::RouteStep& step);

    // The row height: the instruction's text height at widthBus() (truncated) + 24, in single
    // precision.
    static float heightWithContent(const platform::RouteStep& step);
    // Screen width - 60, the text's width; screen width - 24.
    static int widthBus();
    static int width();
    // The instruction as rich text: the route provider marks parts with "<font color=…>" spans,
    // which are kept; any other markup is shown as the text it is.
    static QString instructionHtml(const QString& text);
    // The styled instruction (system font 14, "#333333" where no span colours it, line spacing
    // 5) laid out at a width; measuring and drawing use the same document.
    static void attributedTextViewWithContent(QTextDocument& document, const QString& text, int width);
    static double heightTextViewWithContent(const QString& text, int width);
    // The image name of a step's icon.
    static QString iconNameFor(const platform::RouteStep& step);
    // The text without its "<font color…>" opening tags (any case) and "</font>" closing tags.
    static QString instructionBy(const QString& text);

    platform::ImageView* iconImageView() const { return m_iconImageView; }
    QTextEdit* contentTextView() const { return m_contentTextView; }
    QWidget* lineView() const { return m_lineView; }

protected:
    void layoutSubviews() override;

private:
    platform::ImageView* m_iconImageView = nullptr;
    QTextEdit* m_contentTextView = nullptr;
    QWidget* m_lineView = nullptr;
    std::optional<platform::RouteStep> m_routeStep;
};
