#pragma once

#include "features/audio/QNAudioCategoryView.h"
#include "platform/CollectionViewCell.h"

// A cell of the earlier audio category grid: white, "#e2e2e2" while selected, holding one
// category tile over its whole bounds.
class QNAudioCategoryCollectionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    explicit QNAudioCategoryCollectionViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QNAudioCategoryView* customView() const { return m_customView; }
    void setSelected(bool selected) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QNAudioCategoryView* m_customView;
};
