#pragma once

#include "platform/CollectionReusableView.h"

namespace platform {

// A cell of a collection view: a content view that fills it (put the cell's views there),
// and a selected state. A reused cell is no longer selected.
class CollectionViewCell : public CollectionReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QWidget* contentView() const { return m_contentView; }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_contentView;
    bool m_selected = false;
};

} // namespace platform
