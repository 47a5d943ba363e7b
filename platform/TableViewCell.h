#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "platform/Button.h"

namespace platform {

class ImageView;

// A row of a table: a content view with a text label, a detail label (Subtitle: below the
// text; Value1: at the right) and an image view at the left, made on first read. Selected
// cells draw a grey background (unless the selection style is None); a hairline separates
// rows. Reused cells get prepareForReuse() before they are handed out again. While the table
// offers deletion of the row a red "删除" button sits at its right.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class Style { Default, Subtitle, Value1 };
    enum class SelectionStyle { None, Default };
    // What the row shows at its right: nothing, or a check mark in the tint colour.
    enum class AccessoryType { None, Checkmark, DisclosureIndicator };

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                           QWidget* parent = nullptr);
    ~TableViewCell() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    Style style() const { return m_style; }

    QWidget* contentView() const { return m_contentView; }
    QLabel* textLabel();
    QLabel* detailTextLabel();
    ImageView* imageView();

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);

    bool showsSeparator() const { return m_showsSeparator; }
    void setShowsSeparator(bool shows);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    // The separator runs from left to the width less right.
    void setSeparatorInset(double left, double right);

    // Called by the table before the cell is handed out again; clears the selection.
    virtual void prepareForReuse();

    // The delete button while deletion is offered (nullptr otherwise).
    Button* deleteConfirmationButton() const { return m_deleteButton; }
    bool showsDeleteConfirmation() const { return m_deleteButton != nullptr; }
    void setShowsDeleteConfirmation(bool shows);

signals:
    void deleteConfirmed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Places the labels and the image view in the content view. The cell has placed the content
    // view itself (filling the cell, slid aside for the delete button) before it calls this, so
    // a cell that lays out its own views need not call the base.
    virtual void layoutSubviews();

private:
    void placeContentView();
    void relayout();

    Style m_style;
    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    QPointer<QLabel> m_textLabel;
    QPointer<QLabel> m_detailTextLabel;
    QPointer<ImageView> m_imageView;
    QPointer<Button> m_deleteButton;
    bool m_selected = false;
    bool m_showsSeparator = true;
    QColor m_separatorColor = QColor(0xc8, 0xc7, 0xcc);
    double m_separatorLeft = 15;
    double m_separatorRight = 0;
    AccessoryType m_accessoryType = AccessoryType::None;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
};

} // namespace platform
